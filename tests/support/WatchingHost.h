#pragma once

#include "host/RecordingHost.h"

#include <QList>
#include <functional>

// A recording host that looks at something (a file there or not, a count
// of copies) just before and just after each work it awaits, and runs the
// work where it is.
template <class Seen>
class WatchingHost : public RecordingHost {
public:
    explicit WatchingHost(std::function<Seen()> look) : look(std::move(look)) {}

    void Await(const std::function<void()>& work) override
    {
        before.append(look());
        work();
        after.append(look());
    }

    QList<Seen> before, after;

private:
    std::function<Seen()> look;
};
