// What the local account service keeps of one account, read from its database while it runs, as a test looks at what
// was saved.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "Engine/Core/Files.h"
#include "Engine/Core/Json.h"

namespace test {

// The account's document; an empty value, and a failure of the test, when the database does not hold it.
inline eng::json::Value kept_account_doc(const std::filesystem::path& state_file, uint64_t id) {
    const std::string file = eng::path_to_utf8(state_file);
    sqlite3* db = nullptr;
    eng::json::Value doc;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT doc FROM accounts WHERE id = ?", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_int64(query, 1, static_cast<sqlite3_int64>(id));
            if (sqlite3_step(query) == SQLITE_ROW) {
                EXPECT_TRUE(eng::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), doc));
            }
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    EXPECT_TRUE(doc.is_object()) << "account " << id << " is not kept in " << file;
    return doc;
}

}  // namespace test
