// The built-in forces.
#include "Common/Rules/Forces.h"

#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Tables.h"

namespace brn {

// Keeps the built-in forces in one table and finds them by id or by key. The table is static so
// that the spans and pointers handed out stay valid after the call. Lookup by id goes on to the
// pack forces, while lookup by key searches this table alone.
std::span<const ForceDef> base_forces() {
    // id, key, name, country, price, speed, upper defence, lower defence, head-shot avoidance
    static const ForceDef forces[] = {
        {0, "artc", "ARTC", "Korea", 0, 1.0f, 0, 0, 0},
        {1, "delta", "Delta Force", "USA", 1000, 1.0f, 0.02f, 0, 0},
        {2, "rokmc", "ROKMC", "Korea", 1000, 1.0f, 0.02f, 0, 0},
        {3, "ksf", "KSF", "Korea", 1000, 1.01f, 0, 0.02f, 0},
        {4, "sas", "SAS", "England", 1000, 1.0f, 0.03f, 0, 0},
        {5, "gsg9", "GSG-9", "Germany", 1000, 1.0f, 0, 0.03f, 0},
        {6, "gign", "GIGN", "France", 1000, 1.02f, 0, 0, 0},
        {7, "spetsnaz", "Spetsnaz", "Russia", 1000, 1.0f, 0.02f, 0.02f, 0},
        {8, "srg", "SRG", "Hong Kong", 9900, 1.02f, 0.03f, 0.02f, 0.02f},
        {9, "forcerecon", "Force Recon", "USA", 9900, 1.02f, 0.02f, 0.03f, 0.02f},
        {10, "psu", "PSU", "Philippines", 9900, 1.03f, 0.02f, 0.02f, 0.02f},
        {11, "mulan", "Mulan", "China", 30000, 1.04f, 0.02f, 0.02f, 0.03f},
    };
    return forces;
}

const ForceDef* force_def(uint16_t id) {
    const std::span<const ForceDef> forces = base_forces();
    // The id is used as an index, so each row's id must equal its position.
    if (id < forces.size()) return &forces[id];
    // The range test sees the full 16 bits before the cast, so 0x0180 is refused instead of
    // wrapping to 0x80. Ids 12 to 127 give null.
    return is_pack_force(id) ? pack::find_character(static_cast<uint8_t>(id)) : nullptr;
}

const ForceDef* force_by_code(std::string_view key) {
    return find_row(base_forces(), [key](const ForceDef& force) { return eng::equal_nocase(force.key, key); });
}

}  // namespace brn
