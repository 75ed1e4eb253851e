// The first screens of a run: the loading of the lobby's data, and the choice of a code name.
#pragma once

namespace brn {

struct ScreenContext;

void boot_screen(ScreenContext& context);
void codename_screen(ScreenContext& context);

}  // namespace brn
