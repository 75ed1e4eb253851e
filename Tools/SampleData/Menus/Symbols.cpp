// The figures. Most are drawn as their right half and mirrored.
#include "Tools/SampleData/Menus/Symbols.h"

namespace sample::menus {
namespace {

// From the right half of an outline, running from its top to its bottom.
Shape symmetric(Points right_half) {
    // Goes back up the points given, adding each one's mirror image, so the outline runs down the
    // right and up the left. {0, -22}, {10, 0} gains {-10, 0} and {0, -22}: a triangle whose tip
    // is listed twice, which adds no area. The starting index is taken once, so the added points
    // are not mirrored again.
    for (auto index = right_half.size(); index-- > 0;) {
        right_half.push_back({-right_half[index].x, right_half[index].y});
    }
    return Shape::polygon(std::move(right_half));
}

Shape on_both_sides(const Shape& right) {
    return right + right.mirrored(0);
}

// Turns about the origin, so the piece must be drawn away from the centre, here at the top. A
// count of 4 gives turns of 0, 90, 180 and 270 degrees.
Shape all_round(const Shape& piece, int count) {
    Shape all;
    for (int index = 0; index < count; ++index) {
        all += piece.rotated(360.0f * static_cast<float>(index) / static_cast<float>(count));
    }
    return all;
}

Shape chevrons() {
    const Shape one = symmetric({{0, -50}, {46, -18}, {46, 2}, {0, -30}});
    // A step of 30 leaves a gap of 10 below the first chevron's underside, and the small triangle
    // begins 10 below the second's.
    return one + one.moved({0, 30}) + symmetric({{0, 10}, {24, 27}, {0, 44}});
}

Shape dagger() {
    return symmetric({{0, -55}, {9, -36}, {8, 16}, {22, 16}, {22, 24}, {5, 24}, {5, 44}}) + Shape::circle({0, 48}, 8);
}

Shape skull() {
    // Angles are in degrees with y pointing down, so -90 is the top and the arc runs clockwise
    // down the right side to the jaw.
    const Shape head = symmetric(arc({0, -10}, 40, -90, 35) + Points{{34, 26}, {22, 30}, {21, 50}});
    // The gaps between the teeth run to 51, one past the jaw's edge at 50, so that no sliver is
    // left below them.
    return head - on_both_sides(Shape::ellipse({6, -8, 29, 14}) + Shape::box({5, 36, 9, 51})) -
           symmetric({{0, 14}, {6, 27}});
}

Shape wings() {
    const Shape wing = Shape::polygon({{10, -14}, {62, -34}, {56, -17}, {10, -2}}) +
                       Shape::polygon({{10, 2}, {54, -12}, {47, 4}, {10, 13}}) +
                       Shape::polygon({{10, 17}, {44, 9}, {35, 23}, {10, 27}});
    return on_both_sides(wing) + symmetric({{0, -38}, {7, -24}, {6, 26}, {0, 42}});
}

Shape anchor() {
    // The curved arms have their lowest point at 6 + 38 = 44, just where the shank ends.
    return Shape::ring({0, -40}, 12, 6) + Shape::box({-4.5f, -31, 4.5f, 44}) + Shape::box({-22, -22, 22, -14}) +
           Shape::stroke(arc({0, 6}, 38, 15, 165), 9) + on_both_sides(Shape::polygon({{40, -2}, {48, 24}, {25, 17}}));
}

Shape trident() {
    const Shape tip = symmetric({{0, -22}, {10, 0}});
    // The prong drops straight from its tip, then follows a quarter circle to {0, 16}, where it
    // meets its mirror image on the shaft.
    const Shape prong = Shape::stroke(Points{{28, -26}} + arc({0, -12}, 28, 0, 90), 8) + tip.moved({28, -22});
    return on_both_sides(prong) + Shape::box({-4.5f, -36, 4.5f, 55}) + tip.moved({0, -34});
}

Shape flame() {
    // The tongue leans, so its whole outline is given; each curve starts where the one before
    // ended, and the last returns to the first point. The hollow alone is mirrored.
    const Shape tongue =
        Shape::polygon(curve({2, -55}, {8, -24}, {40, -14}, {36, 18}) +
                       curve({36, 18}, {32, 56}, {-36, 60}, {-36, 14}) + curve({-36, 14}, {-34, -4}, {-22, -20}) +
                       curve({-22, -20}, {-20, -8}, {-12, -4}) + curve({-12, -4}, {-18, -34}, {2, -55}));
    return tongue - symmetric(curve({0, 4}, {26, 30}, {12, 42}, {0, 42}));
}

Shape paw() {
    // The toe is centred on the origin so that turning and scaling act about its own middle. They
    // must come before the move, or the toe would swing round the paw.
    const Shape toe = Shape::ellipse({-10, -15, 10, 15});
    return symmetric(curve({0, -2}, {20, -2}, {44, 40}, {20, 44}) + curve({20, 44}, {10, 44}, {0, 39})) +
           on_both_sides(toe.rotated(8).moved({14, -30}) + toe.scaled(0.9f).rotated(24).moved({38, -6}));
}

// The outline starts at x = 7 instead of on the axis, so closing it makes a middle battlement 14
// wide. The doorway reaches one unit past the base to cut it open.
Shape tower() {
    const Shape keep = symmetric(
        {{7, -48}, {7, -36}, {17, -36}, {17, -48}, {32, -48}, {32, -22}, {23, -14}, {26, 36}, {35, 40}, {35, 50}});
    return keep - symmetric(arc({0, 26}, 10, -90, 0) + Points{{10, 51}}) - Shape::box({-3, -14, 3, 2});
}

Shape mountain() {
    return Shape::polygon({{-55, 36}, {-12, -42}, {14, 2}, {26, -14}, {55, 36}}) -
           Shape::polygon({{-12, -28}, {0, -7}, {-7, -11}, {-13, -3}, {-18, -11}, {-24, -7}});
}

Shape spade() {
    return symmetric(curve({0, -52}, {18, -26}, {46, -14}, {44, 10}) + curve({44, 10}, {42, 34}, {14, 36}, {5, 20}) +
                     curve({5, 20}, {6, 40}, {18, 50}));
}

Shape bullets() {
    // The bullet's tip ends at -22 and its case starts at -19, which leaves a thin line between
    // them.
    const Shape round = symmetric(curve({0, -50}, {9, -38}, {8, -22})) +
                        symmetric({{8, -19}, {8, -14}, {12, -8}, {12, 40}, {9, 42}, {12, 45}, {12, 50}});
    return round + on_both_sides(round.moved({31, 0}));
}

Shape parachute() {
    const Shape canopy = symmetric(arc({0, -6}, 46, -90, 0) + curve({46, -6}, {31, -20}, {16, -6}) +
                                   curve({16, -6}, {8, -13}, {0, -13}));
    // One stroke runs from the rim to the load and back up, giving two cords; mirroring makes
    // four. The box covers the point where they meet.
    return canopy + on_both_sides(Shape::stroke({{44, -6}, {0, 42}, {16, -6}}, 4)) + Shape::box({-8, 38, 8, 52}, 2);
}

Shape lotus() {
    const Shape petal = symmetric(curve({0, -72}, {22, -42}, {0, -8}));
    // The petals turn about the origin, just below their foot, so they fan out from one place: one
    // upright and two smaller ones on each side.
    return petal + on_both_sides(petal.scaled(0.92f).rotated(40) + petal.scaled(0.8f).rotated(80));
}

}  // namespace

// The figures are drawn round the origin at differing sizes, roughly 50 units each way, so a
// caller has to fit them to its own space. Compass has no drawing in the switch: it breaks out to
// the last line, as does a value that names no figure.
Shape symbol_shape(Symbol symbol) {
    switch (symbol) {
        case Symbol::star: return Shape::star({}, 50, 20);
        case Symbol::chevrons: return chevrons();
        case Symbol::bolt:
            return Shape::polygon({{6, -52}, {30, -52}, {10, -12}, {32, -12}, {-20, 54}, {-5, 6}, {-28, 6}});
        case Symbol::dagger: return dagger();
        case Symbol::skull: return skull();
        case Symbol::wings: return wings();
        case Symbol::crosshair:
            return Shape::ring({}, 38, 8) + all_round(Shape::box({-4, -52, 4, -17}), 4) + Shape::circle({}, 6);
        case Symbol::crown: return symmetric({{0, -42}, {22, -2}, {50, -26}, {40, 22}}) + Shape::box({-40, 28, 40, 39});
        case Symbol::anchor: return anchor();
        case Symbol::trident: return trident();
        case Symbol::flame: return flame();
        case Symbol::paw: return paw();
        case Symbol::tower: return tower();
        case Symbol::mountain: return mountain();
        case Symbol::arrowhead:
            return symmetric({{0, -52}, {40, 48}, {0, 24}}) - symmetric({{0, -16}, {13, 17}, {0, 9}});
        // The turn is about {0, -8}, a point on the mirror axis, so the two blades cross there.
        case Symbol::crossed_swords: return on_both_sides(dagger().stretched(0.7f, 1.15f).rotated(42, {0, -8}));
        case Symbol::spade: return spade();
        case Symbol::gear: return Shape::ring({}, 38, 21) + all_round(symmetric({{6, -50}, {10, -33}}), 8);
        case Symbol::moon:
            // The inner arc runs backwards, from 289 down to 71, so that it starts about where the
            // outer one ends and closes the crescent.
            return Shape::polygon(arc({}, 48, 50, 310) + arc({18, 0}, 39, 289, 71)) + Shape::star({24, 0}, 20, 8);
        case Symbol::sun: return Shape::circle({}, 23) + all_round(symmetric({{0, -52}, {7, -29}}), 12);
        case Symbol::bullets: return bullets();
        case Symbol::parachute: return parachute();
        case Symbol::lotus: return lotus();
        case Symbol::compass:
        case Symbol::count: break;
    }
    return Shape::star({}, 54, 12, 4) + Shape::ring({}, 36, 5) + Shape::star({}, 28, 10, 4).rotated(45);
}

Shape shield_shape(Rect into) {
    // The unit outline touches -1 and 1 both ways, so scaling by half the width and height fills
    // the rectangle exactly and takes on its proportions. A 40 by 60 rectangle scales it by 20 and
    // 30. The move must come last, as the scaling works from the origin.
    const Shape unit = symmetric(Points{{0, -1}, {1, -0.82f}} + curve({1, 0.05f}, {0.95f, 0.7f}, {0, 1}));
    return unit.stretched(into.width() / 2, into.height() / 2).moved(into.centre());
}

}  // namespace sample::menus
