// The reliable channel's receiving side: data datagrams after the token, in any order and state, with the messages
// that it assembles taken out after each, and answers written as a peer would.
#include <vector>

#include "Engine/Net/Channel.h"
#include "Engine/Net/Reader.h"
#include "Tests/Fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    eng::net::Channel channel(7, 1.0);
    double now = 1.0;
    std::vector<eng::Bytes> datagrams;
    while (!input.empty()) {
        const uint8_t step = input.byte();
        now += step / 64.0;
        const auto datagram = input.piece(eng::net::max_datagram_bytes);
        eng::net::Reader reader{datagram};
        channel.receive(reader, now);
        eng::Bytes message;
        while (channel.next_message(message)) {
        }
        if (step & 1) channel.send(eng::Bytes(step, step), step & 2);
        datagrams.clear();
        channel.write_datagrams(now, datagrams);
    }
    return 0;
}
