// The players' reports to this server's staff, kept in reports.cfg in the accounts folder. A file that is there
// but cannot be read is never taken as empty and written over: it is moved aside to "reports.cfg.bad" first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Files.h"
#include "Server/Base/FileWriter.h"

namespace brns {

struct PlayerReport {
    uint32_t id = 0;
    uint64_t reporter = 0;  // 0 for the server's own cheat detection
    uint64_t target = 0;
    std::string reporter_name;
    std::string target_name;
    uint8_t reason = 0;  // brn::ReportReason
    uint8_t state = 0;   // brn::proto::ReportState: open, actioned, dismissed
    uint64_t time = 0;   // seconds since 1970
    std::string note;
    uint32_t match = 0;  // 0 for none
};

class ReportBook {
public:
    static constexpr size_t max_reports = 2000;

    // reports.cfg is written on the writer's thread, and those waiting on a save are answered when that write is
    // delivered, with a later tick. The writer holds one write of the file at a time: while one is out, the saves
    // wait, and the first save after its outcome carries everything since.
    explicit ReportBook(FileWriter& writer) : writer_(writer) {}

    // With an empty folder reports.cfg is read from the working folder and never written. The numbering goes on
    // above every report number in reports.cfg, and in reports.cfg.bad when one is there; of a reports.cfg that does
    // not read as a whole, above every "id" line it shows.
    void load(const std::filesystem::path& folder);
    // Hands the reports to the writer when something changed; the mark stays until a write succeeds. With nothing to
    // write, answers everyone waiting on a save.
    void save();
    // For an answer that tells a player his report is kept: called, with whether reports.cfg now holds it, once the
    // write that carries it is delivered (or by the next save, when there is nothing to write). The outcome of that
    // one write decides: no earlier one held the report, and no later one is handed over before the answer has run,
    // so a report taken back then reaches the disk with none.
    void when_saved(std::function<void(bool saved)> answer);
    // The same, with how that write ended. For an answer asked for with its report, `not_written` means that
    // reports.cfg is still as a write handed over before the report came left it: it does not hold the report.
    using Written = std::function<void(eng::WriteOutcome outcome)>;
    void when_written(Written answer) { waiting_.push_back(std::move(answer)); }
    // A report that could not be kept, taken back before anyone is told of it. The reports that its coming pushed
    // out of a full book are put back in their places.
    void take_back(uint32_t id);

    // Whether one more report fits: the book holds fewer than max_reports, or a settled one that can make room. An
    // open report is never pushed out, since its reporter was told it is kept: a book full of open ones takes no more
    // until staff settle some.
    bool has_room() const;
    // The next report is numbered above `highest`, and above whatever the book holds: for the numbers in use on disk
    // beyond reports.cfg, such as the reports kept for the account service, which are named by them.
    void number_above(uint32_t highest);
    // Gives it the next id. Beyond max_reports the oldest settled report goes; what goes is kept aside until a write
    // holds the new report, so that a report taken back gives its place back. Without room (see `has_room`) the
    // report is kept all the same, over the limit.
    PlayerReport& add(PlayerReport report);
    PlayerReport* find_report(uint32_t id);
    bool has_open_report(uint64_t reporter, uint64_t target) const;
    void mark_changed() { changed_ = true; }
    bool changed() const { return changed_; }

    const std::vector<PlayerReport>& all() const { return reports_; }  // oldest first

private:
    // The reports that the file holds now, with whoever waits on them, to the writer.
    void hand_to_writer();
    // Pushes the oldest settled reports out until the book holds max_reports, or no settled one is left.
    void make_room(uint32_t for_report);
    // Once reports.cfg holds every report below that id, what they pushed out is gone for good.
    void forget_pushed_out(uint32_t below);
    // The file's text; on the writer's thread too, so it reads nothing but the reports it is given.
    static std::string text_of(const std::vector<PlayerReport>& reports);
    void note_write(bool written);
    std::filesystem::path path() const { return folder_ / "reports.cfg"; }

    std::filesystem::path folder_;
    std::vector<PlayerReport> reports_;
    uint32_t next_id_ = 1;
    bool changed_ = false;
    bool unreadable_ = false;  // to be moved aside before the first write
    bool failing_ = false;     // the last write failed
    bool writing_ = false;     // a write of the file is with the writer, its outcome not delivered
    // Reports pushed out of the full book, each with the report whose coming pushed it out.
    struct PushedOut {
        uint32_t by = 0;
        PlayerReport report;
    };
    std::vector<PushedOut> pushed_out_;
    std::vector<Written> waiting_;
    FileWriter& writer_;
};

}  // namespace brns
