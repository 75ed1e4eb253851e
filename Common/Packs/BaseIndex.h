// The names of Quorvale's own files, library by library, so that a pack's can be kept apart from them.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <unordered_map>

#include "Common/Packs/Library.h"

namespace qv1::data {
class AssetManager;
}

namespace brn::pack {

struct BaseNames {
    uint64_t files = 0;     // with this base name
    uint64_t pictures = 0;  // with its stem
};

// An empty one switches the rules on names off.
using NameLookup = std::function<BaseNames(Library, std::string_view base_name)>;

class BaseIndex {
public:
    // Files of installed packs are left out.
    void build(const qv1::data::AssetManager& assets);
    bool built() const { return built_; }

    // Empty until the index is built, and good for as long as the index lives.
    NameLookup lookup() const;

private:
    using Counts = std::unordered_map<std::string, uint64_t>;

    std::array<Counts, library_count> files_;
    std::array<Counts, library_count> pictures_;
    bool built_ = false;
};

}  // namespace brn::pack
