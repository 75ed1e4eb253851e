/*
 * Points the process's log at a file in a temporary folder and reads that file back as text.
 */
#include "Tests/Support/LogCapture.h"

#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"

namespace test {

LogCapture::LogCapture() {
    eng::log_open(eng::path_to_utf8(folder_ / "test.log"), false);
}

LogCapture::~LogCapture() {
    // folder_ is destroyed after this body and removes the file, so the log must let go of it
    // first.
    eng::log_close();
}

std::string LogCapture::text() const {
    return eng::read_text_file(folder_ / "test.log").value_or("");
}

}  // namespace test
