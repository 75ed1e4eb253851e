// Every message that a player can send a running match, in any mode, from four players of two sides, with the
// match ticking between them. The server has no map data here, so that a run needs nothing from outside.
#include <memory>
#include <vector>

#include "Common/Protocol/MatchActions.h"
#include "Common/Rules/Weapons.h"
#include "Server/Base/RecordingFiles.h"
#include "Server/Match/Match.h"
#include "Server/Match/MatchHost.h"
#include "Tests/Fuzz/FuzzInput.h"

namespace {

using namespace brns;

// Runs one match in memory, with this host standing in for the server around it. The host drops
// what the match sends and gives fixed answers, so its replies do not vary between runs. The first
// input byte sets up the match; after that, each step delivers one message, may let a fifth player
// in or out, and ticks the clock. Time moves only by those ticks.
class QuietHost final : public MatchHost, public MatchArchive {
public:
    void send(uint32_t, eng::ByteSpan, bool) override {}
    uint64_t unix_seconds() override { return 1'800'000'000; }
    std::shared_ptr<const ServerMap> find_map(const std::string&) override { return nullptr; }
    // Agrees with find_map, which returns null for every name.
    bool has_map_data() override { return false; }
    void play_began() override {}
    void set_member_state(uint32_t, brn::proto::MemberState) override {}
    std::optional<uint16_t> take_horror_item(uint32_t, brn::HorrorItemType) override { return uint16_t{1}; }
    uint64_t clan_id(uint64_t, const std::string&) override { return 0; }
    // The host is its own archive, so the match's archive calls also land in this class.
    MatchArchive& archive() override { return *this; }
    RecordingFiles& recording_files() override { return files_; }
    void put_recording(const RecordingInfo&) override {}
    void send_report(MatchReport) override {}
    bool add_report(uint32_t, const std::string&, uint32_t) override { return true; }
    void notify_staff(const std::string&) override {}

private:
    RecordingFiles files_;  // never used: nothing is recorded
};

// A name that is not in the table gives no_weapon, so the loadout is still usable.
uint16_t weapon(const char* name) {
    const brn::WeaponDef* found = brn::weapon_by_name(name);
    return found ? found->id : brn::no_weapon;
}

// Odd ids are red and even ids blue: 1 and 3 against 2 and 4, and a fifth player joins red.
Entrant entrant(uint32_t id) {
    return {
        .id = id,
        .account = 5000 + id,
        .name = "player" + std::to_string(id),
        .side = id % 2 ? brn::Side::red : brn::Side::blue,
        .seat = static_cast<uint8_t>(id),
        .loadout = {weapon("ak74"), weapon("glock23"), weapon("m9"), weapon("m67"), brn::no_weapon, brn::no_weapon},
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const uint8_t choice = input.byte();
    MatchSetup setup{
        .match_id = 7,
        .room = 3,
        .server_name = "Fuzz server",
        .seed = 1234,
        .secret_seed = 99,
    };
    setup.settings.mode = static_cast<brn::GameMode>(choice % brn::game_mode_count);
    setup.settings.map = "crossroad";
    setup.settings.minutes = 10;
    // Takes the high four bits, so 0x50 gives 5 % 3 = 2 bots. The mode comes from the whole byte,
    // so the two choices are not independent.
    setup.settings.bots = (choice >> 4) % 3;
    const std::vector<Entrant> entrants = {entrant(1), entrant(2), entrant(3), entrant(4)};
    // Declared before the match, which refers to it, so that it is destroyed after it.
    QuietHost host;
    double now = 1000;
    Match match(host, std::move(setup), entrants);
    match.begin(now);
    // Player 4 is left out: its loaded message comes only if the input supplies one.
    for (uint32_t id = 1; id <= 3; ++id)
        match.on_message(id, brn::proto::encode_loaded(), now);
    bool fifth_in = false;
    while (!input.empty()) {
        // The low two bits pick the sender, the next two let the fifth player in or out, bit 4 is
        // passed to leave, and the top three set the ticks. For 0x2D with the fifth player out,
        // player 2 sends, player 5 joins and two ticks run.
        const uint8_t how = input.byte();
        const auto message = input.piece();
        match.on_message(1 + how % 4, message, now);
        // A fifth player comes and goes, as the lobby lets him: never twice at once.
        if (how & 4 && !fifth_in) match.join_in_progress(entrant(5));
        if (how & 8 && fifth_in) match.leave(5, how & 16);
        // Updated only after both checks, so they see the state from before the step. With both
        // bits set, an absent player joins and a present one leaves, never both in one step.
        fifth_in = (how & 4 && !fifth_in) || (fifth_in && !(how & 8));
        // Counts down to zero inclusive, so every step runs one to eight ticks.
        for (int ticks = how >> 5; ticks >= 0; --ticks) {
            now += 1.0 / 60;
            match.tick(now);
        }
    }
    return 0;
}
