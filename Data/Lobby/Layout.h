// Interface layout files: a page of the menus as a tree of blocks and keys.
//
//   *BUTTON  // join the room
//   {
//       *ID 19
//       *RECT 812 690 904 722
//       *UNITTEX "join_1"
//   }
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv1::data {
class AssetManager;
}

namespace qv {

struct LayoutNode {
    std::string kind;     // the keyword that opened the block
    std::string comment;  // the comment on that keyword's line
    std::map<std::string, std::vector<std::string>, std::less<>> values;
    std::vector<LayoutNode> children;

    // The key "ID"; 0 without one.
    int id() const { return get_int("ID", 0); }

    // The key's first word as a whole number; `fallback` when the key is absent or has no words.
    int get_int(std::string_view key, int fallback) const;

    // The key's first word without its quotes; empty when there is none.
    std::string get_text(std::string_view key) const;

    // The key "RECT". False, leaving the outputs alone, when it has fewer than four words.
    bool rect(int& left, int& top, int& right, int& bottom) const;

    // Both search this node and then its subtrees, in file order. An empty kind makes `find` take any.
    const LayoutNode* find(int wanted_id, std::string_view wanted_kind = {}) const;
    void find_all(std::string_view wanted_kind, std::vector<const LayoutNode*>& found) const;
};

// The text's only top-level block, or a "PAGE" that holds them all; nothing when it has none.
std::optional<LayoutNode> parse_layout(std::string_view text);

// The text that parses back into this tree, but for its comments.
std::string write_layout(const LayoutNode& root);

// Reads "<name>.txt" from the lobby library; nothing when it is missing or holds no block.
std::optional<LayoutNode> read_layout(const qv1::data::AssetManager& assets, std::string_view name);

}  // namespace qv
