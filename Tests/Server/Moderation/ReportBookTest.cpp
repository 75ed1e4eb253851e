#include "Server/Moderation/ReportBook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <map>
#include <optional>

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
    FileWriter writer;
    ReportBook book{writer};
    book.load(folder.path());
    ASSERT_EQ(book.all().size(), 2u);
    EXPECT_EQ(book.all()[0].reason, 5);
    EXPECT_EQ(book.all()[0].state, 0);
    EXPECT_EQ(book.add({.target = 7}).id, 10u);
    book.save();
    writer.finish();
    EXPECT_FALSE(book.changed());

    ReportBook again{writer};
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

// A negative number read as a 32-bit one would lie above every number the ini reader takes back: an id there would
// bring the next ids round to 0, which is no report's, and a match there would be written as a number the next start
// reads as none. Both read as 0: the report without an id is dropped, and the match is none.
TEST(ReportBook, NegativeNumbersReadAsNone) {
    const test::TempFolder folder;
    ASSERT_TRUE(eng::write_text_file(folder / "reports.cfg",
                                     "[report]\nid = -2\ntarget = 7\n"
                                     "[report]\nid = 3\ntarget = 8\nmatch = -3\n"));
    FileWriter writer;
    ReportBook book{writer};
    book.load(folder.path());
    ASSERT_EQ(book.all().size(), 1u);
    EXPECT_EQ(book.all()[0].id, 3u);
    EXPECT_EQ(book.all()[0].match, 0u);
    EXPECT_EQ(book.add({.target = 7}).id, 4u);
    book.save();
    writer.finish();

    ReportBook again{writer};
    again.load(folder.path());
    ASSERT_EQ(again.all().size(), 2u);
    EXPECT_EQ(again.all()[0].match, 0u);
    EXPECT_EQ(again.add({.target = 7}).id, 5u);
}

// Set aside as it is read, so that the log's word holds also for a run that never writes reports.
TEST(ReportBook, AnUnreadableFileIsMovedAsideBeforeItIsWrittenOver) {
    const test::TempFolder folder;
    std::filesystem::create_directories(folder / "reports.cfg" / "inside");
    const test::LogCapture log;
    FileWriter writer;
    ReportBook book{writer};
    book.load(folder.path());
    EXPECT_TRUE(book.all().empty());
    EXPECT_TRUE(log.contains("cannot be read")) << log.text();
    EXPECT_TRUE(log.contains("; it is kept as reports.cfg.bad")) << log.text();
    EXPECT_TRUE(std::filesystem::exists(folder / "reports.cfg.bad" / "inside"));
    EXPECT_FALSE(std::filesystem::exists(folder / "reports.cfg"));
    book.add({.target = 7});
    book.save();
    writer.finish();
    EXPECT_TRUE(std::filesystem::exists(folder / "reports.cfg.bad" / "inside"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "reports.cfg"));
}

// The reports of a file that cannot be read are not taken, but their numbers are not given again: the next report
// goes on above every "id" line it shows, above an older copy set aside, and above the numbers the server names.
TEST(ReportBook, NumbersInUseOnDiskAreNotGivenAgain) {
    struct Case {
        const char* what;
        const char* bad;  // reports.cfg.bad, when there is one
        uint32_t named;   // the largest of those kept elsewhere
        uint32_t next;
    };
    const Case cases[] = {
        {"the damaged file's own lines", nullptr, 0, 10},
        {"an older copy set aside", "[report]\nid = 15\n", 0, 16},
        {"the kept reports", "[report]\nid = 15\n", 40, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TempFolder folder;
        ASSERT_TRUE(eng::write_text_file(folder / "reports.cfg", "[report]\nID = 3\ntarget = 7\n[report\nid = 9\n"));
        if (c.bad) {
            ASSERT_TRUE(eng::write_text_file(folder / "reports.cfg.bad", c.bad));
        }
        FileWriter writer;
        ReportBook book{writer};
        book.load(folder.path());
        EXPECT_TRUE(book.all().empty());
        book.number_above(c.named);
        EXPECT_EQ(book.add({.target = 7}).id, c.next);
    }
}

// One that could not be set aside as it was read is set aside by the writer, in its turn before the write: the tick
// never waits for it.
TEST(ReportBook, WithAWriterAnUnreadableFileIsMovedAsideOnTheWritersThread) {
    const test::TempFolder folder;
    std::filesystem::create_directories(folder / "reports.cfg" / "inside");
    std::filesystem::create_directories(folder / "reports.cfg.bad" / "full");
    FileWriter writer;
    ReportBook book{writer};
    const test::LogCapture log;
    book.load(folder.path());
    EXPECT_TRUE(log.contains("; it is set aside before it is written")) << log.text();
    std::filesystem::remove_all(folder / "reports.cfg.bad");
    std::promise<void> go_on;
    writer.post([held = go_on.get_future().share()] {
        held.wait();
        return true;
    });
    book.add({.target = 7});
    std::optional<bool> told;
    book.when_saved([&told](bool saved) { told = saved; });
    book.save();
    EXPECT_TRUE(std::filesystem::exists(folder / "reports.cfg" / "inside")) << "moved aside on the tick's thread";
    go_on.set_value();
    writer.finish();
    EXPECT_EQ(told, true);
    EXPECT_TRUE(std::filesystem::exists(folder / "reports.cfg.bad" / "inside"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "reports.cfg"));
}

TEST(ReportBook, WithoutAFolderTheWorkingFoldersFileIsReadButNeverWritten) {
    const test::TempFolder folder;
    const std::string text = "[report]\nid = 4\ntarget = 12ab\n";
    ASSERT_TRUE(eng::write_text_file(folder / "reports.cfg", text));
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    FileWriter writer;
    ReportBook book{writer};
    book.load({});
    book.add({.target = 7});
    std::optional<bool> saved;
    book.when_saved([&saved](bool written) { saved = written; });
    book.save();
    writer.finish();
    std::filesystem::current_path(was);
    ASSERT_EQ(book.all().size(), 2u);
    EXPECT_EQ(book.all()[0].target, 12u);
    EXPECT_EQ(book.all()[1].id, 5u);
    EXPECT_EQ(saved, true);
    EXPECT_EQ(eng::read_text_file(folder / "reports.cfg").value_or(""), text);
}

TEST(ReportBook, AFailedWriteKeepsTheChangeToWriteLater) {
    const test::TempFolder folder;
    ASSERT_TRUE(eng::write_text_file(folder / "file", "x"));
    const test::LogCapture log;
    FileWriter writer;
    ReportBook book{writer};
    book.load(folder / "file");  // a folder that cannot be made
    book.add({.target = 7});
    std::optional<bool> saved;
    book.when_saved([&saved](bool written) { saved = written; });
    book.save();
    writer.finish();
    EXPECT_EQ(saved, false);
    EXPECT_TRUE(book.changed());

    std::filesystem::remove(folder / "file");
    std::filesystem::create_directories(folder / "file");
    book.when_saved([&saved](bool written) { saved = written; });
    book.save();
    writer.finish();
    EXPECT_EQ(saved, true);
    EXPECT_FALSE(book.changed());
    EXPECT_NE(eng::read_text_file(folder / "file" / "reports.cfg").value_or("").find("target = 7"), std::string::npos);
}

// Its reporter was told an open report is kept: a settled one makes room for a new report, an open one never does.
TEST(ReportBook, ASettledReportMakesRoomAndAnOpenOneIsNeverPushedOut) {
    FileWriter writer;
    ReportBook book{writer};
    book.add({.target = 1});              // id 1, open
    book.add({.target = 2, .state = 2});  // id 2, dismissed
    book.add({.target = 3, .state = 1});  // id 3, actioned
    while (book.all().size() < ReportBook::max_reports)
        book.add({.target = 4});
    EXPECT_TRUE(book.has_room());
    book.add({.target = 5, .note = "one more"});
    ASSERT_EQ(book.all().size(), ReportBook::max_reports);
    EXPECT_EQ(book.find_report(2), nullptr) << "the oldest settled one goes first";
    EXPECT_TRUE(book.find_report(3));
    book.add({.target = 5});
    EXPECT_EQ(book.find_report(3), nullptr);

    EXPECT_FALSE(book.has_room()) << "every report left is open";
    // One added all the same is kept over the limit, and so is every open one before it.
    book.add({.target = 6});
    EXPECT_EQ(book.all().size(), ReportBook::max_reports + 1);
    EXPECT_TRUE(book.find_report(1));
    book.find_report(1)->state = 1;
    EXPECT_TRUE(book.has_room());
}

// The book as the report desk uses it, with the server's writer: each report is answered from its write, and one
// whose write failed is taken back as its reporter is told so.
class WrittenBook : public ::testing::Test {
protected:
    void SetUp() override { book.load(folder.path()); }

    uint32_t file(PlayerReport report) {
        const uint32_t id = book.add(std::move(report)).id;
        book.when_saved([this, id](bool saved) {
            told[id] = saved;
            if (!saved) book.take_back(id);
        });
        return id;
    }

    // Every write of it fails, as on a full disk, until `unblock`; the next write holds the whole book again.
    void block() {
        std::filesystem::remove(reports());
        std::filesystem::create_directories(reports());
    }
    void unblock() { std::filesystem::remove(reports()); }
    std::filesystem::path reports() const { return folder / "reports.cfg"; }

    std::vector<uint32_t> ids_on_disk() {
        ReportBook again{writer};
        again.load(folder.path());
        std::vector<uint32_t> ids;
        for (const PlayerReport& report : again.all())
            ids.push_back(report.id);
        return ids;
    }

    const test::TempFolder folder;
    const test::LogCapture log;
    FileWriter writer;
    ReportBook book{writer};
    std::map<uint32_t, bool> told;
};

TEST_F(WrittenBook, AReportToldItWasNotKeptNeverReachesTheFile) {
    block();
    const uint32_t lost = file({.target = 7});
    book.save();
    writer.wait_idle();  // failed, with its outcome not delivered yet
    unblock();
    const uint32_t kept = file({.target = 8});
    // The first write is still out: a second one now would carry the report that the first one's outcome takes back.
    book.save();
    writer.wait_idle();
    EXPECT_FALSE(std::filesystem::exists(reports())) << "a write was handed over while another was out";

    writer.deliver();
    EXPECT_FALSE(told.at(lost));
    EXPECT_FALSE(told.contains(kept)) << "answered from a write that did not carry it";
    book.save();
    writer.finish();
    EXPECT_TRUE(told.at(kept));
    EXPECT_EQ(ids_on_disk(), std::vector<uint32_t>{kept});
    EXPECT_TRUE(log.contains("cannot be written"));
}

TEST_F(WrittenBook, AReportTakenBackFromAFullBookGivesBackTheOneItPushedOut) {
    book.add({.target = 1});
    book.add({.target = 2, .state = 2});  // dismissed: the first to make room
    while (book.all().size() < ReportBook::max_reports)
        book.add({.target = 3});
    book.save();
    writer.finish();

    block();
    const uint32_t lost = file({.target = 4});
    EXPECT_EQ(book.find_report(2), nullptr);
    book.save();
    writer.finish();
    ASSERT_FALSE(told.at(lost));
    ASSERT_EQ(book.all().size(), ReportBook::max_reports);
    EXPECT_EQ(book.all()[1].id, 2u) << "put back in its place";
    EXPECT_EQ(book.find_report(lost), nullptr);

    unblock();
    book.save();
    writer.finish();
    const std::vector<uint32_t> on_disk = ids_on_disk();
    ASSERT_EQ(on_disk.size(), ReportBook::max_reports);
    EXPECT_EQ(on_disk[1], 2u);
    EXPECT_EQ(std::ranges::find(on_disk, lost), on_disk.end());

    // Once a write holds the report that took its place, the one pushed out is gone for good.
    const uint32_t kept = file({.target = 5});
    book.save();
    writer.finish();
    ASSERT_TRUE(told.at(kept));
    EXPECT_EQ(ids_on_disk()[1], 3u);
    EXPECT_EQ(ids_on_disk().back(), kept);
}

}  // namespace
}  // namespace brns
