#include "Server/Moderation/ReportBook.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "Engine/Core/Files.h"
#include "Engine/Core/Ini.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Server/Accounts/AccountStore.h"
#include "Server/Base/KeptAside.h"

namespace brns {
namespace {

constexpr const char* header = "# This server's reports (written by the server)\n";

// The largest report number that a file shows line by line ("id = N"), also when it does not read as a whole.
uint32_t highest_id_in(std::string_view text) {
    uint32_t highest = 0;
    for (const std::string_view line : eng::split_trimmed(text, '\n', true)) {
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || !eng::equal_nocase(eng::trim_view(line.substr(0, equals)), "id")) {
            continue;
        }
        const uint64_t id = parse_u64(line.substr(equals + 1));
        // One past the last number could not be given to the next report.
        if (id < UINT32_MAX) highest = std::max(highest, static_cast<uint32_t>(id));
    }
    return highest;
}

}  // namespace

void ReportBook::load(const std::filesystem::path& folder) {
    folder_ = folder;
    reports_.clear();
    next_id_ = 1;
    changed_ = false;
    unreadable_ = false;
    pushed_out_.clear();
    // A file set aside before holds reports whose numbers a staff member may still look up there.
    std::filesystem::path set_aside = path();
    set_aside += ".bad";
    if (const std::optional<std::string> old = eng::read_text_file(set_aside)) number_above(highest_id_in(*old));
    // Without a folder the reports are still read from the working folder, but never written.
    std::error_code error;
    if (!std::filesystem::exists(path(), error) && !error) return;  // a folder that cannot be looked into is no answer
    const std::optional<std::string> text = eng::read_text_file(path());
    eng::ini::Document document;
    std::string parse_error;
    if (!text || !eng::ini::parse(*text, document, &parse_error)) {
        // Its reports are not taken, but their numbers stay used: the next one goes on above whatever it shows.
        if (text) number_above(highest_id_in(*text));
        // Set aside now, so that it is kept whether or not this run writes reports; one in the working folder is
        // never written. One that cannot be renamed is tried again before the first write, which it stops.
        const char* kept = "it is left as it is";
        if (!folder_.empty()) {
            unreadable_ = !keep_unreadable_file(path(), "Reports");
            kept = unreadable_ ? "it is set aside before it is written" : "it is kept as reports.cfg.bad";
        }
        eng::log_print(eng::LogLevel::error, "Reports: %s cannot be read%s%s; %s", eng::path_to_utf8(path()).c_str(),
                       parse_error.empty() ? "" : ": ", parse_error.c_str(), kept);
        return;
    }
    for (const eng::ini::Section* section : document.sections_named("report")) {
        PlayerReport report;
        // A negative number is none: as a 32-bit number it would lie above every one the file's reader takes back, so
        // an id there would bring the next ids round to 0, and a match there would be written as one the next start
        // cannot read.
        report.id = static_cast<uint32_t>(std::max(0, section->get_int("id", 0)));
        if (report.id == 0) continue;
        report.reporter = parse_u64(section->get("reporter"));
        report.target = parse_u64(section->get("target"));
        report.time = parse_u64(section->get("time"));
        report.reporter_name = section->get_string("reporter_name");
        report.target_name = section->get_string("target_name");
        report.note = section->get_string("note");
        report.reason = static_cast<uint8_t>(std::clamp(section->get_int("reason", 0), 0, 5));
        report.state = static_cast<uint8_t>(std::clamp(section->get_int("state", 0), 0, 2));
        report.match = static_cast<uint32_t>(std::max(0, section->get_int("match", 0)));
        next_id_ = std::max(next_id_, report.id + 1);
        reports_.push_back(std::move(report));
    }
}

void ReportBook::save() {
    // One write of the file at a time: what changes meanwhile waits for its outcome, so that a report which that
    // outcome takes back is never carried to disk by a newer write.
    if (writing_) return;
    if (changed_ && !folder_.empty()) return hand_to_writer();
    // The last write held every report, or the book is never written: those waiting are answered as it stands.
    forget_pushed_out(next_id_);
    for (auto& answer : std::exchange(waiting_, {}))
        answer(eng::WriteOutcome::written);
}

void ReportBook::when_saved(std::function<void(bool saved)> answer) {
    when_written(
        [answer = std::move(answer)](eng::WriteOutcome outcome) { answer(outcome == eng::WriteOutcome::written); });
}

void ReportBook::hand_to_writer() {
    changed_ = false;
    writing_ = true;
    // The file holds up to max_reports of them: the tick only takes a copy, and the writer makes the text.
    auto taken = std::make_shared<const std::vector<PlayerReport>>(reports_);
    const uint32_t carried_below = next_id_;
    // A file that could not be read is set aside first, on the writer's thread too; failing that, it is not written.
    const bool set_aside = unreadable_;
    auto set_aside_failed = std::make_shared<bool>(false);
    const auto make = [file = path(), taken, set_aside, set_aside_failed]() -> std::optional<std::string> {
        if (set_aside && !keep_unreadable_file(file, "Reports")) {
            *set_aside_failed = true;
            return std::nullopt;
        }
        return text_of(*taken);
    };
    writer_.write_whole(path(), make,
                        [this, carried_below, set_aside, set_aside_failed,
                         waiting = std::exchange(waiting_, {})](eng::WriteOutcome outcome) {
                            const bool written = outcome == eng::WriteOutcome::written;
                            writing_ = false;
                            if (set_aside && !*set_aside_failed) unreadable_ = false;
                            // One that could not be set aside was not written over: its rename's failure is told.
                            if (!*set_aside_failed) note_write(written);
                            if (written) {
                                forget_pushed_out(carried_below);
                            } else {
                                // Marked again, so that the next save writes what this one could not.
                                changed_ = true;
                            }
                            for (const auto& answer : waiting)
                                answer(outcome);
                        });
}

void ReportBook::take_back(uint32_t id) {
    std::erase_if(reports_, [id](const PlayerReport& report) { return report.id == id; });
    // A report that its reporter is told was not kept never comes back, also where a later one pushed it out.
    std::erase_if(pushed_out_, [id](const PushedOut& out) { return out.report.id == id; });
    for (auto out = pushed_out_.begin(); out != pushed_out_.end();) {
        if (out->by != id) {
            ++out;
            continue;
        }
        const uint32_t kept = out->report.id;
        const auto place =
            std::find_if(reports_.begin(), reports_.end(), [kept](const auto& r) { return r.id > kept; });
        reports_.insert(place, std::move(out->report));
        out = pushed_out_.erase(out);
    }
    // Over the limit only where the report taken back had itself been pushed out: the newest one takes the room that
    // it had taken.
    if (!reports_.empty()) make_room(reports_.back().id);
}

std::string ReportBook::text_of(const std::vector<PlayerReport>& reports) {
    eng::ini::Document document;
    for (const PlayerReport& report : reports) {
        eng::ini::Section& section = document.add_section("report");
        section.add("id", std::to_string(report.id));
        if (report.reporter != 0) {
            section.add("reporter", std::to_string(report.reporter));
            section.add("reporter_name", report.reporter_name);
        }
        section.add("target", std::to_string(report.target));
        section.add("target_name", report.target_name);
        section.add("reason", std::to_string(report.reason));
        section.add("state", std::to_string(report.state));
        section.add("time", std::to_string(report.time));
        if (!report.note.empty()) section.add("note", report.note);
        if (report.match != 0) section.add("match", std::to_string(report.match));
    }
    return header + document.dump();
}

void ReportBook::note_write(bool written) {
    // Written again with every tick's save while it fails: told once, and when it is written again.
    if (!written) {
        if (!failing_) {
            eng::log_print(eng::LogLevel::error, "Reports: %s cannot be written (is the disk full?)",
                           eng::path_to_utf8(path()).c_str());
        }
        failing_ = true;
        return;
    }
    if (std::exchange(failing_, false)) {
        eng::log_print(eng::LogLevel::info, "Reports: %s is written again", eng::path_to_utf8(path()).c_str());
    }
}

void ReportBook::number_above(uint32_t highest) {
    if (highest < UINT32_MAX) next_id_ = std::max(next_id_, highest + 1);
}

PlayerReport& ReportBook::add(PlayerReport report) {
    report.id = next_id_++;
    const uint32_t id = report.id;
    reports_.push_back(std::move(report));
    make_room(id);
    changed_ = true;
    return reports_.back();
}

bool ReportBook::has_room() const {
    return reports_.size() < max_reports ||
           std::ranges::any_of(reports_, [](const PlayerReport& report) { return report.state != 0; });
}

void ReportBook::make_room(uint32_t for_report) {
    while (reports_.size() > max_reports) {
        const auto settled = std::ranges::find_if(reports_, [](const PlayerReport& r) { return r.state != 0; });
        if (settled == reports_.end()) return;
        pushed_out_.push_back({.by = for_report, .report = std::move(*settled)});
        reports_.erase(settled);
    }
}

void ReportBook::forget_pushed_out(uint32_t below) {
    std::erase_if(pushed_out_, [below](const PushedOut& out) { return out.by < below; });
}

PlayerReport* ReportBook::find_report(uint32_t id) {
    const auto found = std::find_if(reports_.begin(), reports_.end(), [id](const auto& r) { return r.id == id; });
    return found == reports_.end() ? nullptr : &*found;
}

bool ReportBook::has_open_report(uint64_t reporter, uint64_t target) const {
    return std::any_of(reports_.begin(), reports_.end(), [&](const PlayerReport& report) {
        return report.state == 0 && report.reporter == reporter && report.target == target;
    });
}

}  // namespace brns
