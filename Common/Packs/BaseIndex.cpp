/*
 * Counts the game's own files in each library, by base name and, for pictures, also by stem, and
 * hands out a function that answers from those counts. build() must come before lookup(), which
 * otherwise returns an empty function.
 */
#include "Common/Packs/BaseIndex.h"

#include "Data/Archives/AssetManager.h"
#include "Engine/Core/Text.h"

namespace brn::pack {

void BaseIndex::build(const qv1::data::AssetManager& assets) {
    *this = BaseIndex();
    for (const Library library : all_libraries) {
        const auto index = static_cast<size_t>(library);
        for (const auto& [name, entry] : assets.list(data_kind_of(library), "", "")) {
            // Counting these would make an installed pack's names look like the game's own.
            if (assets.is_pack_entry(data_kind_of(library), entry)) continue;
            ++files_[index][std::string(base_name(name))];
            if (is_picture_name(name)) ++pictures_[index][std::string(stem_of(name))];
        }
    }
    built_ = true;
}

NameLookup BaseIndex::lookup() const {
    if (!built_) return {};
    // Holds a pointer to this index, not a copy, so a later build() changes the answers of
    // functions already handed out.
    return [this](Library library, std::string_view name) {
        const auto index = static_cast<size_t>(library);
        // A library value outside the arrays gets zero counts instead of an access past their end.
        if (index >= library_count) return BaseNames();
        const auto count = [](const Counts& counts, std::string_view key) {
            const auto found = counts.find(eng::lower_ascii(key));
            return found == counts.end() ? 0 : found->second;
        };
        return BaseNames{count(files_[index], name), count(pictures_[index], stem_of(name))};
    };
}

}  // namespace brn::pack
