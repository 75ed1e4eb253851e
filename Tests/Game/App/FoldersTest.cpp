// Finding Quorvale's data and the program's own pictures near the program.
#include <gtest/gtest.h>

#include <fstream>

#include "Engine/Core/Files.h"
#include "Game/App/Folders.h"
#include "Game/Settings/Settings.h"
#include "Tests/Support/TempFolder.h"

namespace brn {
namespace {

namespace fs = std::filesystem;

// Builds small folder trees in a temporary folder and checks which of them the program takes for
// its data and its content. A data folder here is one that holds both "area" and "lobby", which
// client_at makes. GoogleTest creates a new fixture for each test, so trees are not shared between
// tests. Within a test the steps build on one another: a folder is added or removed, and the same
// search must then give another answer.
class Folders : public testing::Test {
protected:
    fs::path client_at(const fs::path& relative) const {
        fs::create_directories(root / relative / "area");
        fs::create_directories(root / relative / "lobby");
        return root / relative;
    }

    test::TempFolder root;
};

TEST_F(Folders, TheDataIsTheFolderItsDataOrItsClientsData) {
    const struct {
        const char* made;
        const char* asked;
        const char* found;  // empty for none
    } cases[] = {
        {"a", "a", "a"},
        {"b/data", "b", "b/data"},
        {"c/Client/data", "c", "c/Client/data"},
        {"d/Client/data/x", "d", ""},
        {"e/lobby", "e", ""},  // a folder holding only one of the two archives' folders
    };
    // The cases share one root, but each keeps to its own top folder, a to e. For c, client_at
    // fills c/Client/data, and asking for c must lead there; d has a Client/data too, but without
    // the two folders, so nothing is found.
    for (const auto& [made, asked, found] : cases) {
        fs::create_directories(root / made);
        if (*found) client_at(found);
        const std::optional<fs::path> result = data_folder_in(root / asked);
        // No result is turned into an empty path, which is what an empty `found` expects.
        EXPECT_EQ(result.value_or(""), *found ? root / found : fs::path()) << asked;
    }
}

// What the player is told of a folder named with --data that is none.
TEST_F(Folders, AFolderThatIsNoDataFolderSaysWhy) {
    fs::create_directories(root / "only-area" / "area");
    fs::create_directories(root / "only-lobby" / "lobby");
    fs::create_directories(root / "empty");
    // The unnamed stream closes at the end of the statement, so the file is on disk before the
    // checks.
    std::ofstream(root / "a-file") << "x";
    const struct {
        const char* folder;
        const char* reason;
    } cases[] = {
        {"gone", "it does not exist"},
        {"a-file", "it is a file, not a folder"},
        {"empty", "it holds no \"area\" and \"lobby\" folders"},
        {"only-area", "it holds no \"lobby\" folder"},
        {"only-lobby", "it holds no \"area\" folder"},
    };
    for (const auto& [folder, reason] : cases)
        EXPECT_EQ(why_no_data_folder(root / folder), reason) << folder;
}

TEST_F(Folders, TheSettingsFolderFirstThenNearTheProgram) {
    const fs::path program = root / "Games" / "Brannoch";
    fs::create_directories(program);
    Settings settings;
    EXPECT_EQ(find_data_folder(settings, program), fs::path()) << "nothing anywhere";

    const fs::path beside = client_at("Games/data");
    const fs::path installed = client_at("Quorvale/QVClient/Client/data");
    EXPECT_EQ(find_data_folder(settings, program), beside) << "the folder above, and its data";
    // The setting names the client's folder, not its data: the search must still go down to
    // Client/data, and must now prefer it to the nearer Games/data.
    settings.data = eng::path_to_utf8(root / "Quorvale" / "QVClient");
    EXPECT_EQ(find_data_folder(settings, program), installed);

    settings.data = eng::path_to_utf8(root / "Gone");
    EXPECT_EQ(find_data_folder(settings, program), beside) << "a stale setting is searched past";
    fs::remove_all(beside);
    // Games/bin is not created, so the search has to work from the path alone. Two above it is
    // root, where Quorvale/QVClient leads to the installed data.
    EXPECT_EQ(find_data_folder(settings, root / "Games" / "bin"), installed) << "two above, then Quorvale/QVClient";
}

TEST_F(Folders, TheContentFolderIsTheFirstWithFidelityPictures) {
    const fs::path program = root / "bin";
    fs::create_directories(program / "Content");
    // No Content folder has a "fidelity" entry yet, so the program's own is the answer even
    // without one.
    EXPECT_EQ(find_content_folder(program), program / "Content");
    fs::create_directories(root / "Client" / "Content");
    std::ofstream(root / "Client" / "Content" / "fidelity") << "any kind of entry";
    EXPECT_EQ(find_content_folder(program), root / "Client" / "Content");
    // Now both folders qualify, and the one beside the program wins.
    fs::create_directories(program / "Content" / "fidelity");
    EXPECT_EQ(find_content_folder(program), program / "Content");
}

}  // namespace
}  // namespace brn
