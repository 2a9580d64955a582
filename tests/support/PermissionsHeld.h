#pragma once

// Files' permissions held to even by the superuser: while a PermissionsHeld
// lives, the calling thread (and every thread it starts meanwhile) works
// without the capabilities that let root read, write and search past a
// file's mode. They leave only its effective set and stay permitted, so
// they come back when it goes. For any other user it does nothing: the
// permissions hold already. So a test of a read-only folder or an
// unreadable file runs whoever runs the suite.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class PermissionsHeld {
public:
    PermissionsHeld()
    {
        if (::geteuid() != 0)
            return;
        if (::syscall(SYS_capget, &header, saved) != 0)
            return;
        __user_cap_data_struct without[2] = {saved[0], saved[1]};
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            without[capability / 32].effective &= ~(1u << (capability % 32));
        dropped = ::syscall(SYS_capset, &header, without) == 0;
    }
    ~PermissionsHeld()
    {
        if (dropped)
            ::syscall(SYS_capset, &header, saved);
    }
    PermissionsHeld(const PermissionsHeld&) = delete;
    PermissionsHeld& operator=(const PermissionsHeld&) = delete;

    // The permissions hold for this thread now.
    bool Hold() const { return ::geteuid() != 0 || dropped; }

private:
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
    bool dropped = false;
};
