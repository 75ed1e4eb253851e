// Small model files, and real archives to find them in.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "Data/Archives/AssetManager.h"
#include "Data/Models/Model.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/SampleData/Kit/Collector.h"
#include "Tools/SampleData/Models/ModelWriter.h"

namespace qv {

using eng::Vec3;
using qv1::data::LibraryKind;

// A quarter turn about y, which is the same in file and in model axes. It takes +z to +x.
inline const Quat quarter_turn{0, std::sqrt(0.5f), 0, std::sqrt(0.5f)};

inline testing::AssertionResult is_near(Vec3 actual, Vec3 expected) {
    if (eng::distance(actual, expected) < 1e-3f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it is (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

inline FileMesh triangle_on(uint32_t node, float length = 2) {
    FileSubmesh submesh{0, {{{0, 0, 0}}, {{length, 0, 0}, {2, 0, 0}, 0.25f, 0.75f}, {{0, 0.5f, 0}}}, {0, 1, 2}};
    return {node, 0, {submesh}, {}};
}

// One triangle on the last of the nodes.
inline ModelFile piece_of(std::vector<FileNode> nodes, std::string texture = "cloth") {
    const auto last = static_cast<uint32_t>(nodes.size() - 1);
    return {std::move(nodes), {triangle_on(last)}, {{"material", {std::move(texture)}}}, {}};
}

// Moves one node up by 2 file units.
inline ModelFile motion_of(std::string node, float seconds) {
    ModelFile file;
    file.motion_parts.push_back(
        {.name = std::move(node), .position_times = {0, seconds}, .positions = {{}, {0, 2, 0}}});
    return file;
}

template <class Named>
std::vector<std::string> names_of(const std::vector<Named>& list) {
    std::vector<std::string> names;
    for (const Named& item : list) {
        names.push_back(item.name);
    }
    return names;
}

using Names = std::vector<std::string>;

// Add files first; they are packed when the assets are first asked for. Names under "x/" go into a pack's archive.
class ArchivedModels : public testing::Test {
protected:
    void add(LibraryKind kind, std::string_view path, Bytes bytes = {1}) {
        (path.starts_with("x/") ? pack_files_ : client_files_).add(kind, path, std::move(bytes));
    }

    void add(LibraryKind kind, std::string_view path, const ModelFile& file) {
        add(kind, path, sample::models::write_model_file(file));
    }

    const qv1::data::AssetManager& assets() {
        if (!assets_.client_folder().empty()) return assets_;
        add(LibraryKind::area, "a");
        add(LibraryKind::lobby, "a");
        EXPECT_TRUE(client_files_.write(folder_ / "client", "base") && pack_files_.write(folder_ / "packs", "x000"));
        EXPECT_TRUE(assets_.set_client_folder(folder_ / "client"));
        assets_.set_pack_folder(folder_ / "packs");
        return assets_;
    }

    std::string error;

private:
    test::TempFolder folder_;
    sample::Collector client_files_;
    sample::Collector pack_files_;
    qv1::data::AssetManager assets_;
};

}  // namespace qv
