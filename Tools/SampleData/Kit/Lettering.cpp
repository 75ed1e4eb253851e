// Glyph outlines from TrueType files, through stb_truetype.
#include "Tools/SampleData/Kit/Lettering.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <span>

#include "Engine/Core/Files.h"

namespace sample {
namespace {

// One typeface, kept in memory for as long as its outlines may be asked for. Each early return in
// the constructor leaves capital_height_ at 0, which is what loaded() tests.
class Font {
public:
    explicit Font(const char* file) {
        auto bytes = eng::read_file(eng::path_from_utf8(BRANNOCH_FONT_FOLDER) / file);
        if (!bytes || bytes->empty()) return;
        file_ = std::move(*bytes);
        if (!stbtt_InitFont(&info_, file_.data(), 0)) return;
        int left = 0, bottom = 0, right = 0;
        // H stands on the baseline with a flat top, so the upper edge of its box is the height of
        // the capitals.
        stbtt_GetCodepointBox(&info_, 'H', &left, &bottom, &right, &capital_height_);
    }
    // stb_truetype keeps pointers into file_ inside info_, so a copied info_ would still refer to
    // the first object's bytes.
    Font(const Font&) = delete;

    bool loaded() const { return capital_height_ > 0; }
    float capital_height() const { return static_cast<float>(capital_height_); }

    // From this letter's origin to the next one's, in the font's own units.
    float advance(char letter, char next) const {
        int width = 0;
        stbtt_GetCodepointHMetrics(&info_, letter, &width, nullptr);
        // Kerning is usually negative for pairs such as "AV", drawing them closer together.
        return static_cast<float>(width + stbtt_GetCodepointKernAdvance(&info_, letter, next));
    }

    // In the font's own units, with y turned to run down from the baseline.
    Shape glyph(char letter) const {
        stbtt_vertex* vertices = nullptr;
        const int count = stbtt_GetCodepointShape(&info_, letter, &vertices);
        const auto place = [](float x, float y) { return Point{x, -y}; };
        std::vector<Points> outlines;
        for (const stbtt_vertex& vertex : std::span(vertices, static_cast<size_t>(count))) {
            // Each move starts a new outline, and the vertices after it extend that one. The
            // reference below must be taken after emplace_back, which may relocate the outlines. A
            // curve begins at the outline's last point, so the order of vertices matters.
            if (vertex.type == STBTT_vmove) outlines.emplace_back();
            Points& outline = outlines.back();
            const Point to = place(vertex.x, vertex.y);
            if (vertex.type == STBTT_vcurve) {
                outline = outline + curve(outline.back(), place(vertex.cx, vertex.cy), to);
            } else {
                outline.push_back(to);
            }
        }
        stbtt_FreeShape(&info_, vertices);
        return Shape::from_outlines(std::move(outlines));
    }

private:
    eng::Bytes file_;
    stbtt_fontinfo info_{};
    int capital_height_ = 0;
};

// In the order of Typeface.
const std::array<Font, 3>& fonts() {
    // Built in place on the first call, which C++ makes safe between threads, and kept until the
    // program ends. lettering() uses the Typeface value as an index here.
    static const std::array<Font, 3> all = {
        Font("truetype/play/Play-Bold.ttf"),
        Font("truetype/roboto/unhinted/RobotoCondensed-Bold.ttf"),
        Font("truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"),
    };
    return all;
}

}  // namespace

// Lays the glyphs out from x = 0 with the capitals centred on y = 0, shrinks the line if it is too
// wide, and only then moves it to the anchor. A face that did not load gives an empty shape.
Shape lettering(std::string_view text, Point anchor, const TextStyle& style) {
    const Font& font = fonts()[static_cast<size_t>(style.face)];
    if (!font.loaded()) return {};

    const float scale = style.height / font.capital_height();
    Shape line;
    float pen = 0;
    for (size_t index = 0; index < text.size(); ++index) {
        // Glyphs have their baseline at y = 0. For a height of 12 this puts it at 6, with the tops
        // of the capitals at -6.
        line += font.glyph(text[index]).scaled(scale).moved({pen, style.height / 2});
        const char next = index + 1 < text.size() ? text[index + 1] : ' ';
        pen += font.advance(text[index], next) * scale + style.tracking;
    }
    if (const float width = line.bounds().width(); style.max_width > 0 && width > style.max_width) {
        // The whole line shrinks, tracking included: a width of 120 with a limit of 90 gives a
        // factor of 0.75.
        line = line.scaled(style.max_width / width);
    }

    // Alignment goes by the drawn outlines, not by the pen, so the blank space beside the outer
    // letters and the tracking after the last one do not push the text off its anchor.
    const Rect ink = line.bounds();
    float held_at = ink.centre().x;
    if (style.align == Align::left) held_at = ink.left;
    if (style.align == Align::right) held_at = ink.right;
    return line.moved({anchor.x - held_at, anchor.y});
}

bool typefaces_are_installed() {
    return std::ranges::all_of(fonts(), &Font::loaded);
}

}  // namespace sample
