// Cleaning a map's name.
#include "Common/Rules/Names.h"

#include "Engine/Core/Text.h"

namespace brn {

std::string clean_map_name(std::string_view name) {
    // Lists of maps are saved joined by commas, so a name keeps none.
    std::string kept(name);
    std::erase(kept, ',');
    return eng::lower_ascii(eng::sanitize_text(kept, max_map_name));
}

}  // namespace brn
