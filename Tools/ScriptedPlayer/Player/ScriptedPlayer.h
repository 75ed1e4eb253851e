// A headless player on the real protocol, for tests, scenarios and load. It signs in with the account service, joins
// the server with its ticket, enters a channel, makes or joins a room, starts or waits for the match, loads and plays:
// it moves with the soldiers' own movement code, turns, fires with honest claims and reloads. It leaves, quits or
// vanishes (stops answering) when told.
//
// Everything happens in `update`, which one thread calls often; many players may share a thread.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Common/Protocol/MatchEvents.h"
#include "Common/Protocol/MatchFlow.h"
#include "Common/Protocol/RoomMessages.h"
#include "Common/Rules/Roles.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Data/Movement/MoveParams.h"
#include "Data/Movement/MoveState.h"
#include "Tools/ScriptedPlayer/Player/Account.h"
#include "Tools/ScriptedPlayer/Player/Link.h"

namespace brns {
struct ServerMap;
}

namespace brn::scripted {

// The maps that players load, read once from a Quorvale data folder and shared.
class MapShelf {
public:
    explicit MapShelf(std::filesystem::path client_data) : client_data_(std::move(client_data)) {}
    // Null when the map does not load; the player then stands where he spawned.
    std::shared_ptr<const brns::ServerMap> get(const std::string& name);

private:
    std::filesystem::path client_data_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const brns::ServerMap>> maps_;
};

struct Script {
    uint8_t channel = 10;
    // With `make_room` he makes a room of these settings; otherwise he joins the room of that title once it is listed.
    bool make_room = false;
    // Makes it himself when the channel he enters has no room of that title.
    bool make_room_if_missing = false;
    proto::RoomSettings room;
    // A host starts the match once this many are in his room and the others are ready.
    size_t start_with = 2;
    bool move = true;  // walks about; otherwise he stands where he spawned
    bool fire = true;  // at enemies in sight, and into the air now and then when none is
    float turn_degrees_per_second = 45;
    // Says yes to every invitation into a room of this server.
    bool accept_invites = false;
    // Said on global chat every 3 to 10 seconds, from the lobby on; nothing when empty.
    std::string global_line;
};

enum class Phase : uint8_t { idle, joining, lobby, channel, room, loading, playing, gone };

class ScriptedPlayer {
public:
    ScriptedPlayer(std::string plas_url, Credentials credentials, Script script, MapShelf* maps);
    ~ScriptedPlayer();

    // Signs in with the account service (blocking HTTP) and connects; the join goes on in `update`.
    bool join(uint16_t server_port, double now, float loss = 0);

    void update(double now);

    // Commands.
    void leave_match();
    void leave_room();
    // Asks a soldier of this server into his room.
    void invite(const std::string& code_name);
    void quit();
    // Stops answering without a word; the server finds out by the silence.
    void vanish() { vanished_ = true; }
    // Rents the weapon for its shortest term, as the shop does: the service's approval first, then the server's sale.
    // False when it was not asked for (no shop yet, not for sale, or no approval); the answer comes later.
    bool rent_weapon(const std::string& code);
    // Buys a pack weapon that the server sells, at the offer of that place in its list, with the service's approval
    // first; the answer comes later. False when it was not asked for.
    bool buy_pack_weapon(uint16_t weapon, const std::string& code, uint8_t offer_index, const Offer& offer);
    // Sends a pack weapon that the server sells to another soldier as a gift, at the offer of that place in its list
    // and the gift's price, with the service's approval first; the answer comes later. False when it was not asked for.
    bool send_pack_gift(uint16_t weapon, const std::string& code, uint8_t offer_index, const Offer& offer,
                        uint32_t price, const std::string& to);
    // Turns one of the server's own capsule machines for that many coins, with the service's approval first; the
    // answer, with the prize, comes later. False when it was not asked for.
    bool turn_capsule(uint16_t machine, uint8_t coins);
    // Buys capsule coins of the account service (blocking HTTP); false when it refused.
    bool buy_coins(uint32_t count) { return scripted::buy_coins(plas_url_, session_, count, error_); }
    // Sells a pack weapon bought on this server back to it; the answer comes later.
    void sell_back(uint16_t weapon);
    // Reports that soldier of this server to its staff.
    void report(const std::string& code_name, ReportReason reason, const std::string& note);
    // Fires one shot at once: at an enemy in sight, or else into the air.
    void fire_now() { fire_wanted_ = true; }
    void set_script(const Script& script) { script_ = script; }
    // Walks straight to the point, on the ground, and stops there; the script's wandering waits meanwhile.
    void walk_to(const eng::Vec3& point) { goal_ = point; }
    bool walking() const { return goal_.has_value(); }
    // Any other message that a client may send, such as a staff member's, as it stands.
    void send(eng::Bytes message) { link_.send(std::move(message)); }

    // What he knows.
    Phase phase() const { return phase_; }
    const std::string& error() const { return error_; }
    // Whether the server has welcomed him since his last `join`.
    bool let_in() const { return let_in_; }
    uint64_t account() const { return session_.account; }
    const std::string& code_name() const { return credentials_.code_name; }
    uint32_t soldier() const { return soldier_; }
    bool alive() const { return alive_; }
    int health() const { return health_; }
    const eng::Vec3& position() const { return move_.position; }
    const proto::RoomState& room() const { return room_; }
    const std::optional<proto::Snapshot>& last_snapshot() const { return snapshot_; }
    // His entry in the last snapshot, as this player was told it.
    std::optional<proto::SoldierSnapshot> seen(uint32_t soldier) const;
    uint32_t shots_fired() const { return shots_; }
    uint32_t snapshots() const { return snapshot_count_; }
    // What became of his purchases and reports: asked for, then answered yes or no by the server; the rest are
    // unanswered.
    struct Dealings {
        uint32_t purchases_asked = 0;
        uint32_t purchases_done = 0;
        uint32_t purchases_refused = 0;
        uint32_t reports_asked = 0;
        uint32_t reports_done = 0;
        uint32_t reports_refused = 0;
        uint32_t pack_buys_asked = 0;  // of pack weapons
        uint32_t pack_buys_done = 0;
        uint32_t pack_buys_refused = 0;
        uint32_t sales_asked = 0;  // sell-backs
        uint32_t sales_done = 0;
        uint32_t sales_refused = 0;
        uint32_t gifts_asked = 0;  // of pack weapons
        uint32_t gifts_done = 0;
        uint32_t gifts_refused = 0;
        uint32_t turns_asked = 0;  // of the server's own capsule machines
        uint32_t turns_done = 0;
        uint32_t turns_refused = 0;
        uint16_t rent_days = 0;  // of the last rental asked for
    };
    const Dealings& dealings() const { return dealings_; }
    // Whether a purchase or a sell-back of his is still unanswered.
    bool dealing() const { return !buys_waiting_.empty() || sales_waiting_ != 0 || turns_waiting_ != 0; }
    // Called with every message that arrives, before the player acts on it.
    std::function<void(const eng::Bytes&)> on_message;

private:
    void handle(const eng::Bytes& message, double now);
    void chat(double now);
    void on_room_state(const proto::RoomState& state);
    void on_spawn(const proto::SpawnRecord& spawn, double now);
    void play(double now);
    void step(double now);
    void maybe_fire(double now);
    void shoot(double now);
    eng::Vec3 eye() const;
    bool line_clear(const eng::Vec3& from, const eng::Vec3& to) const;
    bool is_enemy(const proto::SoldierSnapshot& entry) const;

    std::string plas_url_;
    Credentials credentials_;
    Script script_;
    MapShelf* maps_;
    Session session_;
    Link link_;
    Phase phase_ = Phase::idle;
    std::string error_;
    bool vanished_ = false;
    std::string manifest_;  // the server's packs, as its description named them
    bool let_in_ = false;

    proto::RoomState room_;
    bool ready_sent_ = false;
    bool start_sent_ = false;
    bool join_sent_ = false;

    proto::MatchStart match_;
    std::shared_ptr<const brns::ServerMap> map_;
    uint32_t soldier_ = 0;
    bool alive_ = false;
    int health_ = 0;
    Side side_ = Side::red;
    std::map<uint32_t, Side> sides_;  // of everyone in the match, as spawns and the start told it
    Loadout weapons_ = empty_loadout;
    MoveParams params_;
    MoveState move_;
    float yaw_ = 0;
    float pitch_ = 0;
    float forward_ = 1;
    std::optional<eng::Vec3> goal_;
    uint32_t step_number_ = 0;
    double next_step_at_ = 0;
    double next_shot_at_ = 0;
    double next_air_shot_at_ = 0;
    double reloaded_at_ = 0;
    double stuck_since_ = 0;
    int magazine_ = 0;
    bool fire_wanted_ = false;
    uint32_t shots_ = 0;
    std::optional<proto::Snapshot> snapshot_;
    uint32_t snapshot_count_ = 0;
    uint32_t random_ = 1;
    double next_chat_at_ = 0;
    double last_chat_at_ = -100;
    uint32_t lines_said_ = 0;
    uint64_t server_id_ = 0;
    std::optional<ShopConfig> shop_;
    Dealings dealings_;
    // What each unanswered purchase or gift is, oldest first; the answers say only yes or no, so one who mixes the
    // kinds keeps one unanswered at a time.
    enum class Dealing : uint8_t { base_buy, pack_buy, pack_gift };
    std::deque<Dealing> buys_waiting_;
    uint32_t sales_waiting_ = 0;
    uint32_t turns_waiting_ = 0;
};

}  // namespace brn::scripted
