// The head reaches from the chin at 157 cm to the crown at 180.
#include "Tools/SampleData/Models/Soldiers/Headgear.h"

#include "Tools/SampleData/Models/Solids.h"

namespace sample::models {
namespace {

// Shapes the head and what is worn on it, and leaves the binding to bones to the caller. Masks and
// cloth that follow the face grow out of skull_sections, while hats are stacked from their rim by
// one helper that tips them all alike, so dome, band and brim fit together. Many pieces are partly
// sunk into the skull or into each other: the depths decide what shows, so a change to one size
// can bury or uncover its neighbour.
constexpr Facets head_facets{8, 0.4f};
constexpr Facets hat_facets{12, 0.2f};
constexpr Colour rubber = rgb(0x25272B);
constexpr Colour brass = rgb(0xD9B24A);

// Ordered from the chin upwards; skull_up_to relies on that when it takes the first few.
constexpr Section skull_sections[] = {
    {{0, 157, 4}, 3.6f, 4.6f},    {{0, 160, 2}, 6.4f, 7.8f},    {{0, 166.5f, 0.7f}, 7.6f, 9.5f},
    {{0, 173, 0.5f}, 7.7f, 9.7f}, {{0, 177.5f, 0}, 6.4f, 8.2f}, {{0, 180, 0}, 3.4f, 4.6f},
};

// Takes the lowest `section_count` sections, from 1 to 6, and moves their surface outwards by
// `thickness`.
Mesh skull_up_to(size_t section_count, Colour colour, float thickness) {
    std::vector<Section> sections(skull_sections, skull_sections + section_count);
    for (Section& section : sections) {
        section.width += thickness;
        section.depth += thickness;
    }
    // Covers the chin from below as well: with a thickness of 0.9 it goes from 157 down to 156.1.
    sections.front().centre.y -= thickness;
    // Only a cover that includes the crown has to clear it; a partial one keeps its upper edge
    // where it is.
    if (section_count == std::size(skull_sections)) sections.back().centre.y += thickness;
    return stack(sections, colour, head_facets);
}

// Hats sit tipped back: high over the brow, low over the nape.
Mesh hat(const std::vector<Section>& from_rim, Colour colour) {
    // Heights in `from_rim` count from the rim, which lies at y 171.3. The tilt is about the rim's
    // centre, so parts passed in separately still line up.
    return stack(from_rim, colour, hat_facets).placed({0, 171.3f, 0.3f}, {.pitch = 9});
}

Mesh head_strap(float level, float height) {
    return stack({{{0, level - height / 2, 0.5f}, 8.3f, 10.1f}, {{0, level + height / 2, 0.5f}, 8.3f, 10.1f}}, rubber,
                 head_facets);
}

// Made flat at the origin, so that the pitch dips its front edge about its own middle.
Mesh peak(Colour colour) {
    return stack({{{0, -0.4f, 0}, 7.4f, 7}, {{0, 0.4f, 0}, 7.4f, 7}}, colour.shaded(0.8f), head_facets)
        .placed({0, 173.4f, 10}, {.pitch = -7});
}

// Set so far back that its front, at z 4.8 below and 7.4 above, is hidden in the skull. Only the
// sides and the back show, and the face stays free.
Mesh nape_guard(Colour colour) {
    return stack({{{0, 165.5f, -3.2f}, 9.5f, 8}, {{0, 171.5f, -2}, 9.3f, 9.4f}}, colour, head_facets);
}

}  // namespace

Mesh skull(Colour colour, float thickness) {
    return skull_up_to(std::size(skull_sections), colour, thickness);
}

Mesh jaw_cover(Colour colour, float thickness) {
    return skull_up_to(3, colour, thickness);
}

// The pupil reaches 0.1 further forward than the white; with their fronts level the two would
// flicker.
Mesh eyes(Colour white_of_eye, Colour pupil) {
    return (box({3, eye_level, face_front + 0.3f}, {2.7f, 1.2f, 1}, white_of_eye) +
            box({2.8f, eye_level, face_front + 0.4f}, {1.3f, 1.3f, 1}, pupil))
        .with_mirror_image();
}

Mesh dome(Colour colour) {
    return hat({{{0, 0, 0}, 9.2f, 11.2f}, {{0, 4, 0}, 9.1f, 11}, {{0, 8, 0}, 7.4f, 9.1f}, {{0, 10.8f, 0}, 3.8f, 4.8f}},
               colour);
}

// Stands 0.4 out from the dome and starts just below its rim, so it hides the edge.
Mesh hat_band(Colour colour) {
    return hat({{{0, -0.3f, 0}, 9.6f, 11.6f}, {{0, 2.6f, 0}, 9.6f, 11.6f}}, colour);
}

Mesh brim(Colour colour, float width, float droop) {
    return hat(
        {{{0, -0.6f - droop, 0}, 9 + width, 11 + width}, {{0, -droop, 0}, 9 + width, 11 + width}, {{0, 1, 0}, 9, 11}},
        colour);
}

// Grows about a point inside the head, so the rim comes down, from 171.3 to about 170.9, while the
// top goes up. At the sides 9.2 becomes 10.2, which clears a hat_band's 9.6.
Mesh a_size_larger(const Mesh& hat) {
    return hat.scaled({1.11f, 1.16f, 1.1f}, {0, 173.5f, 0});
}

// Ends at 172, just inside the dome, so that no hair comes through the hat.
Mesh hair_under_hat(Colour colour) {
    return stack({{{0, 164, -4.6f}, 6.4f, 4.6f}, {{0, 170, -3}, 8, 6.8f}, {{0, 172, -1.6f}, 8, 8}}, colour,
                 head_facets);
}

// Begins like hair_under_hat but goes on over the crown. Between 170 and 174.5 its front comes out
// of the skull, which makes the hairline.
Mesh short_hair(Colour colour) {
    return stack({{{0, 164, -4.6f}, 6.4f, 4.6f},
                  {{0, 170, -3}, 8, 6.8f},
                  {{0, 174.5f, 0.3f}, 8.2f, 10.3f},
                  {{0, 178.5f, 0.3f}, 7, 9},
                  {{0, 181, 0}, 3.8f, 5.2f}},
                 colour, head_facets);
}

Mesh long_hair(Colour colour) {
    // The root lies inside the hair at the back of the head, so the tail has no visible end there.
    const Mesh tail = tube({{{0, 175, -8.5f}, 1.8f},
                            {{0, 175, -13}, 2.6f},
                            {{0, 168, -15.5f}, 3.2f},
                            {{0, 160, -14.5f}, 2.2f},
                            {{0, 153, -13.5f}, 0.5f}},
                           colour, {6});
    const Mesh lock = slab({{2, 176}, {9.5f, 176}, {7, 169}, {5.5f, 161}, {3, 166}}, 1.4f, colour).moved({7.7f, 0, 0});
    return short_hair(colour) + tail + lock.with_mirror_image();
}

Mesh helmet(Colour colour) {
    const Mesh chin_strap = tube(
        {{{8.1f, 170, 3}, 0.3f, 0.7f}, {{7, 160.5f, 4.5f}, 0.3f, 0.7f}, {{3.4f, 156.7f, 6}, 0.3f, 0.7f}}, rubber, {4});
    // The guard's top reaches above the rim of the dome, and the band covers the place where they
    // meet.
    return dome(colour) + nape_guard(colour.shaded(0.9f)) + hat_band(colour.shaded(0.72f)) +
           chin_strap.with_mirror_image();
}

Mesh helmet_with_goggles(Colour colour) {
    // The lens stands 0.2 in front of the frame. Both are made at the origin, so one pitch leans
    // them together against the slope of the helmet.
    const Mesh eyepiece = box({}, {13, 4.2f, 3}, rubber, 0.7f) + box({0, 0, 1}, {11, 2.8f, 1.4f}, rgb(0xE0A23C), 0.4f);
    return helmet(colour) + eyepiece.placed({0, 177.4f, 9.3f}, {.pitch = 22});
}

// The visor is pushed up: its lower edge, at 172.2, is above the eyes. One rod runs right through
// the head, and its two ends serve as hinges.
Mesh helmet_with_visor(Colour colour) {
    const Mesh visor = stack({{{0, 172.2f, 5}, 9.9f, 8.4f}, {{0, 177.5f, 3.6f}, 9.7f, 8}}, rgb(0x86B4CF), head_facets);
    return helmet(colour) + visor + rod({-10.6f, 173, -1}, {10.6f, 173, -1}, 1.6f, rubber, 6);
}

Mesh peaked_cap(Colour colour) {
    return dome(colour) + peak(colour);
}

Mesh field_cap(Colour colour) {
    return hat({{{0, 0, 0}, 9.2f, 11.2f}, {{0, 8, 0.6f}, 8.6f, 10.2f}, {{0, 9.6f, 0}, 6, 7}}, colour) + peak(colour) +
           box({0, 177.3f, 10.5f}, {2.6f, 2.6f, 0.8f}, brass);
}

Mesh beret(Colour colour) {
    // Shifted and rolled so that the crown hangs to one side, with the badge on the other.
    const Mesh crown = ball({}, {11.5f, 4.6f, 12}, colour, 10).placed({2, 178.4f, -0.6f}, {0, 8, 15});
    return dome(colour) + crown + hat_band(rubber) + box({-4.4f, 177.6f, 10.2f}, {2.4f, 3, 1}, brass);
}

Mesh beanie(Colour colour) {
    return dome(colour) + hat_band(colour.shaded(1.3f));
}

// The lower part sits back from the face, as the nape guard does, and is wider than the jaw, so it
// frames the head and hides the neck.
Mesh hood(Colour colour) {
    return dome(colour) + stack({{{0, 153, -2.5f}, 10, 8.6f}, {{0, 160, -2}, 8.4f, 8}, {{0, 172, -1.4f}, 9.1f, 9.7f}},
                                colour, head_facets);
}

Mesh bandana(Colour colour) {
    const Mesh end =
        tube({{{0.5f, 170.5f, -11}, 1.2f, 0.6f}, {{2.6f, 167, -13.4f}, 1.8f, 0.4f}, {{3.6f, 161, -13}, 0.5f, 0.3f}},
             colour, {4});
    return hat_band(colour) + end.with_mirror_image();
}

Mesh boonie(Colour colour) {
    return dome(colour) + hat_band(colour.shaded(0.7f)) + brim(colour, 4.6f, 1.4f);
}

Mesh beard(Colour colour) {
    return stack({{{0, 155.8f, 5}, 3.8f, 4.6f}, {{0, 159.6f, 3.6f}, 6.8f, 6.8f}, {{0, 164.4f, 4}, 7.6f, 6.6f}}, colour,
                 head_facets);
}

Mesh face_paint(Colour colour) {
    const Mesh streak = box({}, {3.6f, 0.9f, 0.5f}, colour).placed({3.3f, 167.2f, face_front}, {.roll = 14});
    // Repeated first and mirrored afterwards: two streaks on each cheek, at 167.2 and 165.3.
    return streak.repeated(2, Mat4::translation({0, -1.9f, 0})).with_mirror_image();
}

Mesh scarf(Colour colour) {
    return jaw_cover(colour, 0.9f) +
           slab({{9.8f, 166.8f}, {13, 166.4f}, {12, 160}, {9, 151}, {6, 157}}, 7, colour, 1.6f);
}

Mesh sunglasses(Colour lens) {
    const Mesh side = box({3.4f, eye_level - 0.2f, face_front + 1}, {5.4f, 3.2f, 1}, lens, 0.4f) +
                      tube({{{5.6f, eye_level + 0.8f, 11}, 0.3f, 0.5f},
                            {{8.1f, eye_level + 0.8f, 6.4f}, 0.3f, 0.5f},
                            {{8.1f, eye_level + 0.6f, -1}, 0.3f, 0.5f}},
                           rubber, {4});
    // The lenses end 0.7 from the middle, so this bar is what joins them.
    return side.with_mirror_image() + box({0, eye_level + 1.1f, face_front + 1.2f}, {12, 0.7f, 1}, rubber);
}

Mesh goggles(Colour lens) {
    // The strap goes all the way round; the frame swallows its front part.
    return head_strap(eye_level, 2) + box({0, eye_level, face_front}, {14.6f, 5, 4}, rubber, 0.9f) +
           box({0, eye_level, face_front + 1.6f}, {12.2f, 3.3f, 1.4f}, lens, 0.5f);
}

Mesh gas_mask(Colour lens) {
    const Vec3 eye{3.6f, eye_level, face_front};
    const Vec3 outwards{0.25f, 0, 1};
    // The rim starts 1 cm behind the face, so that it closes against the curved mask, and the lens
    // stands 0.2 out of it.
    const Mesh eyepiece = lathe(eye, outwards, {{-1, 3}, {1.7f, 2.8f}}, rubber.shaded(1.7f)) +
                          lathe(eye, outwards, {{0, 2.1f}, {1.9f, 2.1f}}, lens);
    const Mesh snout = lathe({0, 163.4f, 8}, {0, -0.45f, 1}, {{0, 4.6f}, {5, 3.2f}, {6.4f, 2.4f}}, rubber.shaded(1.5f));
    // Sits on the left only, so it stays out of the mirroring below.
    const Mesh filter = lathe({-4, 161.6f, 8}, {-1, -0.5f, 0.7f}, {{0, 2}, {2, 3.4f}, {5.4f, 3.4f}}, rgb(0x6B7166));
    return skull_up_to(4, rubber, 0.45f) + eyepiece.with_mirror_image() + snout + filter;
}

Mesh headset(Colour colour) {
    const Mesh cup = lathe({7.4f, 167.6f, 0}, rightward, {{0, 3.8f}, {3, 3.8f}, {4, 2.6f}}, colour);
    // The boom runs from the left cup to the mouth, and its thicker end is the microphone.
    const Mesh boom = tube({{{-10, 166, 2}, 0.35f}, {{-8.4f, 162.6f, 9.5f}, 0.35f}, {{-3, 162, 12.2f}, 0.8f}}, rubber,
                           {4, 0, upward});
    return cup.with_mirror_image() + boom;
}

Mesh balaclava(Colour colour, Colour skin) {
    // The slit is a skin-coloured box, not a hole. Its front, at z 10.7, lies just outside the
    // cloth but behind the whites of the eyes at 11, so they still show. The slab covers the nose,
    // which reaches 12.2.
    return skull(colour, 0.35f) + box({0, eye_level + 0.2f, face_front - 0.4f}, {9.6f, 3.6f, 1.8f}, skin, 0.3f) +
           slab({{10, 167.6f}, {11.2f, 167.6f}, {12.8f, 165}, {10, 162}}, 3.4f, colour, 0.5f);
}

}  // namespace sample::models
