// Writes the files that Data/Models reads.
#pragma once

#include <span>

#include "Data/Archives/Bytes.h"
#include "Data/Models/ModelFile.h"

namespace sample::models {

// An LMA file: a model, a motion or a point file. The names of motion parts are cut after 40 bytes.
qv::Bytes write_model_file(const qv::ModelFile& file);

// An ".fpd" file, of three corners for each triangle. Only positions and texture coordinates are stored.
qv::Bytes write_cartridge_file(std::span<const qv::FileVertex> corners);

}  // namespace sample::models
