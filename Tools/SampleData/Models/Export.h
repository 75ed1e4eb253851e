// From designs in centimetres to the bytes of model, motion and texture files.
#pragma once

#include <unordered_map>

#include "Tools/SampleData/Kit/Collector.h"
#include "Tools/SampleData/Kit/Shape.h"
#include "Tools/SampleData/Models/Rig.h"

namespace sample::models {

// The texture of a group of models: a small swatch for each colour. All corners of a facet point at the middle of one
// swatch, so the card never turns to a coarser level, in which the neighbours would be mixed in.
class Palette {
public:
    // `name` is what the models call the texture: no folder and no extension.
    explicit Palette(std::string name, int swatches_a_side = 32) : name_(std::move(name)), side_(swatches_a_side) {}

    const std::string& name() const { return name_; }

    Point coordinates_of(Colour colour);

    // Call it after the last model. Fails the run when the models used more colours than fit.
    void add_picture(Collector& files, LibraryKind library, const std::string& path,
                     const std::function<Colour(Colour)>& change = {}) const;

private:
    std::string name_;
    int side_;
    std::vector<Colour> colours_;
    std::unordered_map<uint32_t, int> index_of_;
};

// How a whole model or motion goes from the way it is designed to the way the game expects it: `facing` turns it, and
// `size` enlarges it about its origin. The enlargement lives in the bones' offsets and the corners, never in a bone's
// own transform, so the files hold turns and offsets only.
struct Framing {
    Mat4 facing;
    float size = 1;
};

Bytes export_skeleton(const Rig& rig, const Framing& framing = {});

// The mesh hangs on a root node called `node` and is skinned to the rig; without bones it is rigid.
Bytes export_piece(const Mesh& mesh, const std::string& node, const Rig& rig, Palette& palette,
                   const Framing& framing = {});

// Moves the bones from `first_bone` up to but not including `end_bone`.
Bytes export_motion(const Motion& motion, const Rig& rig, int first_bone, int end_bone, const Framing& framing = {});

Bytes export_cartridge(const Mesh& mesh, Palette& palette);

}  // namespace sample::models
