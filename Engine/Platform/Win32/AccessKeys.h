// Turns off the hot keys of sticky, toggle and filter keys while the game has the mouse: five taps on Shift would
// otherwise put a dialog over a fight. A feature that the user has switched on keeps its hot key.
#pragma once

namespace eng {

class AccessKeys {
public:
    AccessKeys() = default;
    ~AccessKeys() { set_access_keys_off(false); }
    AccessKeys(const AccessKeys&) = delete;
    AccessKeys& operator=(const AccessKeys&) = delete;

    void set_access_keys_off(bool off);

private:
    bool access_keys_off_ = false;
};

}  // namespace eng
