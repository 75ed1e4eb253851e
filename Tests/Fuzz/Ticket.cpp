// Join tickets as a client hands them to the server, and the account service's signed replies. Half the inputs are
// claims that a key of this target signs, so that they get past the signature to the claims' reader.
#include <string>

#include "Engine/Core/Ed25519.h"
#include "Engine/Core/Encoding.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Ticket.h"
#include "Tests/Fuzz/FuzzInput.h"

namespace {

int fixed_seed(std::span<std::uint8_t> out) {
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return 0;
}

const eng::KeyPair& local_key() {
    static const eng::KeyPair key = [] {
        const eng::KeyPair pair = eng::make_key_pair(fixed_seed);
        eng::json::Value keys;
        keys.make_object();
        keys["1"] = eng::to_hex(pair.public_key);
        eng::use_local_ticket_keys("http://127.0.0.1:27250/", keys);
        return pair;
    }();
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const eng::KeyPair& key = local_key();
    fuzz::Input input(data, size);
    const bool sign = input.byte() & 1;
    const auto signature = input.piece(256);
    const auto body = input.rest();
    std::string text(reinterpret_cast<const char*>(body.data()), body.size());
    std::string seal(reinterpret_cast<const char*>(signature.data()), signature.size());
    if (sign) {
        seal = "1." + eng::base64_encode(eng::ed25519_sign(body, key.seed, key.public_key), false);
        text = eng::base64_encode(body, false) + "." + seal;
    }
    eng::Ticket ticket;
    std::string error;
    eng::check_ticket(text, ticket, &error);
    eng::check_signed_reply(body, seal);
    return 0;
}
