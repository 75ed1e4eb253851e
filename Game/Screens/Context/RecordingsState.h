// What the recordings page remembers.
#pragma once

namespace brn {

struct RecordingsState {};

}  // namespace brn
