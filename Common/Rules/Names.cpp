// Cleaning a map's name.
#include "Common/Rules/Names.h"

#include "Engine/Core/Text.h"

namespace brn {

std::string clean_map_name(std::string_view name) {
    return eng::lower_ascii(eng::sanitize_text(name, max_map_name));
}

}  // namespace brn
