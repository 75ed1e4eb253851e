// The insignia of the ranks. After the first five, each title has five grades, shown as pips along the bottom.
#include "Common/Rules/Ranks.h"
#include "Engine/Core/Text.h"
#include "Tools/SampleData/Kit/Encoders.h"
#include "Tools/SampleData/Menus/Art.h"
#include "Tools/SampleData/Menus/Look.h"

namespace sample::menus {
namespace {

// Draws a small square picture for each rank and hands it to the collector as a BMP named by the
// rank's number. The rank picks a row of the titles table, and the row's device picks both the
// figure and the colours. The figures are laid out in loose units round the origin and fitted to
// the plate afterwards, so their spacing matters but their absolute position does not. Graded
// ranks give up the bottom strip of the plate to a row of pips.
constexpr int side = 32;
constexpr int grades_a_title = 5;

enum class Device { bar, chevron, diamond, flower, star };

struct Title {
    Device device;
    int count;
};

// The five ranks without grades come first.
constexpr Title titles[] = {
    {Device::bar, 1},     {Device::bar, 2},     {Device::bar, 3},     {Device::bar, 4},     {Device::chevron, 1},
    {Device::chevron, 2}, {Device::chevron, 3}, {Device::chevron, 4}, {Device::diamond, 1}, {Device::diamond, 2},
    {Device::diamond, 3}, {Device::flower, 1},  {Device::flower, 2},  {Device::flower, 3},  {Device::star, 1},
    {Device::star, 2},    {Device::star, 3},    {Device::star, 4},    {Device::star, 5},
};
constexpr int ungraded_ranks = 5;
// The table has 19 titles: 5 + 14 * 5 = 75 ranks. Adding a title without raising the rank count by
// five stops the build here, before rank_mark could index wrongly.
static_assert(ungraded_ranks + (std::size(titles) - ungraded_ranks) * grades_a_title == brn::rank_count);

struct Colours {
    Colour cloth, metal;
};

// By device.
constexpr Colours colours[] = {
    {rgb(0x39402A), look::silver},  {rgb(0x3C4A20), rgb(0xF0C850)}, {rgb(0x223450), look::paper},
    {rgb(0x1C4846), rgb(0xF0C850)}, {rgb(0x7A1E18), rgb(0xFFDC6E)},
};

Shape one_device(Device device) {
    switch (device) {
        case Device::bar: return Shape::box({-10, -1.9f, 10, 1.9f}, 0.5f);
        case Device::chevron: return Shape::polygon({{-11, 2}, {0, -4}, {11, 2}, {11, 6}, {0, 0}, {-11, 6}});
        case Device::diamond: return Shape::polygon({{0, -10}, {6, 0}, {0, 10}, {-6, 0}});
        // Cutting the ring out leaves the flower's centre standing apart from its petals.
        case Device::flower: return Shape::star({}, 10, 6.5f, 8) - Shape::ring({}, 4, 1.4f);
        case Device::star: return Shape::star({}, 10.5f, 4.4f);
    }
    return {};
}

// Stripes are stacked, diamonds stand in a row, and the rest form a ring once there are three.
Shape devices_of(Title title) {
    const Shape one = one_device(title.device);
    const auto count = static_cast<float>(title.count);
    Shape all;
    for (float index = 0; index < count; ++index) {
        if (title.device == Device::bar || title.device == Device::chevron) {
            all += one.moved({0, 6 * index});
        } else if (title.device == Device::diamond) {
            // Three diamonds are narrowed from 12 to 8.4 units and set 9 apart; one or two keep
            // their width and a step of 13.
            all += one.stretched(count > 2 ? 0.7f : 1, 1).moved({(count > 2 ? 9.0f : 13.0f) * index, 0});
        } else {
            // An odd count starts at the top, an even one half a step round, so that two stand
            // side by side and four form a square. The radius grows with the count, from 12.3 for
            // three to 16.5 for five.
            const float first = title.count % 2 == 1 ? -90 : 180 / count - 90;
            all += one.moved(polar(first + 360 * index / count, 6 + 2.1f * count));
        }
    }
    return all;
}

eng::Image rank_mark(int rank) {
    const bool graded = rank >= ungraded_ranks;
    // Rank 12 gives 5 + 7 / 5 = 6, the title of three chevrons, and grade 7 % 5 = 2 below, which
    // lights three pips.
    const Title title = titles[graded ? ungraded_ranks + (rank - ungraded_ranks) / grades_a_title : rank];
    const auto [cloth, metal] = colours[static_cast<size_t>(title.device)];

    Canvas canvas(side, side, black, fine);
    const Rect plate = canvas.bounds();
    canvas.fill(plate, Paint::vertical(plate, cloth.shaded(1.25f), cloth.shaded(0.7f)));
    canvas.fill(Shape::frame(plate, 1), mix(cloth, metal, 0.4f));
    emboss(canvas, devices_of(title).fitted(graded ? Rect{3.5f, 3, 28.5f, 24} : plate.inset(5)), metal);

    const int grade = (rank - ungraded_ranks) % grades_a_title;
    // The grade means nothing for the first five ranks, where the subtraction goes to zero or
    // below, so the loop tests graded first.
    for (int pip = 0; graded && pip < grades_a_title; ++pip) {
        const float left = 3 + 5.4f * static_cast<float>(pip);
        canvas.fill(Rect{left, 26, left + 4.4f, 29.5f}, pip <= grade ? look::lime : black.with_alpha(0.55f));
    }
    return canvas.image();
}

}  // namespace

void add_rank_marks(Collector& files) {
    for (int rank = 0; rank < brn::rank_count; ++rank) {
        files.add(LibraryKind::menu, eng::stringf("inf/class/%d.bmp", rank), encode_bmp(rank_mark(rank)));
    }
}

}  // namespace sample::menus
