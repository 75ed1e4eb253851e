// The table of sprays.
#include "Common/Rules/Shop/Sprays.h"

#include <iterator>

namespace brn {
namespace {

// A row's place has to be its id minus one, because spray() indexes the table instead of searching
// it. The next spray goes at the end with id 17; removing or reordering rows would make ids lead
// to the wrong spray. Rows 12 and 13 have no picture.
constexpr Spray spray_table[] = {
    {1, "E131", "Spray 01", "spray/spray_ch_001.tga", "spraycan_001_lb.bmp"},
    {2, "E132", "Spray 02", "spray/spray_ch_002.tga", "spraycan_002_lb.bmp"},
    {3, "E133", "Spray 03", "spray/spray_ch_003.tga", "spraycan_003_lb.bmp"},
    {4, "E134", "Spray 04", "spray/spray_ch_004.tga", "spraycan_004_lb.bmp"},
    {5, "E152", "Spray 05", "spray/spray_ch_005.tga", "spraycan_005_lb.bmp"},
    {6, "E170", "Spray 06", "spray/spray_ch_006.tga", "spraycan_006_lb.bmp"},
    {7, "E171", "Spray 07", "spray/spray_ch_007.tga", "spraycan_007_lb.bmp"},
    {8, "E172", "Spray 08", "spray/spray_ch_008.tga", "spraycan_008_lb.bmp"},
    {9, "E180", "Spray 09", "spray/spray_ch_009.tga", "spraycan_009_lb.bmp"},
    {10, "E181", "Spray 10", "spray/spray_ch_010.tga", "spraycan_010_lb.bmp"},
    {11, "E182", "Spray 11", "spray/spray_ch_011.tga", "spraycan_011_lb.bmp"},
    {12, "E193", "Spray 12", "spray/spray_ch_012.tga", ""},
    {13, "E194", "Spray 13", "spray/spray_ch_013.tga", ""},
    {14, "E195", "Spray 14", "spray/spray_ch_014.tga", "spraycan_014_lb.bmp"},
    {15, "E199", "Spray 15", "spray/spray_ch_015.tga", "spraycan_015_lb.bmp"},
    {16, "E381", "Spray 16", "spray/spray_ch_016.tga", "spraycan_016_lb.bmp"},
};

}  // namespace

std::span<const Spray> sprays() {
    return spray_table;
}

const Spray* spray(uint16_t id) {
    // Id 0 is turned down before the subtraction. Id 16 reads index 15, the last row, and 17 gives
    // null. The pointer leads into the static table, so it stays valid and is not to be freed.
    return id >= 1 && id <= std::size(spray_table) ? &spray_table[id - 1] : nullptr;
}

}  // namespace brn
