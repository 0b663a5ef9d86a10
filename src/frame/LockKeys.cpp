/*
 * Reads the keyboard's lock indicators over the X11 connection that Qt already holds. Without XCB
 * in the build, or on another platform, Available() is false and Read() gives all three as off.
 */
#include "frame/LockKeys.h"

#include <QGuiApplication>

#ifdef VELLIX_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace lockkeys {

namespace {
#ifdef VELLIX_HAVE_XCB
xcb_connection_t* Connection() {
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
#endif
} // namespace

bool Available() {
#ifdef VELLIX_HAVE_XCB
    return Connection() != nullptr;
#else
    return false;
#endif
}

State Read() {
    State state;
#ifdef VELLIX_HAVE_XCB
    if (xcb_connection_t* connection = Connection()) {
        // The core protocol's LED mask: LED 1 Caps Lock, 2 Num Lock, 3 Scroll Lock.
        xcb_get_keyboard_control_reply_t* reply = xcb_get_keyboard_control_reply(
            connection, xcb_get_keyboard_control(connection), nullptr);
        // A failed request gives a null reply and leaves all three off; a reply is the caller's to
        // free.
        if (reply) {
            state.caps = reply->led_mask & 0x1;
            state.num = reply->led_mask & 0x2;
            state.scroll = reply->led_mask & 0x4;
            free(reply);
        }
    }
#endif
    return state;
}

} // namespace lockkeys
