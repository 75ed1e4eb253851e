// The cache of downloaded packs keeps within its limit by letting the longest unused go, never those of this join.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "Game/Session/PackCache.h"
#include "Tests/Support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t mib = 1 << 20;

TEST(SessionPackCache, PrunesTheLongestUnusedPacksButKeepsThisJoins) {
    const test::TempFolder folder;
    const brn::PackCache cache{.content_folder = folder.path(), .cache_limit = 50 * mib};
    // Eight packs of 10 MiB, the first used longest ago. The file's length is all that the cache counts.
    std::vector<brn::PackEntry> packs;
    const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (int n = 0; n < 8; ++n) {
        brn::PackEntry& pack = packs.emplace_back(brn::PackEntry{
            .id = "p" + std::to_string(n), .sha256 = std::string(63, 'a') + char('0' + n), .size = 10 * mib});
        std::ofstream(cache.path_of(pack), std::ios::binary).put('x');
        fs::resize_file(cache.path_of(pack), pack.size);
        fs::last_write_time(cache.path_of(pack), long_ago + std::chrono::minutes(n));
    }
    const fs::path unfinished = folder.path() / (std::string(64, 'b') + ".part");
    std::ofstream(unfinished).put('x');
    const fs::path not_a_pack = folder.path() / "notes.txt";
    std::ofstream(not_a_pack).put('x');

    // The join uses the oldest two.
    const std::vector<brn::PackEntry> in_use{packs[1], packs[0]};
    cache.prune_pack_cache(in_use);

    std::vector<bool> kept;
    for (const brn::PackEntry& pack : packs) {
        kept.push_back(fs::exists(cache.path_of(pack)));
    }
    EXPECT_EQ(kept, (std::vector<bool>{true, true, false, false, false, true, true, true}));
    EXPECT_FALSE(fs::exists(unfinished));
    EXPECT_TRUE(fs::exists(not_a_pack));

    // Within the limit nothing more goes.
    cache.prune_pack_cache({});
    EXPECT_TRUE(fs::exists(cache.path_of(packs[0])));
}

}  // namespace
