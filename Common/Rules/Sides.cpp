// The sides' names.
#include "Common/Rules/Sides.h"

#include "Common/Rules/Tables.h"

namespace brn {

const char* side_name(Side side) {
    static constexpr const char* names[] = {"Red", "Blue", "", "Observer"};
    return row_or(names, side, "");
}

}  // namespace brn
