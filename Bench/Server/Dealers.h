// A few players in the lobby who change accounts while the crowd plays: a staff member who mutes and unmutes
// soldiers of the crowd, renters of the server's pack gun and players who report others. Each change is one that the
// server keeps in its files before it answers, so that the tick they run beside shows what the disk costs it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Common/Rules/Shop/Prices.h"
#include "Engine/Core/Bytes.h"
#include "Tools/ScriptedPlayer/Player/ScriptedPlayer.h"

namespace bench {

// The pack that the bench server sells from: one gun, cheap enough that a renter never runs out of SP.
inline constexpr const char* pack_gun_code = "x:bench:gun";
inline constexpr uint32_t pack_gun_price = 1000;
// Its file's bytes, for the server's packs folder.
eng::Bytes bench_pack();

struct DealCounts {
    uint32_t staff_asked = 0;
    uint32_t staff_done = 0;
    uint32_t rents_asked = 0;
    uint32_t rents_done = 0;
    uint32_t reports_asked = 0;
    uint32_t reports_done = 0;
    uint32_t refused = 0;  // of all three
};

class Dealers {
public:
    // `targets` are code names of soldiers in the crowd, to be muted and reported.
    Dealers(std::string plas_url, uint16_t port, std::vector<std::string> targets);
    ~Dealers() { stop(); }

    // Signs everyone in and waits until all are in the lobby; false with a sentence otherwise.
    bool join(double limit_seconds, std::string& error);
    // Deals on a thread of their own until `stop`.
    void start();
    void stop();
    // What they asked for, and what the server answered; read once they are stopped.
    DealCounts counts() const;

private:
    void run();
    void deal(double now);

    std::string plas_url_;
    uint16_t port_;
    std::vector<std::string> targets_;
    std::unique_ptr<brn::scripted::ScriptedPlayer> staff_;
    std::vector<std::unique_ptr<brn::scripted::ScriptedPlayer>> renters_;
    std::vector<std::unique_ptr<brn::scripted::ScriptedPlayer>> reporters_;
    std::vector<brn::Offer> offers_;
    std::thread thread_;
    std::atomic<bool> running_ = false;
    double next_staff_ = 0;
    double next_rent_ = 0;
    double next_report_ = 0;
    size_t staff_steps_ = 0;
    size_t rents_ = 0;
    size_t reports_ = 0;
};

}  // namespace bench
