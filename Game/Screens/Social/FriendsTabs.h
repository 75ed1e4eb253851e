// The bodies of the friends window's tabs, each over the content rectangle it is given.
#pragma once

namespace brn {

struct ScreenContext;

void friends_list_tab(ScreenContext& context, float x0, float y0, float x1, float y1);
void requests_tab(ScreenContext& context, float x0, float y0, float x1, float y1);
void blocked_tab(ScreenContext& context, float x0, float y0, float x1, float y1);
// The whispers left for the player, or with `system` the messages from the service itself.
void inbox_tab(ScreenContext& context, float x0, float y0, float x1, float y1, bool system);

}  // namespace brn
