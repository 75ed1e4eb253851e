// Scripted players against a game server on this machine, for scenarios and load:
//
//   ScriptedPlayer --plas URL --port N --data DIR [--players N] [--per-room N] [--room TITLE] [--map NAME]
//                  [--seconds S] [--loss SHARE] [--name PREFIX]
//                  [--churn 1 [--match-minutes M] [--pack-weapon CODE --pack-price SP [--pack-gift CODE]]
//                   [--capsule ID]]
//   ScriptedPlayer --plas URL --port N --data DIR --social NAME --password-file FILE [--seconds S]
//
// The players sign in with the account service (making their accounts the first time), join the server, enter
// the free channels and fill rooms of --per-room players: the first of each makes the room and starts the match when
// the rest are ready. They play for --seconds and quit; --loss loses that share of datagrams each way.
//
// With --churn 1 they come and go instead (see Churn.h), in matches of --match-minutes (3), and the last line printed
// sums up the run: joins, quits, vanishings, and the purchases and reports that the server took or refused. With
// --pack-weapon they also buy that weapon of the server's packs for good (at --pack-price) and sell it back, and
// before the summary a line "holds NAME yes|no" says for each account whether it holds the weapon as the last answer
// left it. With --pack-gift they send that weapon (the pack's second, at the same price) to one another as gifts now
// and then, and with --capsule they turn that machine of the server's own, of one coin a turn.
//
// With --social, one soldier of that name (whose account the service already has, with the password on the file's
// first line) waits in the first free channel: he takes every invitation into a room, gets ready, plays, and talks on
// global chat every few seconds throughout.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"
#include "Tools/ScriptedPlayer/Churn.h"
#include "Tools/ScriptedPlayer/Player/ScriptedPlayer.h"

namespace {

constexpr double frame_seconds = 0.004;
// The free channels of a fresh server, which hold 300 players each; rooms are spread over them.
constexpr int first_channel = 10;
constexpr int channels = 4;
constexpr int channel_players = 128;

std::atomic<bool> interrupted = false;

void on_signal(int) {
    interrupted = true;
}

struct Arguments {
    std::string plas_url;
    int port = 0;
    std::filesystem::path data;
    int players = 2;
    int per_room = 16;
    std::string room = "Scripted";
    std::string map = "crossroad";
    double seconds = 60;
    float loss = 0;
    std::string name = "bot";
    std::string social;
    std::filesystem::path password_file;
    bool churn = false;
    int match_minutes = 3;
    std::string pack_weapon;
    int pack_price = 0;
    std::string pack_gift;
    int capsule = 0;
};

bool read_arguments(int count, char** values, Arguments& arguments) {
    for (int at = 1; at + 1 < count; at += 2) {
        const std::string_view key = values[at];
        const std::string value = values[at + 1];
        bool ok = true;
        if (key == "--plas") {
            arguments.plas_url = value;
        } else if (key == "--port") {
            ok = eng::parse_int(value, arguments.port) && arguments.port > 0 && arguments.port < 65536;
        } else if (key == "--data") {
            arguments.data = eng::path_from_utf8(value);
        } else if (key == "--players") {
            ok = eng::parse_int(value, arguments.players) && arguments.players > 0;
        } else if (key == "--per-room") {
            ok = eng::parse_int(value, arguments.per_room) && arguments.per_room > 0 && arguments.per_room <= 16;
        } else if (key == "--room") {
            arguments.room = value;
        } else if (key == "--map") {
            arguments.map = value;
        } else if (key == "--seconds") {
            float seconds = 0;
            ok = eng::parse_float(value, seconds) && seconds > 0 && seconds < 1e7f;
            arguments.seconds = seconds;
        } else if (key == "--loss") {
            ok = eng::parse_float(value, arguments.loss) && arguments.loss >= 0 &&
                 arguments.loss < 1;  // also refuses nan
        } else if (key == "--name") {
            arguments.name = value;
        } else if (key == "--social") {
            arguments.social = value;
        } else if (key == "--churn") {
            ok = value == "0" || value == "1";
            arguments.churn = value == "1";
        } else if (key == "--match-minutes") {
            ok = eng::parse_int(value, arguments.match_minutes) && arguments.match_minutes > 0 &&
                 arguments.match_minutes < 256;
        } else if (key == "--pack-weapon") {
            arguments.pack_weapon = value;
        } else if (key == "--pack-price") {
            ok = eng::parse_int(value, arguments.pack_price) && arguments.pack_price > 0;
        } else if (key == "--pack-gift") {
            arguments.pack_gift = value;
        } else if (key == "--capsule") {
            ok = eng::parse_int(value, arguments.capsule) && arguments.capsule > 0 && arguments.capsule < 65536;
        } else if (key == "--password-file") {
            arguments.password_file = eng::path_from_utf8(value);
        } else {
            ok = false;
        }
        if (!ok) return false;
    }
    return count % 2 == 1 && !arguments.plas_url.empty() && arguments.port != 0 &&
           arguments.social.empty() == arguments.password_file.empty() &&
           arguments.pack_weapon.empty() == (arguments.pack_price == 0) &&
           (arguments.pack_gift.empty() || !arguments.pack_weapon.empty());
}

std::optional<std::string> first_line(const std::filesystem::path& path) {
    const std::optional<eng::Bytes> bytes = eng::read_file(path);
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    return text.substr(0, text.find_first_of("\r\n"));
}

std::unique_ptr<brn::scripted::ScriptedPlayer> social_player(const Arguments& arguments,
                                                             brn::scripted::MapShelf& maps) {
    const std::optional<std::string> password = first_line(arguments.password_file);
    if (!password) {
        std::fputs("the password file cannot be read\n", stderr);
        return nullptr;
    }
    brn::scripted::Script script;
    script.channel = static_cast<uint8_t>(first_channel);
    script.room.title.clear();  // he joins rooms only when invited
    script.accept_invites = true;
    script.global_line = arguments.social + " here: anyone for a round?";
    return std::make_unique<brn::scripted::ScriptedPlayer>(
        arguments.plas_url, brn::scripted::Credentials{arguments.social, *password, arguments.social}, script, &maps);
}

}  // namespace

int main(int count, char** values) {
    Arguments arguments;
    if (!read_arguments(count, values, arguments)) {
        std::fputs(
            "usage: ScriptedPlayer --plas URL --port N --data DIR [--players N] [--per-room N] [--room TITLE] "
            "[--map NAME] [--seconds S] [--loss SHARE] [--name PREFIX]\n"
            "                      [--churn 1 [--match-minutes M] [--pack-weapon CODE --pack-price SP [--pack-gift "
            "CODE]]\n"
            "                       [--capsule ID]]\n"
            "       ScriptedPlayer --plas URL --port N --data DIR --social NAME --password-file FILE [--seconds S]\n",
            stderr);
        return EXIT_FAILURE;
    }
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);

    brn::scripted::MapShelf maps(arguments.data);
    if (arguments.churn) {
        const brn::scripted::ChurnOptions options{.plas_url = arguments.plas_url,
                                                  .port = static_cast<uint16_t>(arguments.port),
                                                  .players = arguments.players,
                                                  .per_room = arguments.per_room,
                                                  .room = arguments.room,
                                                  .map = arguments.map,
                                                  .minutes = static_cast<uint8_t>(arguments.match_minutes),
                                                  .seconds = arguments.seconds,
                                                  .loss = arguments.loss,
                                                  .name = arguments.name,
                                                  .pack_weapon = arguments.pack_weapon,
                                                  .pack_price = static_cast<uint32_t>(arguments.pack_price),
                                                  .pack_gift = arguments.pack_gift,
                                                  .capsule = static_cast<uint16_t>(arguments.capsule)};
        const brn::scripted::ChurnTotals totals = brn::scripted::run_churn(options, maps, interrupted);
        std::printf("%s%s\n", brn::scripted::holder_lines(totals).c_str(), brn::scripted::summary_line(totals).c_str());
        return EXIT_SUCCESS;
    }
    std::vector<std::unique_ptr<brn::scripted::ScriptedPlayer>> players;
    if (!arguments.social.empty()) {
        players.push_back(social_player(arguments, maps));
        if (!players.back() || !players.back()->join(static_cast<uint16_t>(arguments.port), eng::now_seconds())) {
            std::fprintf(stderr, "%s: %s\n", arguments.social.c_str(),
                         players.back() ? players.back()->error().c_str() : "no password");
            return EXIT_FAILURE;
        }
    }
    for (int index = 0; index < arguments.players && arguments.social.empty() && !interrupted; ++index) {
        brn::scripted::Script script;
        const int room = index / arguments.per_room;
        script.channel = static_cast<uint8_t>(first_channel + room * arguments.per_room / channel_players % channels);
        script.make_room = index % arguments.per_room == 0;
        script.room.title = arguments.room + " " + std::to_string(index / arguments.per_room + 1);
        script.room.map = arguments.map;
        script.room.mode = brn::GameMode::team_deathmatch;
        script.room.minutes = 30;
        script.room.goal = 0;
        script.start_with = static_cast<size_t>(
            std::min(arguments.per_room, arguments.players - index / arguments.per_room * arguments.per_room));
        const std::string name = arguments.name + std::to_string(index + 1);
        auto player = std::make_unique<brn::scripted::ScriptedPlayer>(
            arguments.plas_url, brn::scripted::Credentials{name, "scripted-" + name, name}, script, &maps);
        if (!player->join(static_cast<uint16_t>(arguments.port), eng::now_seconds(), arguments.loss)) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), player->error().c_str());
            return EXIT_FAILURE;
        }
        players.push_back(std::move(player));
        for (auto& joined : players)
            joined->update(eng::now_seconds());
    }
    std::printf("%zu players joined\n", players.size());
    std::fflush(stdout);

    const double end = eng::now_seconds() + arguments.seconds;
    while (!interrupted && eng::now_seconds() < end) {
        for (auto& player : players)
            player->update(eng::now_seconds());
        eng::sleep_precise(frame_seconds);
    }
    size_t playing = 0;
    uint32_t shots = 0;
    for (auto& player : players) {
        playing += player->phase() == brn::scripted::Phase::playing;
        shots += player->shots_fired();
        if (player->phase() == brn::scripted::Phase::gone)
            std::fprintf(stderr, "a player was dropped: %s\n", player->error().c_str());
        player->quit();
    }
    std::printf("%zu of %zu players were playing at the end; %u shots fired\n", playing, players.size(), shots);
    return EXIT_SUCCESS;
}
