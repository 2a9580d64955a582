#pragma once

// Faults a write meets on purpose. A Fault puts an old file in a folder,
// then makes every later write into that folder fail in one way: a file
// size limit (the system answers a write past it with EFBIG, once SIGXFSZ
// is ignored), or a small file system filled to the last byte (a tmpfs,
// where mounting is allowed). The fault ends with the object.

#include "support/TestFiles.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

namespace WriteFaults {

enum class Kind { SizeLimitAtOnce, SizeLimitPartway, FullDisk };

// The bytes a size limit lets through before it stops a write.
inline constexpr rlim_t PartwayBytes = 12288;

inline QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A text long enough to cross the partway limit in one write.
inline QByteArray LongBytes()
{
    return QByteArray(3 * int(PartwayBytes), 'n');
}

class Fault {
public:
    // folder must exist and be empty; oldName is put there with oldBytes.
    Fault(Kind kind, const QString& folder, const QString& oldName, const QByteArray& oldBytes)
        : folder(folder)
    {
        if (kind == Kind::FullDisk && !Mount())
            return;
        if (!Put(folder + u'/' + oldName, oldBytes))
            return;
        ready = kind == Kind::FullDisk ? Fill() : Limit(kind == Kind::SizeLimitAtOnce ? 0 : PartwayBytes);
    }

    ~Fault()
    {
        if (limited) {
            ::setrlimit(RLIMIT_FSIZE, &oldLimit);
            std::signal(SIGXFSZ, oldHandler);
        }
        if (mounted)
            ::umount2(folder.toLocal8Bit().constData(), MNT_DETACH);
    }

    Fault(const Fault&) = delete;
    Fault& operator=(const Fault&) = delete;

    bool Ready() const { return ready; }
    const QString& WhyNot() const { return whyNot; }
    // What the system calls the fault in its error text.
    static QString Reason(Kind kind)
    {
        return kind == Kind::FullDisk ? QStringLiteral("No space left on device") : QStringLiteral("File too large");
    }
    // The entries the folder holds once the fault is armed.
    QStringList Before() const { return before; }

private:
    bool Mount()
    {
        if (::mount("tmpfs", folder.toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0) {
            whyNot = QStringLiteral("mounting a small tmpfs is not allowed here");
            return false;
        }
        mounted = true;
        return true;
    }

    static bool Put(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    }

    // Takes every free block with one filler file. A tmpfs also counts
    // inodes, but a new name still fits: what cannot is its data.
    bool Fill()
    {
        QFile filler(folder + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) > 0) {
        }
        for (int bytes = 2048; bytes > 0; bytes /= 2)
            while (filler.write(block.constData(), bytes) > 0) {
            }
        before = Entries(folder);
        return true;
    }

    bool Limit(rlim_t bytes)
    {
        before = Entries(folder);
        if (::getrlimit(RLIMIT_FSIZE, &oldLimit) != 0)
            return false;
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = oldLimit;
        limit.rlim_cur = bytes;
        limited = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        if (!limited)
            std::signal(SIGXFSZ, oldHandler);
        return limited;
    }

    QString folder;
    QString whyNot = QStringLiteral("the fault could not be set up");
    QStringList before;
    bool ready = false;
    bool mounted = false;
    bool limited = false;
    rlimit oldLimit{};
    void (*oldHandler)(int) = SIG_DFL;
};

} // namespace WriteFaults

Q_DECLARE_METATYPE(WriteFaults::Kind)
