// What the staff panel and the report and vote dialogs remember.
#pragma once

#include <cstdint>
#include <string>

namespace brn {

struct StaffState {
    bool staff_open = false;
    bool staff_list_asked = false;
    bool report_open = false;
    uint32_t report_soldier = 0;  // whom the report dialog is about
    std::string report_name;
    bool vote_call_open = false;
};

}  // namespace brn
