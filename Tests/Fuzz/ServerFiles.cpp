// The files that a game server keeps of its own, read as the server reads them, written, and read again: whatever the
// first reading made of a file, its writing must read back the same. The first byte picks the file; the rest is it.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "Common/Rules/GamesConfig.h"
#include "Common/Rules/Shop/ShopConfig.h"
#include "Common/Rules/Shop/ShopFile.h"
#include "Engine/Core/Files.h"
#include "Server/Accounts/Account.h"
#include "Server/Accounts/AccountStore.h"
#include "Server/Base/FileWriter.h"
#include "Server/Lobby/Channels.h"
#include "Server/Lobby/Games.h"
#include "Server/Match/RecordingInfo.h"
#include "Server/Moderation/ReportBook.h"
#include "Server/Recordings/RecordingIndex.h"
#include "Tests/Fuzz/FuzzFolder.h"

namespace {

namespace fs = std::filesystem;

enum class File : uint8_t { account, staff, channels, games, shop, reports, recording, count };

constexpr uint64_t account_id = 7;
constexpr uint32_t channel_slots = 40;

const fs::path& work_folder() {
    return fuzz::own_folder("server-files");
}

// A fresh folder for one reading: "a" or "b" under the process's own.
fs::path fresh(const char* name) {
    const fs::path folder = work_folder() / name;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder, ignored);
    return folder;
}

std::string text_of(const fs::path& path) {
    return eng::read_text_file(path).value_or(std::string());
}

uint64_t unix_now() {
    return 1'800'000'000;
}

// Read from `folder`, as the server reads an account's file, and written back there. The written file's text.
std::string account_round(const fs::path& folder) {
    brns::FileWriter writer;
    brns::AccountStore store(unix_now, writer);
    store.load(folder, {});
    // A change that changes nothing, so that the file is written as it was read.
    store.change(account_id, [](brns::Account&) {});
    store.save_changed();
    writer.finish();
    return text_of(folder / (std::to_string(account_id) + ".cfg"));
}

std::string staff_round(const fs::path& folder) {
    brns::FileWriter writer;
    brns::AccountStore store(unix_now, writer);
    store.load({}, folder / "staff.cfg");
    // Account 0 is never staff: taking it off changes nothing, and the list is written as it was read.
    store.set_staff_role(0, 0, "");
    store.save_changed();
    writer.finish();
    return text_of(folder / "staff.cfg");
}

std::string reports_round(const fs::path& folder) {
    brns::FileWriter writer;
    brns::ReportBook book{writer};
    book.load(folder);
    book.mark_changed();
    book.save();
    writer.finish();
    return text_of(folder / "reports.cfg");
}

// Whatever the first round wrote, a second round over it writes again, word for word.
template <typename Round>
void same_when_read_again(const std::string& input, const char* file_name, Round round) {
    const fs::path first = fresh("a");
    eng::write_text_file(first / file_name, input);
    const std::string written = round(first);
    const fs::path second = fresh("b");
    eng::write_text_file(second / file_name, written);
    if (round(second) != written) abort();
}

std::string channels_round(const fs::path& folder) {
    brns::Channels channels;
    channels.load(folder / "channels.cfg", channel_slots);
    if (!brns::save_channels(folder / "channels.cfg", channels.list(), channels.version())) abort();
    return text_of(folder / "channels.cfg");
}

std::string games_round(const fs::path& folder) {
    const brn::GamesConfig games = brns::load_games(folder / "games.cfg");
    if (!brns::save_games(folder / "games.cfg", games)) abort();
    return text_of(folder / "games.cfg");
}

void shop_round(const std::string& input) {
    brn::ShopConfig shop;
    if (!brn::read_shop_cfg(input, shop)) return;
    // A bag's coins are read but never written, so the file is held to what it says once written, not to the first
    // reading.
    const std::string written = brn::write_shop_cfg(shop);
    brn::ShopConfig again;
    if (!brn::read_shop_cfg(written, again) || brn::write_shop_cfg(again) != written) abort();
}

// A lone carriage return is read as it stands and written as a blank, so the .info is held to what it says once
// written.
void recording_round(const std::string& input) {
    brns::RecordingInfo info;
    if (!brns::read_info(input, info)) return;
    const std::string written = brns::info_text(info);
    brns::RecordingInfo again;
    if (!brns::read_info(written, again) || brns::info_text(again) != written) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (static_cast<File>(data[0] % static_cast<uint8_t>(File::count))) {
        case File::account: same_when_read_again(input, "7.cfg", account_round); break;
        case File::staff: same_when_read_again(input, "staff.cfg", staff_round); break;
        case File::channels: same_when_read_again(input, "channels.cfg", channels_round); break;
        case File::games: same_when_read_again(input, "games.cfg", games_round); break;
        case File::shop: shop_round(input); break;
        case File::reports: same_when_read_again(input, "reports.cfg", reports_round); break;
        case File::recording: recording_round(input); break;
        case File::count: break;
    }
    return 0;
}
