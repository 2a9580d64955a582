#pragma once

#include <QString>
#include <cassert>
#include <optional>
#include <utility>

// What came of an operation that can fail for a reason: none, or the
// reason. Success is said out loud (Failure::None()), never by an empty
// text; the reason is kept as the system or the operation gave it. Both
// this and Result read the same way: Failed() is true when it failed, and
// a Failure tested as a condition is its Failed():
//     if (const Failure failure = AtomicFile::Write(path, bytes))
//         Say(failure.Reason());
class [[nodiscard]] Failure {
public:
    static Failure None() { return Failure(); }
    static Failure Because(QString reason) { return Failure(std::move(reason)); }

    bool Failed() const { return failed; }
    explicit operator bool() const { return failed; }
    // Empty when there was no failure.
    const QString& Reason() const { return reason; }

private:
    Failure() = default;
    explicit Failure(QString reason) : failed(true), reason(std::move(reason)) {}

    bool failed = false;
    QString reason;
};

// A value, or the failure that kept it from coming; never both, never
// neither.
//     Result<QString> read = ReadSomething(path);
//     if (read.Failed())
//         return read.Why();
//     Use(*read);
// It is never tested as a condition: "if (read)" would read as "if it
// failed" beside a Failure.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value(std::move(value)), failure(Failure::None()) {}
    // failure is a failure, never Failure::None().
    Result(Failure failure) : failure(std::move(failure)) { assert(this->failure); }

    // True when the value did not come; Why() says why.
    bool Failed() const { return !value.has_value(); }
    explicit operator bool() const = delete;
    const Failure& Why() const { return failure; }

    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }

private:
    std::optional<T> value;
    Failure failure;
};
