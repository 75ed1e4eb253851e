// The store's files. An account file:
//   # comment
//   code_name = Alpha
//   muted_until = 1700000000          (each of these only when set)
//   banned_until = forever
//   custom = x:pack:name|0|0,x:pack:other|1700000000|1|0011...eeff+2233...aabb|prize
//                                     (code|until|kind, then the numbers of the sales that paid for the grant and
//                                      "prize" for one a prize made, when either is there; older files lack them)
//   overrides = ,,x:pack:knife,,,
//   force = x:pack:hero
//   parts = x:pack:hat,x:pack:boots
//   granted = 0011...eeff|1700000000  (sales kept in another's file whose grants are here, with when)
//   [sale]                            (one for each sale whose grant waits on the service's answer)
//   what = purchase | gift | capsule | sell_back
//   buyer = 1234                      (of a sell-back, the seller)
//   code = x:pack:name                (empty for a capsule turn: its prize is drawn once it is paid)
//   kind = 0
//   item = 32768                      (of a capsule, the machine)
//   days = 7
//   kept_at = 1700000000              (when it was kept; older files lack it)
//   prizes = 0|x:pack:name|7|0|0|5,0|x:pack:other|0|0|0|1
//                                     (of a capsule, the machine's prizes at the turn: kind|code|days|lo|hi|weight)
//   machine = Golden Gun              (of a capsule, the machine's name at the turn)
//   prize = 0|32768|7|0|0|5           (only in older files: a capsule's prize drawn at the turn, kind|item|days|lo|
//                                      hi|weight, in place of its prizes; files older still lack it and the name)
//   request = {"account":1234,"approval":"...",...,"sale":"0011...eeff"}
#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "Engine/Core/Files.h"
#include "Engine/Core/Ini.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Accounts/AccountStore.h"
#include "Server/Base/KeptAside.h"

namespace brns {
namespace {

constexpr const char* account_comment =
    "# This server's own data for one Ploverkin account (rank, SP and everything universal are PLAS's)\r\n";
constexpr const char* staff_comment =
    "# This server's staff by Ploverkin account id (the Owner is the account that registered the server)\r\n"
    "# role = admin | game_master | moderator\r\n";
constexpr const char* forever = "forever";
constexpr uint8_t highest_kind = 3;
// By PendingKind.
constexpr std::string_view pending_words[] = {"purchase", "gift", "capsule", "sell_back"};

// `set_aside`: it could not be read, and is kept as ".bad" now; `bad`: it could not be read and is still in its
// place, not to be written over before it is set aside.
enum class FileRead { missing, bad, set_aside, read };

// A file that exists but cannot be read or parsed is logged. An account's file, named by its account id, is left as
// it is until it is written again. Any other (the staff file) is set aside at once, so that what is kept of it is
// there whether or not this run ever writes it.
FileRead read_ini(const std::filesystem::path& path, eng::ini::Document& document,
                  std::optional<uint64_t> account = std::nullopt) {
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !error) return FileRead::missing;
    const std::optional<std::string> text = eng::read_text_file(path);
    std::string parse_error;
    if (text && eng::ini::parse(*text, document, &parse_error)) return FileRead::read;
    if (account) {
        eng::log_print(eng::LogLevel::error, "Accounts: %llu.cfg could not be read; it is left as it is",
                       static_cast<unsigned long long>(*account));
        return FileRead::bad;
    }
    const std::string why = text ? parse_error : "not readable";
    if (keep_unreadable_file(path, "Accounts")) {
        eng::log_print(eng::LogLevel::error, "Accounts: %s could not be read (%s); it is kept as %s.bad",
                       eng::path_to_utf8(path).c_str(), why.c_str(), eng::path_to_utf8(path.filename()).c_str());
        return FileRead::set_aside;
    }
    eng::log_print(eng::LogLevel::error, "Accounts: %s could not be read (%s); it is set aside before it is written",
                   eng::path_to_utf8(path).c_str(), why.c_str());
    return FileRead::bad;
}

const char* role_word(uint8_t role) {
    switch (role) {
        case 3: return "admin";
        case 2: return "game_master";
        default: return "moderator";
    }
}

uint8_t role_of_word(std::string_view word) {
    const std::string lower = eng::lower_ascii(word);
    if (lower == "admin") return 3;
    if (lower == "game_master") return 2;
    if (lower == "moderator") return 1;
    return 0;
}

std::string joined(const std::vector<std::string>& pieces) {
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i != 0) text += ",";
        text += pieces[i];
    }
    return text;
}

std::string account_text(const Account& account) {
    eng::ini::Document document;
    eng::ini::Section& section = document.section("");
    section.set("code_name", account.code_name);
    if (account.muted_until != 0) section.set("muted_until", std::to_string(account.muted_until));
    if (account.global_muted_until != 0) section.set("global_muted_until", std::to_string(account.global_muted_until));
    if (account.banned_until != 0) {
        section.set("banned_until",
                    account.banned_until == banned_for_good ? forever : std::to_string(account.banned_until));
    }
    if (!account.ban_reason.empty()) section.set("ban_reason", account.ban_reason);
    if (!account.custom.empty()) {
        std::vector<std::string> grants;
        for (const CustomGrant& grant : account.custom) {
            std::string text = grant.code + "|" + std::to_string(grant.until) + "|" + std::to_string(grant.kind);
            if (!grant.paid_by.empty() || grant.prize) {
                text += "|";
                for (size_t i = 0; i < grant.paid_by.size(); ++i)
                    text += (i == 0 ? "" : "+") + grant.paid_by[i];
                text += grant.prize ? "|prize" : "|";
            }
            grants.push_back(std::move(text));
        }
        section.set("custom", joined(grants));
    }
    if (std::ranges::any_of(account.overrides, [](const std::string& code) { return !code.empty(); })) {
        section.set("overrides", joined({account.overrides.begin(), account.overrides.end()}));
    }
    if (!account.force_override.empty()) section.set("force", account.force_override);
    const std::string parts = joined(account.parts);
    if (!parts.empty()) section.set("parts", parts);
    if (!account.granted.empty()) {
        std::vector<std::string> granted;
        for (const GrantedSale& sale : account.granted)
            granted.push_back(sale.number + "|" + std::to_string(sale.at));
        section.set("granted", joined(granted));
    }
    for (const PendingSale& sale : account.pending) {
        eng::ini::Section& kept = document.add_section("sale");
        kept.set("what", pending_words[static_cast<size_t>(sale.what)]);
        kept.set("buyer", std::to_string(sale.buyer));
        kept.set("code", sale.code);
        kept.set("kind", std::to_string(sale.kind));
        kept.set("item", std::to_string(sale.item));
        kept.set("days", std::to_string(sale.days));
        kept.set("kept_at", std::to_string(sale.kept_at));
        if (sale.what == PendingKind::capsule && !sale.prizes.empty()) {
            std::vector<std::string> prizes;
            for (const PendingSale::TurnPrize& one : sale.prizes) {
                const brn::Prize& prize = one.prize;
                prizes.push_back(eng::stringf("%u|%s|%u|%u|%u|%u", static_cast<unsigned>(prize.kind), one.code.c_str(),
                                              static_cast<unsigned>(prize.days), static_cast<unsigned>(prize.lo),
                                              static_cast<unsigned>(prize.hi), static_cast<unsigned>(prize.weight)));
            }
            kept.set("prizes", joined(prizes));
            kept.set("machine", sale.machine);
        } else if (sale.what == PendingKind::capsule) {
            const brn::Prize& prize = sale.prize;
            kept.set("prize", eng::stringf("%u|%u|%u|%u|%u|%u", static_cast<unsigned>(prize.kind),
                                           static_cast<unsigned>(prize.item), static_cast<unsigned>(prize.days),
                                           static_cast<unsigned>(prize.lo), static_cast<unsigned>(prize.hi),
                                           static_cast<unsigned>(prize.weight)));
            kept.set("machine", sale.machine);
        }
        kept.set("request", sale.request);
    }
    return account_comment + document.dump();
}

// The number that the request carries; none in a request kept before sales had numbers.
std::string sale_number(const std::string& request) {
    eng::json::Value body;
    if (!eng::json::parse(request, body)) return {};
    const eng::json::Value& number = body.get("sale");
    return number.is_string() ? number.as_string() : std::string();
}

// The grant a sell-back sells, as its request names it to the service; empty for one held from before.
std::string sold_grant(const std::string& request) {
    eng::json::Value body;
    if (!eng::json::parse(request, body)) return {};
    const eng::json::Value& first = body.get("grants").at(0);
    return first.is_string() ? first.as_string() : std::string();
}

// A capsule's prize as kind|item|days|lo|hi|weight; one kept before prizes were written, or not whole, is the weapon
// the turn grants, for its days.
brn::Prize read_prize(std::string_view text, uint16_t days) {
    const std::vector<std::string_view> fields = eng::split_trimmed(text, '|', false);
    const brn::Prize plain{.kind = brn::PrizeKind::weapon, .item = 0, .days = days, .lo = 0, .hi = 0, .weight = 1};
    if (fields.size() != 6) return plain;
    const auto field = [&](size_t at, uint64_t most) { return std::min<uint64_t>(parse_u64(fields[at]), most); };
    return {.kind = static_cast<brn::PrizeKind>(field(0, brn::prize_kind_count - 1)),
            .item = static_cast<uint16_t>(field(1, UINT16_MAX)),
            .days = static_cast<uint16_t>(field(2, UINT16_MAX)),
            .lo = static_cast<uint32_t>(field(3, UINT32_MAX)),
            .hi = static_cast<uint32_t>(field(4, UINT32_MAX)),
            .weight = static_cast<uint16_t>(field(5, UINT16_MAX))};
}

// A waiting turn's prizes, each kind|code|days|lo|hi|weight; empty when there are none or one is not whole, since a
// machine missing a prize would draw by other odds than the ones paid for.
std::vector<PendingSale::TurnPrize> read_turn_prizes(std::string_view text) {
    std::vector<PendingSale::TurnPrize> prizes;
    for (const std::string_view piece : eng::split_trimmed(text, ',', true)) {
        const std::vector<std::string_view> fields = eng::split_trimmed(piece, '|', false);
        if (fields.size() != 6 || !is_server_item_code(fields[1])) return {};
        const auto field = [&](size_t at, uint64_t most) { return std::min<uint64_t>(parse_u64(fields[at]), most); };
        prizes.push_back({.prize = {.kind = static_cast<brn::PrizeKind>(field(0, brn::prize_kind_count - 1)),
                                    .item = 0,
                                    .days = static_cast<uint16_t>(field(2, UINT16_MAX)),
                                    .lo = static_cast<uint32_t>(field(3, UINT32_MAX)),
                                    .hi = static_cast<uint32_t>(field(4, UINT32_MAX)),
                                    .weight = static_cast<uint16_t>(field(5, UINT16_MAX))},
                          .code = std::string(fields[1])});
    }
    return prizes;
}

// The file's last write in Unix seconds, by the clock the store counts with; `now` when it cannot be read.
uint64_t last_written(const std::filesystem::path& path, uint64_t now) {
    std::error_code error;
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, error);
    if (error) return now;
    const auto age =
        std::chrono::duration_cast<std::chrono::seconds>(std::filesystem::file_time_type::clock::now() - written)
            .count();
    if (age <= 0 || static_cast<uint64_t>(age) >= now) return now;
    return now - static_cast<uint64_t>(age);
}

// A sale that is not whole is dropped: without its request or its thing it could not be settled again. One kept
// before the time was written counts from the file's last write, when it was kept at the latest: so it is given up a
// week after that, and not a week after each start that reads it. One without a number is read as it is, and given
// up at once by the shop, which cannot ask for it again.
void read_pending(Account& account, const eng::ini::Document& document, const std::filesystem::path& path,
                  uint64_t now) {
    for (const eng::ini::Section* kept : document.sections_named("sale")) {
        const auto word = std::ranges::find(pending_words, kept->get("what"));
        PendingSale sale{.what = static_cast<PendingKind>(word - std::begin(pending_words)),
                         .buyer = parse_u64(kept->get("buyer")),
                         .request = kept->get_string("request"),
                         .code = kept->get_string("code"),
                         .kind = static_cast<uint8_t>(std::min<uint64_t>(parse_u64(kept->get("kind")), highest_kind)),
                         .item = static_cast<uint16_t>(std::min<uint64_t>(parse_u64(kept->get("item")), UINT16_MAX)),
                         .days = static_cast<uint16_t>(std::min<uint64_t>(parse_u64(kept->get("days")), UINT16_MAX)),
                         .kept_at = 0,
                         .number = {}};
        // A turn waiting for its answer grants what it draws from its prizes, and has no code before.
        if (sale.what == PendingKind::capsule && sale.code.empty()) sale.prizes = read_turn_prizes(kept->get("prizes"));
        if (word == std::end(pending_words) || sale.buyer == 0 || sale.request.empty() ||
            (sale.prizes.empty() && !is_server_item_code(sale.code))) {
            eng::log_print(eng::LogLevel::error, "Accounts: %llu.cfg holds a sale that is not whole; it is dropped",
                           static_cast<unsigned long long>(account.id));
            continue;
        }
        sale.number = sale_number(sale.request);
        if (sale.what == PendingKind::sell_back) sale.grant = sold_grant(sale.request);
        if (sale.what == PendingKind::capsule) {
            if (sale.prizes.empty()) sale.prize = read_prize(kept->get("prize"), sale.days);
            sale.machine = kept->get_string("machine");
        }
        if (kept->has("kept_at")) {
            sale.kept_at = parse_u64(kept->get("kept_at"));
        } else {
            sale.kept_at = last_written(path, now);
            // One without a number is given up with a line of its own.
            if (!sale.number.empty()) {
                eng::log_print(eng::LogLevel::warn,
                               "Accounts: %llu.cfg holds a sale of %s without the time it was kept; it counts from the "
                               "file's last write, %llu",
                               static_cast<unsigned long long>(account.id), sale.code.c_str(),
                               static_cast<unsigned long long>(sale.kept_at));
            }
        }
        account.pending.push_back(std::move(sale));
    }
}

// Records past their time are left out: no kept sale is asked for that long.
void read_granted(Account& account, std::string_view text, uint64_t now) {
    for (const std::string_view piece : eng::split_trimmed(text, ',', true)) {
        const std::vector<std::string_view> fields = eng::split_trimmed(piece, '|', true);
        if (fields.size() != 2) continue;
        const uint64_t at = parse_u64(fields[1]);
        if (at + kept_sale_seconds < now) continue;
        account.granted.push_back({.number = std::string(fields[0]), .at = at});
    }
}

// A grant is its code, until and kind, none of them empty. Past them only the form this server writes is taken: the
// paying sales and then "prize" or nothing, which keep their places since either may be empty. Any other piece, such
// as a hand-written fourth field, is dropped.
void read_custom(Account& account, std::string_view text) {
    for (const std::string_view piece : eng::split_trimmed(text, ',', true)) {
        const std::vector<std::string_view> given = eng::split_trimmed(piece, '|', true);
        if (given.size() < 3 || !is_server_item_code(given[0])) continue;
        const std::vector<std::string_view> fields = eng::split_trimmed(piece, '|', false);
        if (given.size() > 3 && (fields.size() != 5 || fields[1].empty() || fields[2].empty() ||
                                 !(fields[4].empty() || fields[4] == "prize"))) {
            continue;
        }
        CustomGrant grant{.code = std::string(given[0]),
                          .until = parse_u64(given[1]),
                          .kind = static_cast<uint8_t>(std::min<uint64_t>(parse_u64(given[2]), highest_kind))};
        if (given.size() > 3) {
            for (const std::string_view number : eng::split_trimmed(fields[3], '+', true))
                grant.paid_by.emplace_back(number);
        }
        grant.prize = given.size() > 3 && fields.size() > 4 && fields[4] == "prize";
        account.custom.push_back(std::move(grant));
    }
}

bool is_account_file_name(const std::filesystem::path& path) {
    if (path.extension() != ".cfg") return false;
    const std::string stem = eng::path_to_utf8(path.stem());
    return !stem.empty() && std::ranges::all_of(stem, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::filesystem::path AccountStore::account_path(uint64_t id) const {
    return folder_ / (std::to_string(id) + ".cfg");
}

std::function<std::optional<std::string>()> AccountStore::write_job(const std::filesystem::path& path, std::string text,
                                                                    std::shared_ptr<bool> set_aside_failed) {
    std::shared_ptr<SetAside> bad;
    if (const auto found = bad_files_.find(path); found != bad_files_.end()) {
        if (!found->second) found->second = std::make_shared<SetAside>();
        bad = found->second;
    }
    // The rename is the writer's, in its turn before the write: a rename on the tick would wait for the disk, and
    // one behind an earlier write of the file would set that write's good text aside. Of several writes handed over
    // while the file is bad, the first that renames it does; the rest find it done.
    return [path, text = std::move(text), bad = std::move(bad),
            set_aside_failed = std::move(set_aside_failed)]() mutable -> std::optional<std::string> {
        if (bad && !set_aside_once(*bad, path, "Accounts")) {
            *set_aside_failed = true;
            return std::nullopt;
        }
        return std::move(text);
    };
}

void AccountStore::note_set_aside(const std::filesystem::path& path) {
    const auto found = bad_files_.find(path);
    if (found == bad_files_.end() || !found->second || !found->second->done) return;
    eng::log_print(eng::LogLevel::info, "Accounts: %s is kept as %s.bad before it is written again",
                   eng::path_to_utf8(path).c_str(), eng::path_to_utf8(path.filename()).c_str());
    bad_files_.erase(found);
}

void AccountStore::note_write(const std::filesystem::path& path, bool written) {
    // A changed account is written again with every tick's save: its failures are told once, and its recovery.
    if (written) {
        if (failing_.erase(path) != 0) {
            eng::log_print(eng::LogLevel::info, "Accounts: %s is written again", eng::path_to_utf8(path).c_str());
        }
        return;
    }
    if (failing_.insert(path).second) {
        eng::log_print(eng::LogLevel::error,
                       "Accounts: %s could not be written (is the disk full?); what it lacks stays in force and is "
                       "written again with every save",
                       eng::path_to_utf8(path).c_str());
    }
}

void AccountStore::write_later(const Account& account, std::vector<Written> answers) {
    const uint64_t id = account.id;
    const std::filesystem::path path = account_path(id);
    names_[id] = account.code_name;
    ++in_flight_[id];
    auto set_aside_failed = std::make_shared<bool>(false);
    writer_.write_whole(path, write_job(path, account_text(account), set_aside_failed),
                        [this, id, path, set_aside_failed, answers = std::move(answers)](eng::WriteOutcome outcome) {
                            const bool written = outcome == eng::WriteOutcome::written;
                            if (--in_flight_[id] == 0) in_flight_.erase(id);
                            note_set_aside(path);
                            // A file that could not be set aside was not written over, and its rename failure is
                            // told.
                            if (!*set_aside_failed) note_write(path, written);
                            // Marked again, so that the next save tries again; what the account holds stays in force.
                            if (!written && find(id)) mark_changed(id);
                            for (const Written& answer : answers)
                                answer(outcome);
                        });
}

bool AccountStore::load(const std::filesystem::path& folder, const std::filesystem::path& staff_path) {
    folder_ = folder;
    staff_path_ = staff_path;
    bad_files_.clear();
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(folder_, ignored);
    }
    load_staff();
    load_names();
    return true;
}

void AccountStore::load_staff() {
    staff_.clear();
    staff_changed_ = false;
    if (staff_path_.empty()) return;
    eng::ini::Document document;
    const FileRead read = read_ini(staff_path_, document);
    if (read == FileRead::bad) bad_files_[staff_path_];
    if (read != FileRead::read) return;
    for (const eng::ini::Section* section : document.sections_named("staff")) {
        const uint64_t account = parse_u64(section->get("account"));
        const uint8_t role = role_of_word(section->get("role"));
        if (account != 0 && role != 0) staff_[account] = {.role = role, .code_name = section->get_string("code_name")};
    }
}

void AccountStore::load_names() {
    names_.clear();
    with_pending_.clear();
    if (folder_.empty()) return;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder_, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::filesystem::path& path = entry->path();
        if (!is_account_file_name(path.filename())) continue;
        eng::ini::Document document;
        if (read_ini(path, document, parse_u64(eng::path_to_utf8(path.stem()))) != FileRead::read) {
            bad_files_[path];
            continue;
        }
        const uint64_t id = parse_u64(eng::path_to_utf8(path.stem()));
        names_[id] = document.default_section().get_string("code_name");
        if (!document.sections_named("sale").empty()) with_pending_.push_back(id);
    }
    if (error) {
        eng::log_print(eng::LogLevel::error, "Accounts: the folder %s could not be read whole (%s)",
                       eng::path_to_utf8(folder_).c_str(), error.message().c_str());
    }
}

namespace {

// Reads this server's own data of one account into it; touches nothing but the file and the log, so that the writer's
// thread may run it.
FileRead read_account(const std::filesystem::path& path, Account& account, uint64_t now) {
    eng::ini::Document document;
    const FileRead read = read_ini(path, document, account.id);
    if (read != FileRead::read) return read;
    const eng::ini::Section& section = document.default_section();
    account.muted_until = parse_u64(section.get("muted_until"));
    account.global_muted_until = parse_u64(section.get("global_muted_until"));
    const std::string_view banned = section.get("banned_until");
    account.banned_until = banned == forever ? banned_for_good : parse_u64(banned);
    account.ban_reason = section.get_string("ban_reason");
    read_custom(account, section.get("custom"));
    const std::vector<std::string_view> overrides = eng::split_trimmed(section.get("overrides"), ',', false);
    for (size_t slot = 0; slot < overrides.size() && slot < account.overrides.size(); ++slot)
        account.overrides[slot] = std::string(overrides[slot]);
    account.force_override = section.get_string("force");
    for (const std::string_view part : eng::split_trimmed(section.get("parts"), ',', true))
        account.parts.emplace_back(part);
    read_granted(account, section.get("granted"), now);
    read_pending(account, document, path, now);
    return read;
}

}  // namespace

void AccountStore::read_account_file(Account& account) {
    if (folder_.empty()) return;
    const std::filesystem::path path = account_path(account.id);
    if (read_account(path, account, unix_now_ ? unix_now_() : 0) == FileRead::bad) bad_files_[path];
}

void AccountStore::find_or_load_later(std::string_view name_or_id, std::function<void(Account*)> then) {
    const std::string_view text = eng::trim_view(name_or_id);
    Account* loaded = text.starts_with("#") ? find(parse_u64(text.substr(1))) : find_by_name(text);
    const uint64_t id = loaded ? 0 : known_id(text);
    // Nothing to read: loaded, or without a file here.
    if (loaded || id == 0 || folder_.empty()) return then(loaded);
    load_later(id, std::move(then));
}

void AccountStore::load_later(uint64_t id, std::function<void(Account*)> then) {
    std::vector<std::function<void(Account*)>>& waiting = loading_[id];
    waiting.push_back(std::move(then));
    if (waiting.size() > 1) return;
    // Read behind every write of the file handed over so far, so that it holds what they wrote.
    auto read = std::make_shared<Account>();
    read->id = id;
    read->code_name = names_[id];
    auto outcome = std::make_shared<FileRead>(FileRead::missing);
    writer_.post(
        [read, outcome, path = account_path(id), now = unix_now_ ? unix_now_() : 0] {
            *outcome = read_account(path, *read, now);
            return true;
        },
        [this, id, read, outcome](bool) {
            std::vector<std::function<void(Account*)>> answers = std::move(loading_[id]);
            loading_.erase(id);
            // One that came meanwhile (his player joined, or a change loaded him) is as his file is, and more.
            Account* account = find(id);
            if (!account) {
                if (*outcome == FileRead::bad) bad_files_[account_path(id)];
                read->server_role = server_role_of(id);
                account = (accounts_[id] = std::make_unique<Account>(std::move(*read))).get();
            }
            for (auto& answer : answers)
                answer(account);
        });
}

std::string AccountStore::staff_text() const {
    eng::ini::Document document;
    for (const auto& [id, entry] : staff_) {
        eng::ini::Section& section = document.add_section("staff");
        section.set("account", std::to_string(id));
        section.set("code_name", entry.code_name);
        section.set("role", role_word(entry.role));
    }
    return staff_comment + document.dump();
}

void AccountStore::write_staff_later(std::vector<std::function<void(bool saved)>> answers) {
    const auto answer_all = [](std::vector<std::function<void(bool saved)>>& waiting, bool saved) {
        for (auto& answer : waiting)
            answer(saved);
    };
    staff_changed_ = false;
    std::vector<std::function<void()>> told = std::exchange(staff_told_, {});
    if (staff_path_.empty()) {
        for (auto& tell : told)
            tell();
        return answer_all(answers, true);
    }
    ++staff_writes_;
    auto set_aside_failed = std::make_shared<bool>(false);
    writer_.write_whole(staff_path_, write_job(staff_path_, staff_text(), set_aside_failed),
                        [this, set_aside_failed, answers = std::move(answers), told = std::move(told),
                         answer_all](eng::WriteOutcome outcome) mutable {
                            const bool written = outcome == eng::WriteOutcome::written;
                            --staff_writes_;
                            note_set_aside(staff_path_);
                            if (!*set_aside_failed) note_write(staff_path_, written);
                            if (written) {
                                // The last write handed over, with no change since, holds the list as it is now.
                                if (!staff_changed_ && staff_writes_ == 0) {
                                    told.insert(told.end(), std::make_move_iterator(staff_told_.begin()),
                                                std::make_move_iterator(staff_told_.end()));
                                    staff_told_.clear();
                                }
                                for (auto& tell : told)
                                    tell();
                            } else {
                                // Marked again, so that the next save tries again; the roles hold meanwhile, and those
                                // to be told wait for the write that holds them.
                                staff_changed_ = true;
                                staff_told_.insert(staff_told_.end(), std::make_move_iterator(told.begin()),
                                                   std::make_move_iterator(told.end()));
                            }
                            answer_all(answers, written);
                        });
}

void AccountStore::save_changed() {
    std::vector<Waiting> waiting = std::exchange(waiting_, {});
    // One write of a file at a time: an account whose last write is still out is written once its outcome is in, so
    // that what that outcome undoes (a sale that could not be kept) is never carried to disk by a newer write.
    std::vector<uint64_t> later;
    for (const uint64_t id : std::exchange(changed_, {})) {
        const Account* account = find(id);
        if (!account || folder_.empty()) continue;
        if (writing(id)) {
            later.push_back(id);
            continue;
        }
        std::vector<Written> answers;
        for (Waiting& wait : waiting) {
            if (wait.id == id && wait.answer) answers.push_back(std::exchange(wait.answer, nullptr));
        }
        write_later(*account, std::move(answers));
    }
    for (const uint64_t id : later)
        mark_changed(id);
    if (staff_changed_) write_staff_later(std::exchange(staff_waiting_, {}));
    // The rest wait on nothing that is still to be written, but for a write still out, whose outcome they wait for.
    for (Waiting& wait : waiting) {
        if (!wait.answer) continue;
        if (writing(wait.id) || is_changed(wait.id)) {
            waiting_.push_back(std::move(wait));
            continue;
        }
        wait.answer(eng::WriteOutcome::written);
    }
}

void AccountStore::when_saved(uint64_t id, std::function<void(bool saved)> answer) {
    when_written(
        id, [answer = std::move(answer)](eng::WriteOutcome outcome) { answer(outcome == eng::WriteOutcome::written); });
}

void AccountStore::when_written(uint64_t id, Written answer) {
    waiting_.push_back({.id = id, .answer = std::move(answer)});
}

void AccountStore::unload(uint64_t id) {
    kept_loaded_.erase(id);
    const Account* account = find(id);
    // One that keeps a sale waiting on the service's answer stays, so that the retry and the answer find it.
    if (!account || writing(id) || !account->pending.empty()) return;
    if (is_changed(id)) {
        // The tick's save hands the file over; the housekeeping lets the account go once it is written.
        if (!folder_.empty()) return;
        std::erase(changed_, id);
    }
    accounts_.erase(id);
}

void AccountStore::unload_unused(const std::function<bool(const Account&)>& in_use) {
    std::vector<uint64_t> unused;
    for (const auto& [id, account] : accounts_) {
        if (!in_use(*account) && !kept_loaded_.contains(id)) unused.push_back(id);
    }
    // Collected first: unloading changes the table that is being walked.
    for (const uint64_t id : unused)
        unload(id);
}

void AccountStore::change(uint64_t id, const std::function<void(Account&)>& change) {
    Account* account = find(id);
    if (!account) return change_file(id, change);
    change(*account);
    recount_pack_grants(*account);
    account->apply_overrides(unix_now_());
    mark_changed(id);
}

void AccountStore::change_file(uint64_t id, const std::function<void(Account&)>& change) {
    auto account = std::make_unique<Account>();
    account->id = id;
    const auto name = names_.find(id);
    if (name != names_.end()) account->code_name = name->second;
    // The callers load a soldier who has a file here on the writer's thread first (find_or_load_later), so what comes
    // here has none: the tick does not look at the disk to learn that.
    if (has_file(id)) read_account_file(*account);
    change(*account);
    // Kept loaded and marked: the tick's save hands its file to the writer, those told of the change wait for that
    // write, and the housekeeping lets the account go once it is written.
    account->server_role = server_role_of(id);
    accounts_[id] = std::move(account);
    mark_changed(id);
}

}  // namespace brns
