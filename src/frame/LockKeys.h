#pragma once

// The keyboard's lock indicators, as far as the display server tells them
// (X11); elsewhere all read as off.
namespace lockkeys {

struct State {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// Whether the indicators can be read at all.
bool Available();
State Read();

} // namespace lockkeys
