// The service's state: one SQLite file, reached through statements that bind their values, never through text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace brn::localplas {

class Statement {
public:
    // A failure to prepare, step or run also sets `*failed`, when it is given.
    Statement(sqlite3* db, std::string_view sql, bool* failed = nullptr);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Each binds the next "?" in order.
    Statement& bind(std::int64_t value);
    Statement& bind(std::string_view text);
    Statement& bind_uint(std::uint64_t value) { return bind(static_cast<std::int64_t>(value)); }

    // True while a row is there to read; false at the end and on failure.
    bool step();
    // Runs a statement that gives no rows; false on failure.
    bool run();

    std::int64_t integer(int column) const;
    std::uint64_t uinteger(int column) const { return static_cast<std::uint64_t>(integer(column)); }
    std::string text(int column) const;

private:
    void fail();

    sqlite3_stmt* statement_ = nullptr;
    int next_ = 1;
    bool failed_ = false;
    bool* failures_ = nullptr;
};

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The database and the files SQLite keeps beside it are this user's alone. `error` gets SQLite's own words.
    bool open(const std::filesystem::path& file, std::string& error);
    bool exec(std::string_view sql);
    // What SQLite said of the last statement run by `exec` that failed.
    const std::string& last_error() const { return last_error_; }
    Statement prepare(std::string_view sql) { return Statement(db_, sql, &failed_); }
    std::int64_t last_id() const;
    // Rows that the last statement changed.
    int changes() const;

    bool begin();
    bool commit();
    void rollback();
    // Whether a statement has failed since the last begin(): such a transaction must not be committed, since
    // what it meant to keep is not all there.
    bool failed() const { return failed_; }

    std::optional<std::string> setting(std::string_view key);
    bool set_setting(std::string_view key, std::string_view value);
    // Overwrites the old value where it lay in the file, for a value that must not outlive its removal.
    bool erase_setting(std::string_view key);

private:
    sqlite3* db_ = nullptr;
    bool failed_ = false;
    std::string last_error_;
};

}  // namespace brn::localplas
