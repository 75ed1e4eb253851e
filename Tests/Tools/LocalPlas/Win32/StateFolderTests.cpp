// The state folder as Windows sees it: every file of the state is listed for its owner alone, whatever the folder
// hands down and whatever an older build left.
#include <windows.h>

#include <aclapi.h>
#include <gtest/gtest.h>
#include <sddl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Platform/Process.h"
#include "Tests/Support/TempFolder.h"
#include "Tests/Support/WaitUntil.h"
#include "Tests/Tools/LocalPlas/RunningService.h"

namespace {

// The user this test runs as.
std::vector<std::uint8_t> own_user() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<std::uint8_t> user(size);
    const bool read = size != 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size);
    CloseHandle(token);
    return read ? user : std::vector<std::uint8_t>();
}

// What is wrong with the file's list, for a file that must be its owner's alone; empty when nothing is. The system
// itself may be let in too: Wine shows the list that it makes of a file's Unix mode, which names it.
std::string fault_of_list(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> user = own_user();
    if (user.empty()) return "the test's own user cannot be read";
    PSID owner = reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid;
    PSID system = nullptr;
    if (!ConvertStringSidToSidW(L"SY", &system)) return "the system's identity cannot be made";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    PACL list = nullptr;
    const DWORD read = GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                             &list, nullptr, &descriptor);
    if (read != ERROR_SUCCESS) {
        LocalFree(system);
        return eng::stringf("its list cannot be read (error %lu)", read);
    }
    LPWSTR text = nullptr;
    ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text,
                                                         nullptr);
    const std::string shown = text ? eng::wide_to_utf8(text) : "?";
    LocalFree(text);

    std::string fault;
    bool owner_in = false;
    if (!list) fault = "it has no list, which lets everybody in";
    for (DWORD index = 0; fault.empty() && list && index < list->AceCount; ++index) {
        void* entry = nullptr;
        if (!GetAce(list, index, &entry)) {
            fault = "an entry of its list cannot be read";
            break;
        }
        const auto type = static_cast<ACE_HEADER*>(entry)->AceType;
        if (type == ACCESS_DENIED_ACE_TYPE) continue;
        PSID who = &static_cast<ACCESS_ALLOWED_ACE*>(entry)->SidStart;
        if (type != ACCESS_ALLOWED_ACE_TYPE || !(EqualSid(who, owner) || EqualSid(who, system))) {
            fault = "its list lets another in";
        }
        owner_in = owner_in || (type == ACCESS_ALLOWED_ACE_TYPE && EqualSid(who, owner));
    }
    if (fault.empty() && !owner_in) fault = "its list keeps out its owner";
    LocalFree(descriptor);
    LocalFree(system);
    return fault.empty() ? fault : fault + ": " + shown;
}

// Gives a file or folder a list that lets every user in; a folder hands it down to what is made in it.
void open_to_all(const std::filesystem::path& path, bool folder) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(folder ? L"D:(A;OICI;FA;;;WD)" : L"D:(A;;FA;;;WD)",
                                                                     SDDL_REVISION_1, &descriptor, nullptr));
    PACL list = nullptr;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    ASSERT_TRUE(GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted));
    std::wstring name = path.native();
    EXPECT_EQ(
        SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, list, nullptr),
        static_cast<DWORD>(ERROR_SUCCESS))
        << eng::path_to_utf8(path);
    LocalFree(descriptor);
}

constexpr const char* state_files[] = {"plas.sqlite", "plas.sqlite-wal", "plas.sqlite-shm", "signing.key"};

TEST(LocalPlasStateFolder, EveryFileOfTheStateIsListedForItsOwnerAlone) {
    test::RunningService plas;
    test::Player ann(plas);
    ann.create("ann_1", "Ann");  // a write, so that the write-ahead log beside the database is there
    for (const char* name : state_files) {
        EXPECT_EQ(fault_of_list(plas.folder / name), "") << name;
    }

    // A folder that lets every user into what is made in it, and files that an older build left open to all.
    plas.close();
    open_to_all(plas.folder.path(), true);
    for (const char* name : state_files) {
        if (std::filesystem::exists(plas.folder / name)) open_to_all(plas.folder / name, false);
    }
    plas.restart();
    test::Player bob(plas);
    bob.create("bob_2", "Bob");
    for (const char* name : state_files) {
        EXPECT_EQ(fault_of_list(plas.folder / name), "") << name;
    }

    // The service's log, there from before.
    const std::filesystem::path log = plas.folder / "service.log";
    ASSERT_TRUE(eng::write_text_file(log, "left by an older start\n"));
    open_to_all(log, false);
    ASSERT_FALSE(eng::log_open(eng::path_to_utf8(log), false, true).empty());
    eng::log_close();
    EXPECT_EQ(fault_of_list(log), "");
}

// Play.cmd keeps the accounts under the player's own folder, whose name may hold any letter: one outside the local
// code page too, which is all that a program reading its words through main() would get to see.
TEST(LocalPlasStateFolder, TheProgramKeepsItsStateInAFolderWhoseNameNoCodePageHolds) {
    const test::TempFolder home;
    const std::filesystem::path state = home / eng::path_from_utf8("Jörg Андрей") / "Accounts";
    const std::vector<std::string> arguments = {"--state", eng::path_to_utf8(state), "--port", "0"};
    eng::ProcessStart started;
    eng::ChildProcess service = eng::ChildProcess::start(eng::program_folder() / "LocalPlas.exe", arguments, started);
    ASSERT_TRUE(started.started) << started.error;
    const auto log = [&] { return eng::read_text_file(state / "service.log").value_or(""); };
    EXPECT_TRUE(test::wait_until(
        [&] { return log().find("LocalPlas: listening on") != std::string::npos || !service.running(); }));
    EXPECT_TRUE(service.running()) << log();
    EXPECT_TRUE(std::filesystem::exists(state / "plas.sqlite"));
    service.kill();
}

}  // namespace
