// Tests wait for conditions, never for a number of seconds.
#pragma once

#include <chrono>
#include <thread>

namespace test {

// Calls `done` until it answers true. The limit only ends a test that has already failed, so it is generous.
template <class Condition>
[[nodiscard]] bool wait_until(Condition done, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace test
