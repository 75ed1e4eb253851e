// The accounts this server has loaded, its staff list and the names of every account with a file here. Two kinds of
// INI file belong to it: `<id>.cfg` in the accounts folder (this server's own data of one account) and the staff file.
// The player reports, in `reports.cfg` of the same folder, are the moderation's (Server/Moderation/ReportBook).
//
// A changed account's file is written at the end of the tick that changed it, and an answer that tells of the change
// waits for that write, so that what a player is told is done is on disk first (Members::keep_told_changes). The tick
// only takes the file's text and the file writer's thread writes it: the answer then goes out with a later tick, once
// the write has finished.
//
// A file that exists but cannot be read is never written over as it stands: it is renamed with ".bad" added first
// (the staff file as it is read, an account's file on the writer's thread by the first write that reaches it), and
// when that fails the write counts as failed. An account whose write failed stays marked until a write succeeds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Json.h"
#include "Server/Accounts/Account.h"
#include "Server/Base/FileWriter.h"
#include "Server/Base/KeptAside.h"

namespace brns {

struct StaffEntry {
    uint8_t role = 0;  // 1 Moderator, 2 Game Master, 3 Server Admin
    std::string code_name;
};

// FNV-1a over the id's eight bytes, low byte first.
struct AccountIdHash {
    size_t operator()(uint64_t id) const;
};

class AccountStore {
public:
    // Unix seconds, for the timed grants. The changed accounts' files are written on the writer's thread.
    AccountStore(std::function<uint64_t()> unix_now, FileWriter& writer);

    Account* find(uint64_t id);
    Account* find_by_name(std::string_view name);
    // A code name or "#" and a decimal id, without waiting for the disk: a loaded account, or none that this server
    // has a file of, is handed to `then` at once; any other's file is read on the writer's thread, in turn with its
    // writes, and `then` runs on the tick once it is, with the account loaded (as it was read, or as it came
    // meanwhile).
    void find_or_load_later(std::string_view name_or_id, std::function<void(Account*)> then);
    // Its file is being read for find_or_load_later.
    bool loading(uint64_t id) const { return loading_.contains(id); }
    uint8_t server_role_of(uint64_t id) const;

    // Finds or makes the account of the profile's "id" and merges what the account service owns into it; what only
    // this server knows stays as it was. Null for a profile without an id.
    Account* apply_profile(const eng::json::Value& profile);
    // The same without waiting for the disk: the profile of a soldier who is not loaded and has a file here is merged
    // once that file is read on the writer's thread, in turn with its writes, and `then` runs on the tick with the
    // account; any other is merged and handed to `then` at once, unless his file is being read, when it waits its
    // turn. A soldier loaded meanwhile is merged as he is, not as his file was. Without an accounts folder there is
    // no file to read.
    void apply_profile_later(eng::json::Value profile, std::function<void(Account*)> then);

    void mark_changed(uint64_t id);
    bool is_changed(uint64_t id) const;
    // Its file is with the writer, whose outcome is not delivered yet.
    bool writing(uint64_t id) const { return in_flight_.contains(id); }
    // Changes this server's own data of an account: a loaded one in memory (its pack things then counted again), also
    // one that is not loaded, which is loaded as its file holds it and kept so until its write is delivered. The
    // account is marked, so that its file goes to the writer with the tick's save and `when_saved` waits for that
    // write.
    void change(uint64_t id, const std::function<void(Account&)>& change);
    // The list goes to the writer with the tick's save, and the answer waits for that write.
    void set_staff_role(uint64_t id, uint8_t role, std::string_view code_name,
                        std::function<void(bool saved)> answer = nullptr);
    // Runs `told` once a write of the staff file holds the list as it is now; a failed write keeps it for the next.
    void when_staff_saved(std::function<void()> told);

    // At start; always true.
    bool load(const std::filesystem::path& folder, const std::filesystem::path& staff_path);
    void read_account_file(Account& account);
    // Hands the changed files to the writer, and answers everyone waiting on a save that waits on no write; those
    // waiting on an account whose file it hands over are answered when that write is delivered. Without an accounts
    // folder no account file is written, and the changes hold in memory alone.
    void save_changed();
    // For an answer that tells a player a change of the account is done: called, with whether the file now holds the
    // change, once the write that the next save_changed hands over is delivered (by that save, when it needs none).
    void when_saved(uint64_t id, std::function<void(bool saved)> answer);
    // The same, with how the write ended (`written` also when none was needed). For an answer asked for with the
    // change, before the tick's save, `not_written` means that the file holds nothing of the change: the store hands
    // over one write of a file at a time, so the write that answers is the first to carry it, and what it left is
    // the file of a write handed over before the change.
    using Written = std::function<void(eng::WriteOutcome outcome)>;
    void when_written(uint64_t id, Written answer);
    // A changed account and one whose file the writer still holds stay loaded, for `unload_unused` after the writes
    // are delivered, and so does one that keeps a sale waiting on the account service's answer.
    // It also ends a `keep_loaded`: the soldier has joined and left again.
    void unload(uint64_t id);
    // Unloads, as `unload` does, every account that `in_use` does not claim and that is not kept loaded: those that a
    // sale reached after their player had left, or kept after a failed write.
    void unload_unused(const std::function<bool(const Account&)>& in_use);
    // An account loaded for staff work on a soldier who is not here stays loaded until he has joined and left again
    // (`unload`) or the server stops.
    void keep_loaded(uint64_t id) { kept_loaded_.insert(id); }

    // The account that registered this server; 0 until the heartbeat answer names it.
    uint64_t owner() const { return owner_; }
    void set_owner(uint64_t owner) { owner_ = owner; }

    size_t size() const { return accounts_.size(); }
    std::vector<Account*> loaded() const;
    const std::map<uint64_t, StaffEntry>& staff() const { return staff_; }
    const std::map<uint64_t, std::string>& names() const { return names_; }
    // The accounts whose files held sales waiting on the service's answer when they were loaded at start.
    const std::vector<uint64_t>& with_pending_sales() const { return with_pending_; }

private:
    std::filesystem::path account_path(uint64_t id) const;
    // The id of the account with a file here that the code name or "#id" names; 0 for none.
    uint64_t known_id(std::string_view name_or_id) const;
    // The writer's work for one write of the file: the rename of a bad file first, when still to be done, then the
    // write. `set_aside_failed` tells the tick that the rename failed and nothing was written.
    std::function<std::optional<std::string>()> write_job(const std::filesystem::path& path, std::string text,
                                                          std::shared_ptr<bool> set_aside_failed);
    // Once the writer has set a bad file aside: logs it, and the file counts as bad no more.
    void note_set_aside(const std::filesystem::path& path);
    // Logs a write that failed once, and the first that succeeded after it.
    void note_write(const std::filesystem::path& path, bool written);
    std::string staff_text() const;
    // Hands the staff file to the writer, with the answers waiting on it.
    void write_staff_later(std::vector<std::function<void(bool saved)>> answers);
    // Hands the account's file to the writer, with the answers waiting on it.
    void write_later(const Account& account, std::vector<Written> answers);

    void load_staff();
    void load_names();
    void add_pack_grants(Account& account) const;
    // After a change of the grants of a loaded account: its pack things as they stand now.
    void recount_pack_grants(Account& account) const;
    // Changes an account that is not loaded, as its file holds it, and keeps it loaded and marked; see change.
    void change_file(uint64_t id, const std::function<void(Account&)>& change);
    // This server holds a readable file of the account: one its start found, or one it has written since.
    bool has_file(uint64_t id) const { return names_.contains(id); }
    // Reads the account's file on the writer's thread behind every write of it handed over so far, and hands the
    // account to `then` on the tick once it is loaded: as it was read, or as it came meanwhile.
    void load_later(uint64_t id, std::function<void(Account*)> then);
    Account* merge_profile(const eng::json::Value& profile, bool read_file);

    std::function<uint64_t()> unix_now_;
    std::filesystem::path folder_;
    std::filesystem::path staff_path_;
    std::unordered_map<uint64_t, std::unique_ptr<Account>, AccountIdHash> accounts_;
    std::map<uint64_t, std::string> names_;
    std::vector<uint64_t> with_pending_;
    std::vector<uint64_t> changed_;
    std::set<uint64_t> kept_loaded_;  // loaded for staff work
    std::map<uint64_t, StaffEntry> staff_;
    uint64_t owner_ = 0;
    bool staff_changed_ = false;
    std::vector<std::function<void(bool saved)>> staff_waiting_;  // for the staff file's next write
    std::vector<std::function<void()>> staff_told_;               // for the first write that holds the list
    size_t staff_writes_ = 0;                                     // with the writer
    // Unreadable, not yet renamed; the state is made when a write of the file is first handed to the writer.
    std::map<std::filesystem::path, std::shared_ptr<SetAside>> bad_files_;
    std::set<std::filesystem::path> failing_;  // whose last write failed
    struct Waiting {
        uint64_t id = 0;
        Written answer;
    };
    std::vector<Waiting> waiting_;
    FileWriter& writer_;
    std::map<uint64_t, size_t> in_flight_;  // accounts whose writes the writer holds, and how many
    std::map<uint64_t, std::vector<std::function<void(Account*)>>> loading_;  // files being read, and who waits
};

// Trims blanks, then reads the leading digits: "12ab" gives 12; 0 without digits or past the largest value.
uint64_t parse_u64(std::string_view text);
bool is_server_item_code(std::string_view text);

}  // namespace brns
