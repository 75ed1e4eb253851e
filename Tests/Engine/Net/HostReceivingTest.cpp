// A host whose datagrams are taken off the wire by a thread of its own must report to its owner the very events that
// a host receiving them on the owner's thread does, in the same order: many clients connect one at a time, send
// messages both ways of delivery in rounds, some longer than a datagram, and most of them leave, so that the thread
// starts once the host has many peers and stops once it has few. The clock is the test's own.
#include <deque>
#include <string>
#include <vector>

#include "Engine/Net/Connection.h"
#include "Engine/Net/Host.h"
#include "Tests/Engine/Net/Loopback.h"

namespace eng::net {
namespace {

constexpr uint32_t version = 27;
constexpr size_t client_count = 72;  // past the least with which the host starts its thread
constexpr size_t staying = 20;       // below half of it, where the thread stops

using Story = std::vector<std::string>;

std::string line_of(const Event& event) {
    std::string line = std::to_string(event.peer);
    if (event.kind == EventKind::connected) line += " came";
    if (event.kind == EventKind::message) line += " said " + std::string(text_of(event.bytes));
    if (event.kind == EventKind::disconnected) line += " went: " + event.reason;
    return line;
}

Bytes message(size_t client, size_t round, size_t index) {
    std::string text = "c" + std::to_string(client) + " r" + std::to_string(round) + " m" + std::to_string(index);
    // Some of the reliable ones take several datagrams.
    text.resize(index != 1 && (client + index) % 7 == 0 ? 3000 + client : text.size() + client % 40, '.');
    return {text.begin(), text.end()};
}

class Exchange {
public:
    explicit Exchange(bool beside) {
        set_loopback_only(true);
        host.receive_beside = beside;
        EXPECT_TRUE(host.listen(0, client_count, version, loopback_ip));
    }

    Story play() {
        for (size_t i = 0; i < client_count; ++i) {
            // One at a time, so that both hosts number the clients alike.
            Client& client = clients.emplace_back();
            EXPECT_TRUE(client.connection.connect({loopback_ip, host.port()}, version, now));
            run_until([&] { return !client.events.empty(); });
        }
        receiving_with_many = host.receiving_beside();
        size_t expected = client_count;
        for (size_t round = 0; round < 3; ++round) {
            expected += send_round(round, client_count, 0);
        }
        for (size_t i = staying; i < client_count; ++i) {
            clients[i].connection.disconnect("");
        }
        host.kick(2, "out");
        expected += client_count - staying + 1;
        run_until([&] { return events.size() >= expected; });
        for (size_t round = 3; round < 5; ++round) {
            expected += send_round(round, staying, 1);
        }
        receiving_with_few = host.receiving_beside();
        EXPECT_EQ(events.size(), expected);
        Story story;
        for (const Event& event : events)
            story.push_back(line_of(event));
        return story;
    }

    bool receiving_with_many = false;
    bool receiving_with_few = false;

private:
    struct Client {
        Connection connection;
        std::vector<Event> events;
    };

    // The first `count` clients but the one kicked send their round's messages and put them on the wire, one client
    // after the other; gives how many the host is to report.
    size_t send_round(size_t round, size_t count, size_t kicked) {
        size_t sent = 0;
        for (size_t i = 0; i < count; ++i) {
            if (round >= 3 && i == kicked) continue;
            for (size_t index = 0; index < 3; ++index) {
                clients[i].connection.send(message(i, round, index), index != 1);
            }
            clients[i].connection.flush(now);
            sent += 3;
        }
        const size_t expected = events.size() + sent;
        run_until([&] { return events.size() >= expected; });
        return sent;
    }

    template <class Condition>
    void run_until(Condition done) {
        EXPECT_TRUE(test::wait_until([&] {
            host.poll(now, events);
            host.flush(now);
            for (Client& client : clients) {
                client.connection.poll(now, client.events);
                client.connection.flush(now);
            }
            return done();
        }));
    }

    double now = 100;
    Host host;
    std::vector<Event> events;
    std::deque<Client> clients;
};

TEST(HostReceivingTest, TheHostReportsTheSameEventsInTheSameOrderWithItsReceivingThread) {
    Exchange alone(false);
    Exchange beside(true);
    const Story expected = alone.play();
    const Story told = beside.play();
    EXPECT_FALSE(alone.receiving_with_many);
    EXPECT_TRUE(beside.receiving_with_many);
    EXPECT_FALSE(beside.receiving_with_few);
    EXPECT_EQ(told, expected);
}

}  // namespace
}  // namespace eng::net
