// From pack files to content that the game can use: checked, and laid out as archives beside Quorvale's.
#pragma once

#include "Common/Packs/BaseIndex.h"
#include "Common/Packs/Manifest.h"

namespace brn::pack {

// A path in `parent` that is not in use: the prefix and eight random hexadecimal digits.
std::filesystem::path fresh_mount_folder(const std::filesystem::path& parent, std::string_view prefix = {});
// With all that is in it. Errors are ignored, and an empty path is nothing.
void remove_mount_folder(const std::filesystem::path& folder);

// Empties the folder, then writes "<library>/x001.qvf" for the first pack, and so on.
bool lay_out_archives(const std::filesystem::path& folder, std::span<const Pack> packs, std::string* error = nullptr);

// Lays the packs out, makes the folder the assets' pack folder and checks the models. A failure leaves neither behind.
bool attach_packs(const std::filesystem::path& folder, std::span<const Pack> packs, const Mounted& content,
                  qv1::data::AssetManager& assets, std::string* error);

// A client's whole road: proves that the files are the packs of the server's manifest and keep the rules, then attaches
// them. The caller mounts `content`. The error is a sentence for the player.
bool install_packs(std::span<const std::filesystem::path> files, const eng::json::Value& manifest,
                   qv1::data::AssetManager& assets, const BaseIndex& base, const std::filesystem::path& folder,
                   uint32_t max_picture_side, Mounted& content, std::string* error = nullptr);

}  // namespace brn::pack
