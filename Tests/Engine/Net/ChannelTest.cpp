// Two channels joined by a network that the test controls.
#include "Engine/Net/Channel.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "Tests/Support/LogCapture.h"

namespace eng::net {
namespace {

constexpr uint32_t token = 0x04030201;
constexpr size_t channel_section = 9;  // behind the magic, the type and the token

std::vector<Bytes> written(Channel& channel, double now) {
    std::vector<Bytes> datagrams;
    channel.write_datagrams(now, datagrams);
    return datagrams;
}

void hand_over(Channel& channel, const Bytes& datagram, double now) {
    Reader reader(ByteSpan(datagram).subspan(channel_section));
    channel.receive(reader, now);
}

void carry(Channel& from, Channel& to, double now) {
    for (const Bytes& datagram : written(from, now)) {
        hand_over(to, datagram, now);
    }
}

std::vector<Bytes> taken(Channel& channel) {
    std::vector<Bytes> messages;
    for (Bytes message; channel.next_message(message);) {
        messages.push_back(std::move(message));
    }
    return messages;
}

class ChannelTest : public testing::Test {
protected:
    Channel near{token, 0};
    Channel far{token, 0};
};

TEST_F(ChannelTest, WritesTheAgreedBytes) {
    for (const uint8_t sequence : {5, 7, 8}) {
        hand_over(near, {'B', 'R', 'N', '1', 4, 1, 2, 3, 4, sequence, 0, 0, 0, 0, 0, 0, 0}, 0);
    }
    near.send({0xAA}, false);
    near.send({0xBB, 0xCC}, true);
    near.send({}, true);
    const Bytes expected = {
        'B', 'R', 'N',  '1', 4,    1,    2, 3, 4,  // data, and the token
        1,   0,   8,    0,   0x05, 0,    0, 0,     // datagram 1; has 8, 7 and 5
        4,   0,                                    // a ping
        1,   0,   0,    2,   0xBB, 0xCC,           // fragment 0
        1,   1,   0,    0,                         // fragment 1, empty
        0,   1,   0xAA,                            // unreliable
    };
    EXPECT_EQ(written(near, 0), std::vector<Bytes>{expected});
}

Bytes joined(std::initializer_list<ByteSpan> parts) {
    Bytes bytes;
    for (const ByteSpan part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// A message of three fragments: two of 1,000 bytes and the rest, as many to a datagram as fit.
TEST_F(ChannelTest, WritesTheAgreedBytesOfAFragmentedMessage) {
    Bytes message(2100);
    for (size_t i = 0; i < message.size(); ++i)
        message[i] = static_cast<uint8_t>(i * 7);
    near.send(message, true);
    const ByteSpan whole(message);
    const Bytes head = {'B', 'R', 'N', '1', 4, 1, 2, 3, 4};           // data, and the token
    const Bytes first = joined({head, Bytes{1, 0, 0, 0, 0, 0, 0, 0},  // datagram 1; has heard nothing
                                Bytes{4, 0},                          // a ping
                                Bytes{3, 0, 0, 0xE8, 0x07},           // fragment 0, more follow, 1,000 bytes
                                whole.first(1000)});
    const Bytes second = joined({head, Bytes{2, 0, 0, 0, 0, 0, 0, 0},             // datagram 2
                                 Bytes{3, 1, 0, 0xE8, 0x07},                      // fragment 1
                                 whole.subspan(1000, 1000), Bytes{1, 2, 0, 100},  // fragment 2, the last, 100 bytes
                                 whole.subspan(2000)});
    EXPECT_EQ(written(near, 0), (std::vector<Bytes>{first, second}));
}

// Unacknowledged, the fragment goes again in a datagram of its own number; a keepalive comes between.
TEST_F(ChannelTest, WritesTheAgreedBytesOfAResend) {
    near.send({0x11, 0x22}, true);
    const Bytes head = {'B', 'R', 'N', '1', 4, 1, 2, 3, 4};
    EXPECT_EQ(written(near, 0),
              std::vector<Bytes>{joined({head, Bytes{1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 1, 0, 0, 2, 0x11, 0x22}})});
    EXPECT_EQ(written(near, 0.17), std::vector<Bytes>{joined({head, Bytes{2, 0, 0, 0, 0, 0, 0, 0}})});
    EXPECT_EQ(written(near, 0.19),
              std::vector<Bytes>{joined({head, Bytes{3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 2, 0x11, 0x22}})});
}

// Forty-one datagrams heard, 0 to 40: the latest, and a mask of the 32 before it all set.
TEST_F(ChannelTest, WritesTheAgreedBytesOfAFullAcknowledgement) {
    for (uint8_t sequence = 0; sequence <= 40; ++sequence) {
        hand_over(near, {'B', 'R', 'N', '1', 4, 1, 2, 3, 4, sequence, 0, 0, 0, 0, 0, 0, 0}, 0);
    }
    const Bytes expected = {'B', 'R', 'N', '1', 4,    1,    2,    3,    4,  // data, and the token
                            1,   0,   40,  0,   0xFF, 0xFF, 0xFF, 0xFF,     // datagram 1; has 40 and the 32 before it
                            4,   0};                                        // a ping
    EXPECT_EQ(written(near, 0), std::vector<Bytes>{expected});
}

TEST_F(ChannelTest, AMessageWaitsForItsLastMissingFragment) {
    Bytes message(2500);
    std::generate(message.begin(), message.end(), std::minstd_rand());
    near.send(message, true);
    const std::vector<Bytes> datagrams = written(near, 0);
    ASSERT_EQ(datagrams.size(), 3u);

    hand_over(far, datagrams[2], 0);
    hand_over(far, datagrams[0], 0);
    EXPECT_TRUE(taken(far).empty());
    hand_over(far, datagrams[1], 0);
    EXPECT_EQ(taken(far), std::vector<Bytes>{message});
}

TEST_F(ChannelTest, ALostFirstDatagramIsNotTakenForAcknowledged) {
    near.send({42}, true);
    written(near, 0);
    carry(far, near, 0);  // written before anything was received

    carry(near, far, 0.17);
    EXPECT_TRUE(taken(far).empty()) << "sent again too soon";
    carry(near, far, 0.19);
    EXPECT_EQ(taken(far), std::vector<Bytes>{Bytes{42}});
    EXPECT_EQ(near.queued_reliable(), 1u);
    carry(far, near, 0.21);
    EXPECT_EQ(near.queued_reliable(), 0u);
}

TEST_F(ChannelTest, AnIdleOneKeepsAliveAndMeasuresTheRoundTrip) {
    carry(near, far, 0);
    EXPECT_TRUE(written(near, 0.05).empty());
    carry(far, near, 0.06);
    EXPECT_FLOAT_EQ(near.rtt(), 0.06f);

    carry(near, far, 0.3);
    carry(far, near, 0.46);
    EXPECT_FLOAT_EQ(near.rtt(), 0.07f);
    EXPECT_EQ(written(near, 0.46).size(), 1u);
}

TEST_F(ChannelTest, AcknowledgesATrickleLateAndABurstAtOnce) {
    carry(near, far, 0);
    carry(far, near, 0);

    near.send({1}, true);
    carry(near, far, 0.01);
    EXPECT_TRUE(written(far, 0.02).empty());
    carry(far, near, 0.03);
    EXPECT_EQ(near.queued_reliable(), 0u);

    near.send(Bytes(20'000), true);
    carry(near, far, 0.04);
    carry(far, near, 0.04);
    EXPECT_EQ(near.queued_reliable(), 0u);
}

// A few datagrams of data are acknowledged 15 ms after the first of them, by one datagram; a ping at once.
TEST_F(ChannelTest, AcknowledgesAFewDatagramsLateAndAPingAtOnce) {
    written(near, 0);  // its first datagram, with a ping: nothing else is due for a while
    const auto heard = [&](uint8_t sequence, uint8_t record, double now) {
        hand_over(near, {'B', 'R', 'N', '1', 4, 1, 2, 3, 4, sequence, 0, 0, 0, 0, 0, 0, 0, record, 0}, now);
    };
    for (uint8_t sequence = 1; sequence <= 10; ++sequence) {
        heard(sequence, 0, 0.01);  // an empty unreliable message
    }
    heard(11, 0, 0.02);
    EXPECT_TRUE(written(near, 0.0245).empty());
    const Bytes late = {'B', 'R', 'N', '1', 4,    1,    2, 3, 4,  // data, and the token
                        2,   0,   11,  0,   0xFF, 0x03, 0, 0};    // datagram 2; has 11 and the 10 before it
    EXPECT_EQ(written(near, 0.0255), std::vector<Bytes>{late});
    EXPECT_TRUE(written(near, 0.04).empty());

    // A ping, which is answered in the same frame.
    heard(12, 4, 0.05);
    const Bytes at_once = {'B', 'R', 'N', '1', 4,    1,    2, 3, 4,  // data, and the token
                           3,   0,   12,  0,   0xFF, 0x07, 0, 0};    // datagram 3; has 12 and the 11 before it
    EXPECT_EQ(written(near, 0.05), std::vector<Bytes>{at_once});
}

// A sender that keeps its window full must not wait on acknowledgements that its oldest datagrams, gone out of the
// mask by then, can no longer get: that would stop it until the resend interval, and send again what arrived.
TEST_F(ChannelTest, AStreamFasterThanTheAcknowledgementDelayKeepsFlowing) {
    size_t delivered = 0;
    size_t datagrams = 0;
    for (int millisecond = 0; millisecond < 200; ++millisecond) {
        const double now = millisecond / 1000.0;
        for (size_t queued = near.queued_reliable(); queued < 1024; ++queued) {
            near.send(Bytes(100), true);
        }
        const std::vector<Bytes> out = written(near, now);
        datagrams += out.size();
        for (const Bytes& datagram : out) {
            hand_over(far, datagram, now);
        }
        delivered += taken(far).size();
        carry(far, near, now);
    }
    // About 11 messages a datagram, 32 datagrams a write: some 70,000 if nothing is sent twice.
    EXPECT_GT(delivered, 60'000u);
    EXPECT_LT(datagrams, delivered / 10);
}

TEST_F(ChannelTest, ABacklogLeavesAFewDatagramsAtATimeAndStopsAtTheWindow) {
    for (int count = 0; count < 1100; ++count) {
        near.send(Bytes(100), true);
    }
    const std::vector<Bytes> first = written(near, 0);
    EXPECT_EQ(first.size(), 32u);
    for (const Bytes& datagram : first) {
        hand_over(far, datagram, 0);
    }
    for (int frame = 0; frame < 5; ++frame) {
        carry(near, far, 0);
    }
    EXPECT_EQ(taken(far).size(), 1024u);
}

TEST_F(ChannelTest, ALostFragmentIsSentAgainOnTimeWhileNewOnesKeepLeaving) {
    const Bytes lost(100, 0xAA);
    near.send(lost, true);
    written(near, 0);
    // Nothing comes back, so the round trip stays at its first guess and the resend is due after 0.18 s.
    double arrived = -1;
    for (int frame = 1; frame <= 30 && arrived < 0; ++frame) {
        const double now = frame * 0.01;
        near.send(Bytes(100, static_cast<uint8_t>(frame)), true);
        for (const Bytes& datagram : written(near, now)) {
            hand_over(far, datagram, now);
        }
        const std::vector<Bytes> messages = taken(far);
        if (messages.empty()) continue;
        EXPECT_EQ(messages.front(), lost);
        EXPECT_EQ(messages.size(), static_cast<size_t>(frame) + 1);
        arrived = now;
    }
    EXPECT_GE(arrived, 0.18);
    EXPECT_LE(arrived, 0.2);
}

TEST_F(ChannelTest, ADatagramWrittenIntoTheBufferOfAnOldOneIsTheSameAsAFreshOne) {
    Channel twin{token, 0};
    for (Channel* channel : {&near, &twin}) {
        channel->send(Bytes(2500, 0x11), true);  // three fragments
        channel->send({0x22, 0x33}, false);
        channel->send(Bytes(900, 0x44), false);
    }
    // Old datagrams that filled their buffers, and one buffer too small to have held one.
    std::vector<Bytes> spares(4, Bytes(max_datagram_bytes, 0xEE));
    spares.front() = Bytes(3, 0xEE);
    const uint8_t* last_spare = spares.back().data();

    std::vector<Bytes> reused;
    twin.write_datagrams(0, reused, &spares);
    const std::vector<Bytes> fresh = written(near, 0);
    ASSERT_EQ(fresh.size(), 4u);
    EXPECT_EQ(reused, fresh);
    EXPECT_EQ(reused.front().data(), last_spare);
    EXPECT_TRUE(spares.empty());
}

TEST_F(ChannelTest, UnreliableMessagesGiveWayToNewerOnesUnlessTooLongToBeUnreliable) {
    const test::LogCapture log;
    for (int number = 0; number < 300; ++number) {
        near.send({static_cast<uint8_t>(number)}, false);
    }
    carry(near, far, 0);
    const std::vector<Bytes> messages = taken(far);
    ASSERT_EQ(messages.size(), 257u);
    EXPECT_EQ(messages.front(), Bytes{43});

    near.send(Bytes(1100), false);
    EXPECT_EQ(near.queued_reliable(), 0u);
    near.send(Bytes(1101), false);
    EXPECT_EQ(near.queued_reliable(), 2u);
    EXPECT_TRUE(log.contains("Unreliable message of 1101 bytes sent reliably instead"));
}

TEST_F(ChannelTest, BreaksOnAMessageThatIsTooLarge) {
    near.send(Bytes(max_message_bytes), true);
    near.send(Bytes(max_message_bytes + 1), true);
    near.send({1}, true);
    for (int frame = 0; frame < 6; ++frame) {
        carry(near, far, 0);
    }
    EXPECT_STREQ(far.error(), "message too large");
    carry(near, far, 5);
    EXPECT_EQ(taken(far), std::vector<Bytes>{Bytes(max_message_bytes)});
    EXPECT_EQ(far.last_heard(), 0);
}

TEST_F(ChannelTest, BreaksWhenItsMessagesPileUp) {
    for (int count = 0; count <= 4096; ++count) {
        ASSERT_EQ(far.error(), nullptr);
        near.send({}, false);
        carry(near, far, 0);
    }
    EXPECT_STREQ(far.error(), "flooding");
}

TEST_F(ChannelTest, RecordsBeforeAMalformedOneStand) {
    near.send({1}, false);
    near.send({2, 2, 2}, false);
    Bytes datagram = written(near, 0).front();
    datagram.pop_back();
    hand_over(far, datagram, 0);
    EXPECT_EQ(taken(far), std::vector<Bytes>{Bytes{1}});
    EXPECT_EQ(far.error(), nullptr);
}

TEST_F(ChannelTest, NoiseMakesNoOversizedMessageOrDatagram) {
    std::mt19937 random(3);
    for (int round = 0; round < 20'000; ++round) {
        Bytes noise(channel_section + random() % 100);
        std::generate(noise.begin(), noise.end(), [&] { return static_cast<uint8_t>(random() >> (random() % 32)); });
        far.send(Bytes(random() % 50), true);
        hand_over(far, noise, round * 0.01);
        for (const Bytes& message : taken(far)) {
            ASSERT_LE(message.size(), max_message_bytes);
        }
        if (round % 100 != 0) continue;
        for (const Bytes& datagram : written(far, round * 0.01)) {
            ASSERT_LE(datagram.size(), max_datagram_bytes);
        }
    }
}

// One direction of a bad network, with what its sender has sent and its receiver has got.
class BadLink {
public:
    static constexpr uint32_t message_count = 70'000;

    BadLink(Channel& from, Channel& to, unsigned seed) : from_(from), to_(to), random_(seed) {}

    bool done() const { return reliable_received_ == message_count && datagrams_sent_ > 70'000; }

    void run_frame(double now) {
        if (reliable_sent_ < message_count) from_.send(numbered(reliable_sent_++, true), true);
        from_.send(numbered(unreliable_sent_++, false), false);
        for (const Bytes& datagram : written(from_, now)) {
            ASSERT_LE(datagram.size(), 1200u);
            launch(datagram, now);
        }
        while (!under_way_.empty() && under_way_.begin()->first <= now) {
            hand_over(to_, under_way_.extract(under_way_.begin()).mapped(), now);
        }
        for (const Bytes& message : taken(to_)) {
            check(message);
        }
    }

private:
    // Now and then one of several fragments.
    static Bytes numbered(uint32_t number, bool reliable) {
        Bytes message = {reliable};
        put_u32(message, number);
        message.resize(reliable && number % 97 == 0 ? 3500 : 5 + number % 40, static_cast<uint8_t>(number));
        return message;
    }

    bool happens(unsigned percent) { return random_() % 100 < percent; }

    void launch(const Bytes& datagram, double now) {
        if (datagrams_sent_++ == 0 || happens(30)) return;
        for (int copies = happens(30) ? 2 : 1; copies > 0; --copies) {
            const double held_back = happens(30) ? 0.001 * static_cast<double>(random_() % 400) : 0;
            under_way_.emplace(now + 0.02 + held_back, datagram);
        }
    }

    void check(const Bytes& message) {
        Reader reader(message);
        if (reader.read_u8()) {
            ASSERT_TRUE(message == numbered(reliable_received_, true)) << "at message " << reliable_received_;
            ++reliable_received_;
        } else {
            ASSERT_TRUE(unreliable_received_.insert(reader.read_u32()).second) << "an unreliable message came twice";
        }
    }

    Channel& from_;
    Channel& to_;
    std::mt19937 random_;
    std::multimap<double, Bytes> under_way_;
    uint32_t datagrams_sent_ = 0;
    uint32_t reliable_sent_ = 0;
    uint32_t reliable_received_ = 0;
    uint32_t unreliable_sent_ = 0;
    std::set<uint32_t> unreliable_received_;
};

// A server writes to an idle channel only once next_write_at has come. Two pairs of channels are fed the same
// sparse, lossy traffic at 120 ticks a second; one is written every tick, the other only when its time has come, and
// both write the same datagrams on every tick, with many ticks skipped.
TEST_F(ChannelTest, SkippingTheWritesBeforeTheirTimeWritesTheSameDatagrams) {
    Channel every_near{token, 0};
    Channel every_far{token, 0};
    Channel skip_near{token, 0};
    Channel skip_far{token, 0};
    std::mt19937 random(7);
    std::multimap<double, std::pair<bool, Bytes>> under_way;  // to the far end, or back, and what
    int skipped = 0;
    for (int tick = 0; tick < 60 * 120; ++tick) {
        const double now = tick / 120.0;
        const unsigned roll = random() % 100;
        if (roll < 12 || (roll < 20 && tick % 600 < 300)) {
            const bool reliable = roll % 2 == 0;
            const Bytes message(reliable && roll == 4 ? 2500 : 10 + roll, static_cast<uint8_t>(tick));
            every_near.send(message, reliable);
            skip_near.send(message, reliable);
        }
        const std::vector<Bytes> out = written(every_near, now);
        std::vector<Bytes> skipped_out;
        if (now >= skip_near.next_write_at()) {
            skipped_out = written(skip_near, now);
        } else {
            ++skipped;
        }
        ASSERT_EQ(out, skipped_out) << "at tick " << tick;
        const std::vector<Bytes> back = written(every_far, now);
        ASSERT_EQ(back, written(skip_far, now)) << "at tick " << tick;
        for (const auto& [to_far, datagrams] : {std::pair{true, out}, std::pair{false, back}}) {
            for (const Bytes& datagram : datagrams) {
                if (random() % 100 < 10) continue;
                under_way.emplace(now + 0.001 * static_cast<double>(5 + random() % 40), std::pair{to_far, datagram});
            }
        }
        while (!under_way.empty() && under_way.begin()->first <= now) {
            const auto [to_far, datagram] = under_way.extract(under_way.begin()).mapped();
            hand_over(to_far ? every_far : every_near, datagram, now);
            hand_over(to_far ? skip_far : skip_near, datagram, now);
        }
        ASSERT_EQ(taken(every_far), taken(skip_far));
        taken(every_near);
        taken(skip_near);
    }
    EXPECT_GT(skipped, 1000);
}

// A server's channels share one pool, which takes back every message once read: two pooled channels and two of the
// heap's are fed the same lossy, late traffic both ways, long messages cut into fragments among it, and must write
// the same datagrams and deliver the same messages on every tick. A buffer handed back while still in use would
// show as a changed datagram or message.
TEST_F(ChannelTest, ChannelsSharingAPoolWriteAndDeliverWhatTheHeapsDo) {
    MessagePool pool;
    Channel heap_near{token, 0};
    Channel heap_far{token, 0};
    Channel pooled_near{token, 0, &pool};
    Channel pooled_far{token, 0, &pool};
    std::mt19937 random(11);
    std::multimap<double, std::pair<bool, Bytes>> under_way;  // to the far end, or back, and what
    const auto send_both = [&](Channel& heap, Channel& pooled, int tick) {
        const unsigned roll = random() % 100;
        if (roll >= 40) return;
        const bool reliable = roll % 2 == 0;
        // Some longer than a fragment, and some than what the pool keeps.
        const size_t size = roll < 4 ? 1500 + 900 * roll : 5 + roll * 7;
        Bytes message(size, static_cast<uint8_t>(tick));
        put_u32(message, static_cast<uint32_t>(tick));
        heap.send(message, reliable);
        Bytes copy = pool.take();
        copy.assign(message.begin(), message.end());
        pooled.send(std::move(copy), reliable);
    };
    const auto taken_into_pool = [&](Channel& channel) {
        std::vector<Bytes> messages;
        for (Bytes message; channel.next_message(message);) {
            messages.push_back(message);
            pool.give(std::move(message));
        }
        return messages;
    };
    for (int tick = 0; tick < 30 * 120; ++tick) {
        const double now = tick / 120.0;
        send_both(heap_near, pooled_near, tick);
        send_both(heap_far, pooled_far, tick);
        const std::vector<Bytes> out = written(heap_near, now);
        ASSERT_EQ(out, written(pooled_near, now)) << "at tick " << tick;
        const std::vector<Bytes> back = written(heap_far, now);
        ASSERT_EQ(back, written(pooled_far, now)) << "at tick " << tick;
        for (const auto& [to_far, datagrams] : {std::pair{true, out}, std::pair{false, back}}) {
            for (const Bytes& datagram : datagrams) {
                if (random() % 100 < 15) continue;
                under_way.emplace(now + 0.001 * static_cast<double>(5 + random() % 60), std::pair{to_far, datagram});
            }
        }
        while (!under_way.empty() && under_way.begin()->first <= now) {
            const auto [to_far, datagram] = under_way.extract(under_way.begin()).mapped();
            hand_over(to_far ? heap_far : heap_near, datagram, now);
            hand_over(to_far ? pooled_far : pooled_near, datagram, now);
        }
        ASSERT_EQ(taken(heap_far), taken_into_pool(pooled_far)) << "at tick " << tick;
        ASSERT_EQ(taken(heap_near), taken_into_pool(pooled_near)) << "at tick " << tick;
    }
    EXPECT_GT(pool.kept(), 0u);
    EXPECT_LE(pool.kept(), MessagePool::max_kept);
}

TEST_F(ChannelTest, DeliversOnceAndInOrderThroughLossCopiesAndReorderingPastTheWrap) {
    BadLink out(near, far, 1);
    BadLink back(far, near, 2);
    for (int frame = 0; !out.done() || !back.done(); ++frame) {
        ASSERT_LT(frame, 100'000) << "stalled";
        ASSERT_NO_FATAL_FAILURE(out.run_frame(frame * 0.01));
        ASSERT_NO_FATAL_FAILURE(back.run_frame(frame * 0.01));
    }
}

}  // namespace
}  // namespace eng::net
