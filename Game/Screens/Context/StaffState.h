// What the staff panel and the report and vote dialogs remember.
#pragma once

namespace brn {

struct StaffState {
    bool staff_open = false;
    bool staff_list_asked = false;
    bool report_open = false;
    bool vote_call_open = false;
};

}  // namespace brn
