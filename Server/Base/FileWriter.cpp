#include "Server/Base/FileWriter.h"

#include <memory>
#include <system_error>
#include <utility>

#include "Engine/Core/Files.h"

namespace brns {

void FileWriter::write(std::filesystem::path path, std::string text, Done done) {
    write_whole(
        std::move(path), [text = std::move(text)]() mutable { return std::optional<std::string>(std::move(text)); },
        [done = std::move(done)](eng::WriteOutcome outcome) {
            if (done) done(outcome == eng::WriteOutcome::written);
        });
}

void FileWriter::write_whole(std::filesystem::path path, std::function<std::optional<std::string>()> make,
                             Written done) {
    auto outcome = std::make_shared<eng::WriteOutcome>(eng::WriteOutcome::not_written);
    // The disk of the moment it was handed over, so that the writer's thread never reads what the tick may change.
    worker_.post(
        [path = std::move(path), make = std::move(make), write = write_whole_file_, outcome] {
            const std::optional<std::string> text = make();
            if (text) *outcome = write(path, *text);
        },
        [done = std::move(done), outcome] {
            if (done) done(*outcome);
        });
}

void FileWriter::remove(std::filesystem::path path, Done done) {
    post(
        [path = std::move(path)] {
            std::error_code error;
            std::filesystem::remove(path, error);
            return !error;
        },
        std::move(done));
}

void FileWriter::post(std::function<bool()> work, Done done) {
    // Every piece of work has an outcome to deliver, so that `pending` counts it until then.
    auto outcome = std::make_shared<bool>(false);
    worker_.post([work = std::move(work), outcome] { *outcome = work(); },
                 [done = std::move(done), outcome] {
                     if (done) done(*outcome);
                 });
}

void FileWriter::deliver() {
    worker_.deliver();
}

void FileWriter::finish() {
    worker_.wait_idle();
    worker_.deliver();
}

void FileWriter::wait_idle() {
    worker_.wait_idle();
}

}  // namespace brns
