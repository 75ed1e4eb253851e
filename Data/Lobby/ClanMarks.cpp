// A sheet's pieces take their ids from the order of their names, shorter names first, so "9.png" precedes "10.png".
#include "Data/Lobby/ClanMarks.h"

#include <algorithm>

#include "Data/Archives/AssetManager.h"
#include "Data/Images/Decode.h"

namespace qv {
namespace {

// Names of equal length compare character by character, so "10.png" comes before "11.png".
bool comes_before(const ZipEntry& first, const ZipEntry& second) {
    return first.name.size() != second.name.size() ? first.name.size() < second.name.size() : first.name < second.name;
}

}  // namespace

bool ClanMarks::load(const qv1::data::AssetManager& assets) {
    // Filled without the lock, so other threads go on using the old sheets while the archives are
    // read.
    decltype(sheets_) loaded;
    for (size_t layer = 0; layer < loaded.size(); ++layer) {
        Sheet& sheet = loaded[layer];
        // A missing file becomes an empty sheet, and the other layers still load.
        sheet.zip = assets.read(qv1::data::LibraryKind::clan, sheet_files[layer]).value_or(Bytes());
        sheet.pieces = list_zip(sheet.zip).value_or(std::vector<ZipEntry>());
        std::ranges::sort(sheet.pieces, comes_before);
    }
    const std::lock_guard lock(mutex_);
    sheets_ = std::move(loaded);
    return std::ranges::any_of(sheets_, [](const Sheet& sheet) { return !sheet.pieces.empty(); });
}

int ClanMarks::count(int layer) const {
    // A negative layer turns into a huge index, so the one comparison below rejects it too.
    const auto index = static_cast<size_t>(layer);
    const std::lock_guard lock(mutex_);
    return index < sheets_.size() ? static_cast<int>(sheets_[index].pieces.size()) : 0;
}

std::optional<eng::Image> ClanMarks::picture(int layer, int id) const {
    // Needs no lock, as the array's size is fixed. Id 1 is piece 0.
    if (static_cast<size_t>(layer) >= sheets_.size() || id < 1) return std::nullopt;
    const std::lock_guard lock(mutex_);
    // A reference into `sheets_`, so the lock is held through unzipping: a load in between would
    // replace the bytes and entries.
    const Sheet& sheet = sheets_[static_cast<size_t>(layer)];
    const auto piece = static_cast<size_t>(id - 1);
    if (piece >= sheet.pieces.size()) return std::nullopt;
    const std::optional<Bytes> file = unzip(sheet.zip, sheet.pieces[piece]);
    eng::Image image;
    if (!file || !decode_image(*file, image)) return std::nullopt;
    return image;
}

}  // namespace qv
