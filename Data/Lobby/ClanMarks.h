// The pieces that clans build their marks from: three ZIP files of pictures in the clan library.
#pragma once

#include <array>
#include <mutex>
#include <optional>

#include "Data/Lobby/Zip.h"
#include "Engine/Core/Image.h"

namespace qv1::data {
class AssetManager;
}

namespace qv {

// Safe to use from any thread, also while it loads.
class ClanMarks {
public:
    // The layers, from the bottom up: 0 background, 1 frame, 2 symbol.
    static constexpr std::array<std::string_view, 3> sheet_files = {"background.zip", "frame.zip", "symbol.zip"};

    // False when no layer has a piece.
    bool load(const qv1::data::AssetManager& assets);

    // A layer's ids run from 1 to its count; 0 for a layer that does not exist.
    int count(int layer) const;

    // Nothing for an unknown layer or id, or a picture that does not decode.
    std::optional<eng::Image> picture(int layer, int id) const;

private:
    struct Sheet {
        Bytes zip;
        std::vector<ZipEntry> pieces;  // in the order of their ids
    };

    mutable std::mutex mutex_;
    std::array<Sheet, sheet_files.size()> sheets_;
};

}  // namespace qv
