// Packs named sprites onto one picture, and writes it with its sprite list into the lobby library.
//
//   SpriteSheet sheet("shop");
//   sheet.add("sale_tag", 40, 16, [](Canvas& canvas) { ... });
//   sheet.add_strip("tray", 203, 144, 3, [](Canvas& canvas, int frame) { ... });
//   sheet.write(files);
#pragma once

#include "Tools/SampleData/Kit/Collector.h"
#include "Tools/SampleData/Menus/Look.h"

namespace sample::menus {

class SpriteSheet {
public:
    explicit SpriteSheet(std::string name) : name_(std::move(name)) {}

    // The size is that of one frame, in layout units. Give a scale of 1 to a sprite that the game draws at its own
    // size, and to a strip for a page's button or tab, whose frames are counted from its height in pixels.
    void add(std::string name, int width, int height, const std::function<void(Canvas&)>& paint, float scale = fine);
    void add_strip(std::string name, int width, int height, int frame_count,
                   const std::function<void(Canvas&, int frame)>& paint, float scale = fine);

    void write(Collector& files);

private:
    struct Piece {
        std::string name;
        eng::Image picture;
    };

    std::string name_;
    std::vector<Piece> pieces_;
};

// For a sprite so large that it has a picture file to itself.
void add_whole_sheet_sprite(Collector& files, const std::string& name, const eng::Image& opaque_picture);

}  // namespace sample::menus
