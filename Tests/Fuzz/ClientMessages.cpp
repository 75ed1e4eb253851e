// Every message that a game server can send the client, applied by a Session as it applies what arrives, with its
// clock running between them. The session has neither account service nor connection.
#include "Game/Session/Session.h"
#include "Tests/Fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    brn::Session session;
    double now = 10;
    session.update(now);
    while (!input.empty()) {
        const uint8_t how = input.byte();
        session.on_message(input.piece());
        if (how & 1) {
            now += how / 16.0;
            session.update(now);
            session.flush(now);
        }
    }
    return 0;
}
