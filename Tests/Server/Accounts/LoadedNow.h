// An account looked up as the server looks one up, with its file read and the answer delivered before it returns.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "Server/Accounts/AccountStore.h"
#include "Server/Base/FileWriter.h"

namespace test {

inline brns::Account* find_or_load_now(brns::AccountStore& accounts, brns::FileWriter& writer,
                                       std::string_view name_or_id) {
    brns::Account* found = nullptr;
    bool answered = false;
    accounts.find_or_load_later(name_or_id, [&](brns::Account* account) {
        found = account;
        answered = true;
    });
    writer.finish();
    EXPECT_TRUE(answered) << name_or_id;
    return found;
}

}  // namespace test
