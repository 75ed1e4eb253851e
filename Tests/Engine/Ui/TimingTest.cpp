// Tweens and toasts through time.
#include <gtest/gtest.h>

#include "Engine/Ui/ToastList.h"
#include "Engine/Ui/TweenTable.h"

namespace eng::ui {
namespace {

TEST(Tweens, StartAtTheTargetAndTurnBackFromWhereTheyAre) {
    TweenTable tweens;
    const Tween second{.seconds = 1, .curve = Curve::cubic_out};
    EXPECT_EQ(tweens.sample(1, 0, second, 0).value, 0);
    EXPECT_EQ(tweens.sample(2, 5, second, 0).value, 5);
    EXPECT_TRUE(tweens.sample(1, 8, second, 1).moving);
    // Half way, cubic_out has covered 1 - 0.5^3 = 0.875 of the way: 8 * 0.875 = 7. The turn starts
    // there, so at 2 the value is 7 - 8 * 0.875 = 0.
    EXPECT_EQ(tweens.sample(1, 8, second, 1.5).value, 7);
    EXPECT_EQ(tweens.sample(1, -1, second, 1.5).value, 7);
    EXPECT_EQ(tweens.sample(1, -1, second, 2).value, 0);
    EXPECT_FALSE(tweens.sample(1, -1, second, 2.5).moving);

    tweens.forget_unused(11);
    // Id 1, last sampled at 2.5, is still known and sets off for 3; id 2, last sampled at 0, was
    // forgotten and starts at its target.
    EXPECT_TRUE(tweens.sample(1, 3, second, 11).moving);
    EXPECT_FALSE(tweens.sample(2, 3, second, 11).moving);
}

std::string run_for(ToastList& toasts, float seconds) {
    for (float time = 0; time < seconds; time += 0.05f) {
        toasts.advance(0.05f);
    }
    std::string texts;
    for (const Toast& toast : toasts.on_show()) {
        texts += toast.text;
    }
    return texts;
}

TEST(Toasts, WaitTheirTurnWithoutLosingTheirTime) {
    ToastList toasts;
    toasts.set_limit(2);
    const int slow = toasts.push(ToastKind::info, 60000, "a");
    toasts.push(ToastKind::info, 1000, "b");
    // Only two show at once, so this one waits until b ends after 1 s; its own time, the default
    // that 0 asks for, runs from then.
    toasts.push(ToastKind::info, 0, "c");
    toasts.dismiss(toasts.push(ToastKind::info, 0, "never shown"));
    toasts.dismiss(0);
    EXPECT_EQ(run_for(toasts, 0.9f), "ab");
    EXPECT_EQ(run_for(toasts, 3), "ac");
    EXPECT_EQ(run_for(toasts, 1), "a");
    toasts.dismiss(slow);
    EXPECT_EQ(run_for(toasts, 0.5f), "");
}

TEST(Toasts, AreBoundedInNumberAndLength) {
    ToastList toasts;
    toasts.push(ToastKind::info, 0, "dropped");
    toasts.push(ToastKind::info, 0, std::string(254, 'x') + "\xC3\xA4");
    // With the two above this makes capacity + 1 pushes, so the oldest goes and the long text
    // comes first. Its 256 bytes lose the two-byte character whole, not half of it.
    for (int i = 1; i < ToastList::capacity; ++i) {
        toasts.push(ToastKind::info, 0, "more");
    }
    EXPECT_EQ(toasts.on_show()[0].text, std::string(254, 'x'));
}

}  // namespace
}  // namespace eng::ui
