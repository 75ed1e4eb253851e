// A slow card is waited for as long as it takes; a removed or silent one ends the wait.
#include "Engine/Gfx/CardWait.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

using Verdict = CardWait::Verdict;

struct Slice {
    uint64_t completed;
    bool removed;
    Verdict expected;
};

struct Case {
    const char* name;
    std::vector<Slice> slices;
};

TEST(CardWaitTest, EachSliceWithoutAnAnswerGivesItsVerdict) {
    // Slices of 10 s; stuck after 30 s with nothing finished. The wait starts at fence value 5.
    const Case cases[] = {
        {"a card that finishes nothing is stuck once the limit has passed",
         {{5, false, Verdict::waiting}, {5, false, Verdict::waiting}, {5, false, Verdict::stuck}}},
        {"progress on earlier work starts the count again",
         {{5, false, Verdict::waiting},
          {5, false, Verdict::waiting},
          {6, false, Verdict::waiting},
          {6, false, Verdict::waiting},
          {6, false, Verdict::waiting},
          {6, false, Verdict::stuck}}},
        {"a removed card is lost at once", {{5, true, Verdict::removed}}},
        {"removal counts even while the card makes progress",
         {{7, false, Verdict::waiting}, {8, true, Verdict::removed}}},
    };
    for (const Case& test : cases) {
        CardWait wait(5, 10000, 30000);
        for (size_t i = 0; i < test.slices.size(); ++i) {
            const Slice& slice = test.slices[i];
            EXPECT_EQ(wait.after_slice(slice.completed, slice.removed), slice.expected)
                << test.name << ", slice " << i + 1;
        }
        EXPECT_EQ(wait.waited_ms(), 10000 * test.slices.size()) << test.name;
    }
}

}  // namespace
}  // namespace eng
