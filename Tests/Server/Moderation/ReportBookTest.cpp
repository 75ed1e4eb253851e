#include "Server/Moderation/ReportBook.h"

#include <gtest/gtest.h>

#include "Engine/Core/Files.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/TempFolder.h"

namespace brns {
namespace {

TEST(ReportBook, ReadsBackWhatItWroteAndGoesOnFromTheLargestId) {
    const test::TempFolder folder;
    ASSERT_TRUE(eng::write_text_file(folder / "reports.cfg",
                                     "[report]\nid = 3\ntarget = 7\nreason = 9\nstate = -1\n"
                                     "[report]\ntarget = 8\n"
                                     "[report]\nid = 9\nreporter = 5ab\nreporter_name = Ann\ntarget = 7\nstate = 2\n"
                                     "note = spawn camping\nmatch = 12\ntime = 1700000000s\n"));
    ReportBook book;
    book.load(folder.path());
    ASSERT_EQ(book.all().size(), 2u);
    EXPECT_EQ(book.all()[0].reason, 5);
    EXPECT_EQ(book.all()[0].state, 0);
    EXPECT_EQ(book.add({.target = 7}).id, 10u);
    ASSERT_TRUE(book.save());
    EXPECT_FALSE(book.changed());

    ReportBook again;
    again.load(folder.path());
    ASSERT_EQ(again.all().size(), 3u);
    const PlayerReport& kept = again.all()[1];
    EXPECT_EQ(kept.reporter, 5u);
    EXPECT_EQ(kept.reporter_name, "Ann");
    EXPECT_EQ(kept.note, "spawn camping");
    EXPECT_EQ(kept.match, 12u);
    EXPECT_EQ(kept.time, 1700000000u);
    EXPECT_TRUE(again.has_open_report(0, 7));
    EXPECT_FALSE(again.has_open_report(5, 7));  // dismissed
}

TEST(ReportBook, AnUnreadableFileIsMovedAsideBeforeItIsWrittenOver) {
    const test::TempFolder folder;
    std::filesystem::create_directories(folder / "reports.cfg" / "inside");
    const test::LogCapture log;
    ReportBook book;
    book.load(folder.path());
    EXPECT_TRUE(book.all().empty());
    EXPECT_TRUE(log.contains("cannot be read"));
    book.add({.target = 7});
    ASSERT_TRUE(book.save());
    EXPECT_TRUE(std::filesystem::exists(folder / "reports.cfg.bad" / "inside"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "reports.cfg"));
}

TEST(ReportBook, WithoutAFolderTheWorkingFoldersFileIsReadButNeverWritten) {
    const test::TempFolder folder;
    const std::string text = "[report]\nid = 4\ntarget = 12ab\n";
    ASSERT_TRUE(eng::write_text_file(folder / "reports.cfg", text));
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    ReportBook book;
    book.load({});
    book.add({.target = 7});
    const bool saved = book.save();
    std::filesystem::current_path(was);
    ASSERT_EQ(book.all().size(), 2u);
    EXPECT_EQ(book.all()[0].target, 12u);
    EXPECT_EQ(book.all()[1].id, 5u);
    EXPECT_TRUE(saved);
    EXPECT_EQ(eng::read_text_file(folder / "reports.cfg").value_or(""), text);
}

TEST(ReportBook, AFailedWriteKeepsTheChangeToWriteLater) {
    const test::TempFolder folder;
    ASSERT_TRUE(eng::write_text_file(folder / "file", "x"));
    const test::LogCapture log;
    ReportBook book;
    book.load(folder / "file");  // a folder that cannot be made
    book.add({.target = 7});
    EXPECT_FALSE(book.save());
    EXPECT_TRUE(book.changed());
}

TEST(ReportBook, KeepsTheNewestTwoThousand) {
    ReportBook book;
    for (uint32_t i = 0; i < ReportBook::max_reports + 5; ++i)
        book.add({.target = i});
    EXPECT_EQ(book.all().size(), ReportBook::max_reports);
    EXPECT_EQ(book.all().front().id, 6u);
    EXPECT_EQ(book.find_report(5), nullptr);
}

TEST(ReportBook, ASettledReportMakesRoomBeforeTheOldestOpenOne) {
    ReportBook book;
    book.add({.target = 1});              // id 1, open
    book.add({.target = 2, .state = 2});  // id 2, dismissed
    book.add({.target = 3, .state = 1});  // id 3, actioned
    while (book.all().size() < ReportBook::max_reports)
        book.add({.target = 4});
    book.add({.target = 5, .note = "one more"});
    ASSERT_EQ(book.all().size(), ReportBook::max_reports);
    EXPECT_EQ(book.find_report(2), nullptr) << "the oldest settled one goes first";
    EXPECT_TRUE(book.find_report(1));
    EXPECT_TRUE(book.find_report(3));
    book.add({.target = 5});
    EXPECT_EQ(book.find_report(3), nullptr);
    book.add({.target = 5});
    EXPECT_EQ(book.find_report(1), nullptr) << "then the oldest open one";
    EXPECT_EQ(book.all().back().target, 5u);
}

}  // namespace
}  // namespace brns
