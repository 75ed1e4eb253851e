// One signature check, ours against libsodium's. Checks run on the server's tick.
#include <sodium.h>

#include "Bench/Support/Measure.h"
#include "Engine/Core/Ticket.h"

int main() {
    constexpr int runs = 20;
    constexpr int checks = 100;
    if (sodium_init() < 0) return 1;

    const eng::KeyPair key = eng::make_key_pair();
    const eng::Bytes message(200, 'x');
    const eng::Signature signature = eng::ed25519_sign(message, key.seed, key.public_key);

    bool all_good = true;
    const auto seconds_for_one = [&](auto verify) {
        const auto batch = [&] {
            for (int i = 0; i < checks; ++i) {
                all_good &= verify();
            }
        };
        return bench::best_seconds(runs, batch) / checks;
    };
    const double ours = seconds_for_one([&] { return eng::ed25519_verify(message, signature, key.public_key); });
    const double theirs = seconds_for_one([&] {
        return crypto_sign_verify_detached(signature.data(), message.data(), message.size(), key.public_key.data()) ==
               0;
    });

    bench::print_row("verify_us", ours * 1e6, "us");
    bench::print_row("verify_vs_sodium", ours / theirs, "ratio", bench::at_most(1.2));
    return all_good ? 0 : 1;
}
