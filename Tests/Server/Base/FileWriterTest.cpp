// The writer does writes and deletes of one file in the order they were asked for, and answers in that order.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Files.h"
#include "Server/Base/FileWriter.h"
#include "Tests/Support/TempFolder.h"

namespace brns {
namespace {

TEST(FileWriter, WritesAndDeletesOfOneFileLandInTheOrderAskedFor) {
    struct Case {
        const char* name;
        std::vector<const char*> steps;  // a text to write, or nullptr for a delete
        std::optional<std::string> left;
    };
    const Case cases[] = {
        {"a write after a delete stays", {"first", nullptr, "last"}, "last"},
        {"a delete after writes removes", {"first", "last", nullptr}, std::nullopt},
        {"many of each", {"a", nullptr, "b", "c", nullptr, nullptr, "d"}, "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempFolder folder;
        const std::filesystem::path file = folder / "1.cfg";
        std::vector<size_t> answered;
        {
            FileWriter writer;
            for (size_t i = 0; i < c.steps.size(); ++i) {
                const auto answer = [&answered, i](bool done) {
                    EXPECT_TRUE(done);
                    answered.push_back(i);
                };
                if (c.steps[i]) {
                    writer.write(file, c.steps[i], answer);
                } else {
                    writer.remove(file, answer);
                }
            }
            writer.finish();
            EXPECT_EQ(writer.pending(), 0u);
        }
        EXPECT_EQ(eng::read_text_file(file), c.left);
        ASSERT_EQ(answered.size(), c.steps.size());
        for (size_t i = 0; i < answered.size(); ++i)
            EXPECT_EQ(answered[i], i);
    }
}

}  // namespace
}  // namespace brns
