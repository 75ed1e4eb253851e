// The layout page of the recordings: the list at the left, the chosen match and its memo at the right. The screen
// writes its own line above the list, the memo's heading and the download bar, so those places stay empty.
#include "Tools/SampleData/Menus/Art.h"
#include "Tools/SampleData/Menus/LayoutPage.h"

namespace sample::menus {

void add_replay_page(Collector& files) {
    LayoutPage page("PageReplay");
    page.panel({24, 112, 676, 740});
    page.list(25, {30, 118, 669, 640},
              {{"No.", 44}, {"Date", 118}, {"Game", 150}, {"Players", 60}, {"Map", 160}, {"Result"}});
    page.button(33, "play_replay_1", {30, 650});
    page.button(34, "del_replay_1", {132, 650});
    page.button(37, "btn_list_refresh", {234, 650});

    page.panel({682, 90, 1003, 740}, "MATCH");
    page.image(32, {692, 120, 992, 250});
    page.text(26, {692, 256, 992, 274});
    page.text(27, {692, 276, 992, 294});
    page.text(28, {692, 296, 842, 314});
    page.text(29, {842, 296, 992, 314});
    page.text(30, {692, 320, 992, 426});
    page.text(31, {703, 453, 977, 557});
    page.button(40, "btn_replay_memo_modification", {904, 562});
    page.button(24, "out_1", {904, 692});
    page.write(files);
}

}  // namespace sample::menus
