// A disk for the server's file writer on which the next writes of one file fail in turn, as planned; every other
// write is the atomic text write. One that fails before its rename leaves the old file as it was. One that fails
// after it leaves the new file in place, as a rename whose folder could not be flushed does.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/Files.h"
#include "Server/Base/FileWriter.h"

namespace brns {

class FailingDisk {
public:
    enum class Failure { before_rename, after_rename };

    void fail(std::filesystem::path file, std::vector<Failure> failures) {
        const std::lock_guard lock(plan_->mutex);
        plan_->file = std::move(file);
        plan_->failures.assign(failures.begin(), failures.end());
    }
    // Planned failures still to come.
    size_t left() const {
        const std::lock_guard lock(plan_->mutex);
        return plan_->failures.size();
    }
    // For FileWriter::set_whole_file_write. It shares the plan, so that writes still queued when the disk goes find it.
    FileWriter::WholeFileWrite writes() const {
        return [plan = plan_](const std::filesystem::path& path, std::string_view text) {
            std::unique_lock lock(plan->mutex);
            if (path != plan->file || plan->failures.empty()) {
                lock.unlock();
                return eng::write_whole_text_file(path, text);
            }
            const Failure failure = plan->failures.front();
            plan->failures.pop_front();
            lock.unlock();
            if (failure == Failure::before_rename) return eng::WriteOutcome::not_written;
            return eng::write_text_file(path, text) ? eng::WriteOutcome::maybe_written : eng::WriteOutcome::not_written;
        };
    }

private:
    struct Plan {
        std::mutex mutex;
        std::filesystem::path file;
        std::deque<Failure> failures;
    };
    std::shared_ptr<Plan> plan_ = std::make_shared<Plan>();
};

}  // namespace brns
