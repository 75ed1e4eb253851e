// Nothing here is written to the user's profile.
#include "Engine/Platform/Win32/AccessKeys.h"

#include <windows.h>

namespace eng {
namespace {

// The three features use the same bits.
constexpr DWORD feature_on = SKF_STICKYKEYSON;
constexpr DWORD hot_key_bits = SKF_HOTKEYACTIVE | SKF_CONFIRMHOTKEY;

// One feature's settings as the user had them when they were first needed.
template <class Record, UINT get_action, UINT set_action>
class SavedFeature {
public:
    SavedFeature() {
        saved_.cbSize = sizeof saved_;
        known_ = SystemParametersInfoW(get_action, sizeof saved_, &saved_, 0);
    }

    void apply(bool hot_key_off) const {
        if (!known_ || (hot_key_off && (saved_.dwFlags & feature_on))) return;
        Record record = saved_;
        if (hot_key_off) record.dwFlags &= ~hot_key_bits;
        SystemParametersInfoW(set_action, sizeof record, &record, 0);
    }

private:
    Record saved_{};
    bool known_ = false;
};

}  // namespace

void AccessKeys::set_access_keys_off(bool off) {
    if (off == access_keys_off_) return;
    access_keys_off_ = off;

    static const SavedFeature<STICKYKEYS, SPI_GETSTICKYKEYS, SPI_SETSTICKYKEYS> sticky_keys;
    static const SavedFeature<TOGGLEKEYS, SPI_GETTOGGLEKEYS, SPI_SETTOGGLEKEYS> toggle_keys;
    static const SavedFeature<FILTERKEYS, SPI_GETFILTERKEYS, SPI_SETFILTERKEYS> filter_keys;
    sticky_keys.apply(off);
    toggle_keys.apply(off);
    filter_keys.apply(off);
}

}  // namespace eng
