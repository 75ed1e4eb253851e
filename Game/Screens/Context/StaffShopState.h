// What the staff panel's Shop tab remembers: the working copy of the server's shop and where each sub-page was left.
// It outlives closing the panel, so unsaved changes wait until they are saved or undone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Rules/Shop/ShopConfig.h"

namespace brn {

enum class ShopSubTab : int { catalog, coins_and_gifts, capsules, lobby_line, duffle_bags };
constexpr int shop_sub_tab_count = 5;

// One row of the catalog's list.
struct CatalogRow {
    uint16_t id = 0;
    std::string name;

    bool operator==(const CatalogRow&) const = default;
};

struct StaffShopState {
    ShopConfig working;
    bool has_copy = false;  // the working copy has been filled
    bool dirty = false;     // it has changes that the server has not taken yet
    bool saving = false;    // sent, and not yet answered
    bool refused = false;   // the last save was not taken; the changes are still here
    int sub_tab = 0;        // a ShopSubTab
    int catalog_kind = 0;   // a ShopKind
    int catalog_pick = -1;  // the id of the thing picked, -1 none
    std::string search;
    int capsule_pick = 0;
    int bag_pick = 0;

    // The catalog's rows for the kind and search they were made for: the base tables never change while the game
    // runs, so a long list is not walked again every frame.
    std::vector<CatalogRow> catalog_rows;
    int rows_kind = -1;
    std::string rows_search;
};

}  // namespace brn
