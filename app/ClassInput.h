#pragma once

#include "app/ClassFiles.h"
#include "files/Failure.h"

#include <QByteArray>

// A class file as it runs: opened once, without following a link (but for
// a file named on its own, whose link is the user's), without waiting for
// a pipe, and checked to be the very file the listing saw (its device and
// inode); its bytes are then copied once into a sealed file in memory that
// nobody can change. The run reads that copy and the page shows it, so
// what ran is what is shown, whatever is put at the name meanwhile.
class ClassInput {
public:
    ClassInput() = default;
    ClassInput(const ClassInput&) = delete;
    ClassInput& operator=(const ClassInput&) = delete;
    ClassInput(ClassInput&& other) noexcept : fd(other.fd) { other.fd = -1; }
    ClassInput& operator=(ClassInput&& other) noexcept;
    ~ClassInput();

    // The held copy of file, or the line that says why it cannot be run.
    static Result<ClassInput> Hold(const ClassFile& file);

    // The copy's descriptor (close-on-exec; the run's to inherit).
    int Descriptor() const { return fd; }
    qint64 Size() const;
    // Up to most bytes from the start.
    QByteArray Read(qint64 most) const;

private:
    explicit ClassInput(int fd) : fd(fd) {}
    int fd = -1;
};
