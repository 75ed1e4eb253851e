// One signature check, ours against libsodium's. Checks run on the server's tick.
#include <sodium.h>

#include <algorithm>
#include <limits>

#include "Bench/Support/Measure.h"
#include "Engine/Core/Ticket.h"

int main() {
    constexpr int runs = 40;
    constexpr int checks = 100;
    // Must come before the other libsodium calls. Only a negative result is a failure: 1 means
    // that it was already set up.
    if (sodium_init() < 0) return 1;

    const eng::KeyPair key = eng::make_key_pair();
    const eng::Bytes message(200, 'x');
    const eng::Signature signature = eng::ed25519_sign(message, key.seed, key.public_key);

    bool all_good = true;
    // Wraps one check into a batch of 100, long enough to time. The results go into all_good,
    // which decides the exit code, so the checks cannot be dropped as unused work.
    const auto batch_of = [&](auto verify) {
        return [&all_good, verify] {
            for (int i = 0; i < checks; ++i) {
                all_good &= verify();
            }
        };
    };
    const auto ours_batch = batch_of([&] { return eng::ed25519_verify(message, signature, key.public_key); });
    const auto theirs_batch = batch_of([&] {
        return crypto_sign_verify_detached(signature.data(), message.data(), message.size(), key.public_key.data()) ==
               0;
    });
    // Taken in turns, so that a busy moment of the machine falls on both alike.
    double ours = std::numeric_limits<double>::infinity();
    double theirs = ours;
    for (int run = 0; run < runs; ++run) {
        // One batch each per round; the best of 40 rounds is kept, as time for a single check.
        ours = std::min(ours, bench::best_seconds(1, ours_batch) / checks);
        theirs = std::min(theirs, bench::best_seconds(1, theirs_batch) / checks);
    }

    bench::print_row("verify_us", ours * 1e6, "us");
    // Below 1 ours is faster: 3 us against 5 us gives 0.6. A missed target is printed but does not
    // change the exit code.
    bench::print_row("verify_vs_sodium", ours / theirs, "ratio", bench::at_most(0.8));
    return all_good ? 0 : 1;
}
