/*
 * Waits for an X window of a given title to appear, by listening to map events on the root window.
 * The constructor connects, subscribes and looks up the atoms that the title lookup needs. Waiting
 * then takes events off the queue, asks the server for each newly mapped window's title and
 * compares it. Events queue up from construction on, so a window mapped shortly before the wait
 * starts is still found.
 */
#include "WindowWatch.h"

#include <cstdlib>
#include <poll.h>

WindowWatch::WindowWatch()
{
    // xcb_connect returns an object even on failure, which must be released too. The member stays
    // null then, and Connected() tells callers not to wait.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    connection = c;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    netWmName = Atom("_NET_WM_NAME");
    utf8String = Atom("UTF8_STRING");
    xcb_flush(connection);
}

WindowWatch::~WindowWatch()
{
    if (connection)
        xcb_disconnect(connection);
}

xcb_atom_t WindowWatch::Atom(const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, uint16_t(std::char_traits<char>::length(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The window's title: _NET_WM_NAME, or WM_NAME when that is missing.
std::string WindowWatch::Title(xcb_window_t window)
{
    const std::pair<xcb_atom_t, xcb_atom_t> names[] = {{netWmName, utf8String}, {xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}};
    for (const auto& [property, type] : names) {
        // The length counts 4-byte units, so at most 4096 bytes are read. A window already gone
        // gives no reply and so an empty title.
        const auto cookie = xcb_get_property(connection, 0, window, property, type, 0, 1024);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
        std::string title;
        if (reply && xcb_get_property_value_length(reply) > 0)
            title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         size_t(xcb_get_property_value_length(reply)));
        std::free(reply);
        if (!title.empty())
            return title;
    }
    return {};
}

// Needs a live connection. The title is read only at the map event, so one set later is missed.
bool WindowWatch::WaitForMapped(const std::string& title, std::chrono::milliseconds limit)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        // Empty the queue before polling: reading a title's reply can pull events off the socket
        // into xcb's queue, where poll would not see them.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            // The mask clears the high bit, which marks events sent by another client.
            const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
            const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
            std::free(event);
            if (mapped && Title(window) == title)
                return true;
        }
        // A null event can also mean a broken connection.
        if (xcb_connection_has_error(connection))
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        poll(&fd, 1, int(left));
    }
}
