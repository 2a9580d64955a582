#pragma once

#include "host/ForwardingHost.h"

#include <optional>

// Hands every call on to the host it wraps, and remembers the first source
// line that an error report named since it last forgot: after a run, the
// editor takes the caret there. A report with line 0 names no line.
class FirstErrorLine : public ForwardingHost {
public:
    explicit FirstErrorLine(Host& inner) : ForwardingHost(inner) {}

    void ErrorReported(int code, int lineNumber) override;

    void Forget() { line.reset(); }
    // The driver's line number, 1 for the first line.
    std::optional<int> Line() const { return line; }

private:
    std::optional<int> line;
};
