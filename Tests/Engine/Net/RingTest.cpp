#include "Engine/Net/Ring.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace eng::net {
namespace {

// Against a deque through growth with the head part way round, a long fill that lets its room go, and refilling.
TEST(Ring, KeepsTheOrderOfADequeThroughWrapsAndGrowth) {
    Ring<int> ring;
    std::deque<int> expected;
    int next = 0;
    const auto check = [&] {
        ASSERT_EQ(ring.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(ring[i], expected[i]) << i;
    };
    for (const auto& [pushes, pops] : {std::pair{5, 3}, {9, 2}, {40, 30}, {3, 19}, {6000, 6000}, {17, 4}}) {
        for (int i = 0; i < pushes; ++i) {
            ring.push_back(int{next});
            expected.push_back(next++);
        }
        check();
        for (int i = 0; i < pops; ++i) {
            ASSERT_EQ(ring.front(), expected.front());
            ring.pop_front();
            expected.pop_front();
        }
        check();
    }
}

TEST(Ring, ASlotTakenFromHoldsNothingAndComesBackNew) {
    Ring<std::shared_ptr<int>> ring;
    const auto held = std::make_shared<int>(7);
    ring.push_back(std::shared_ptr<int>(held));
    ring.pop_front();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(ring.emplace_back(), nullptr);
}

}  // namespace
}  // namespace eng::net
