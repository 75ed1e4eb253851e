// Makes the bytes of a ".brnpack" file, as Common/Packs/Pack.h draws it. Nothing is checked: load the result for that.
#pragma once

#include "Common/Packs/Pack.h"

namespace brn::pack {

struct SourceFile {
    Library library = Library::area;
    std::string name;  // whole: "x/<pack>/..."
    eng::Bytes bytes;
};

struct PackSource {
    std::string id;
    uint32_t version = 1;
    std::string definitions;
    std::vector<SourceFile> files;
};

// Files with the same contents share their bytes.
eng::Bytes write_pack(const PackSource& source);

}  // namespace brn::pack
