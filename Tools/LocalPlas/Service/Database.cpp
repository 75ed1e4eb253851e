#include "Tools/LocalPlas/Service/Database.h"

#include <sqlite3.h>

#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"

namespace brn::localplas {

Statement::Statement(sqlite3* db, std::string_view sql, bool* failed) : failures_(failed) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK) {
        eng::log_print(eng::LogLevel::error, "LocalPlas: %s in: %.*s", sqlite3_errmsg(db), static_cast<int>(sql.size()),
                       sql.data());
        fail();
    }
}

void Statement::fail() {
    failed_ = true;
    if (failures_) *failures_ = true;
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

Statement& Statement::bind(std::int64_t value) {
    if (!failed_) sqlite3_bind_int64(statement_, next_, value);
    ++next_;
    return *this;
}

Statement& Statement::bind(std::string_view text) {
    if (!failed_) sqlite3_bind_text(statement_, next_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    ++next_;
    return *this;
}

bool Statement::step() {
    if (failed_) return false;
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) {
        eng::log_print(eng::LogLevel::error, "LocalPlas: %s", sqlite3_errmsg(sqlite3_db_handle(statement_)));
        fail();
    }
    return false;
}

bool Statement::run() {
    if (failed_) return false;
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_DONE || result == SQLITE_ROW) return true;
    eng::log_print(eng::LogLevel::error, "LocalPlas: %s", sqlite3_errmsg(sqlite3_db_handle(statement_)));
    fail();
    return false;
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string Statement::text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                 : std::string();
}

Database::~Database() {
    sqlite3_close(db_);
}

namespace {

// Before SQLite opens them: on POSIX it gives a -wal and -shm file that it makes the database's own mode, but on
// Windows the list that the folder hands down, which may let every user read them. So all three are made here when
// they are not there, empty as SQLite leaves them after a clean close, and those that an older start left open to
// others are narrowed.
bool keep_to_owner(const std::filesystem::path& file, std::string& error) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path path = file;
        path += suffix;
        if (!eng::keep_private(path)) {
            error = "the database file " + eng::path_to_utf8(path) + " cannot be kept to its owner";
            return false;
        }
    }
    return true;
}

}  // namespace

bool Database::open(const std::filesystem::path& file, std::string& error) {
    if (!keep_to_owner(file, error)) return false;
    if (sqlite3_open(eng::path_to_utf8(file).c_str(), &db_) != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_busy_timeout(db_, 5000);
    // A damaged or foreign file is found at the first statement. An answer goes out only once the database holds it,
    // through a power loss too.
    if (!exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;")) {
        error = "the database " + eng::path_to_utf8(file) + " cannot be used: " + last_error_;
        return false;
    }
    return true;
}

bool Database::exec(std::string_view sql) {
    char* message = nullptr;
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    last_error_ = message ? message : sqlite3_errmsg(db_);
    eng::log_print(eng::LogLevel::error, "LocalPlas: %s", last_error_.c_str());
    sqlite3_free(message);
    failed_ = true;
    return false;
}

std::int64_t Database::last_id() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::changes() const {
    return sqlite3_changes(db_);
}

bool Database::begin() {
    failed_ = false;
    return exec("BEGIN IMMEDIATE");
}

bool Database::commit() {
    return exec("COMMIT");
}

void Database::rollback() {
    exec("ROLLBACK");
}

std::optional<std::string> Database::setting(std::string_view key) {
    Statement query = prepare("SELECT value FROM settings WHERE key = ?");
    query.bind(key);
    if (!query.step()) return std::nullopt;
    return query.text(0);
}

bool Database::set_setting(std::string_view key, std::string_view value) {
    return prepare(
               "INSERT INTO settings (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value")
        .bind(key)
        .bind(value)
        .run();
}

// With secure_delete the freed bytes are zeroed, and truncating the log drops the older copies of the page.
bool Database::erase_setting(std::string_view key) {
    if (!exec("PRAGMA secure_delete = ON")) return false;
    const bool erased = prepare("DELETE FROM settings WHERE key = ?").bind(key).run();
    exec("PRAGMA secure_delete = OFF");
    return erased && exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

}  // namespace brn::localplas
