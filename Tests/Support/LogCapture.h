// Collects what is logged while it lives. One at a time: the log is the process's.
#pragma once

#include <string>
#include <string_view>

#include "Tests/Support/TempFolder.h"

namespace test {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    std::string text() const;
    bool contains(std::string_view wanted) const { return text().find(wanted) != std::string::npos; }

private:
    TempFolder folder_;
};

}  // namespace test
