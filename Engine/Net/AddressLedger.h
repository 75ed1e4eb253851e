// Counts, for each IPv4 address, its live connections and those it made in the last minute.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng::net {

class AddressLedger {
public:
    void note_connect(uint32_t ip, double now);
    void note_disconnect(uint32_t ip);

    uint32_t live_connections(uint32_t ip) const;
    size_t connects_in_last_minute(uint32_t ip, double now) const;

    // Forgets addresses that count for nothing any more. Cheap enough to call every tick.
    void prune(double now);

private:
    struct Record {
        std::vector<double> connect_times;
        uint32_t live = 0;
    };

    std::unordered_map<uint32_t, Record> records_;
    double last_prune_ = 0;
};

}  // namespace eng::net
