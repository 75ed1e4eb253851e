// Runs a real game Session against the service until something is so.
#pragma once

#include <chrono>

#include "Game/Session/Session.h"
#include "Tests/Support/WaitUntil.h"

namespace test {

inline double seconds_now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

template <class Condition>
[[nodiscard]] bool run_until(brn::Session& session, Condition done) {
    return wait_until([&] {
        session.update(seconds_now());
        return done();
    });
}

}  // namespace test
