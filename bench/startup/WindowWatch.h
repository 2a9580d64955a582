#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <string>

// A connection to the X server that sees every top-level window as it is
// mapped. Without a window manager a program's top-level windows are
// children of the root window, so the root's structure events show them.
class WindowWatch {
public:
    WindowWatch();
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    bool Connected() const { return connection != nullptr; }

    // Waits until a window titled `title` is mapped, for at most `limit`.
    // False when none was.
    bool WaitForMapped(const std::string& title, std::chrono::milliseconds limit);

private:
    std::string Title(xcb_window_t window);
    xcb_atom_t Atom(const char* name);

    xcb_connection_t* connection = nullptr;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t utf8String = XCB_ATOM_NONE;
};
