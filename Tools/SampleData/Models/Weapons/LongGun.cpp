// The kit of parts. They fit one another because all receivers have their bore, their top and their front in one place.
// The left side gets the small details: it is the one that the player sees.
#include "Tools/SampleData/Models/Weapons/LongGun.h"

#include <algorithm>

#include "Tools/SampleData/Models/Solids.h"

namespace sample::models {
namespace {

// Builds a long gun from a `LongGun` description, with one function for each kind of part.
// `assemble` is the way in: it joins the fixed parts into the body, keeps the working part and the
// magazine as meshes of their own, and records the points for muzzle, ejection port and supporting
// hand. Part functions do not pass results to one another; they meet because they use the same
// levels and read the same description. Here x points right, y up and z towards the muzzle, with
// the pistol grip at the origin.
constexpr float bore_level = 8.5f;
constexpr float receiver_top = 12;
// Many outlines below write this plane as a plain 19, so they have to change along with it.
constexpr float receiver_front = 19;
constexpr float butt = -length_of_pull;
constexpr Colour lens = rgb(0x3F86B8);
constexpr Colour sight_dot = rgb(0xFF5A3C);
constexpr Colour shell_red = rgb(0xB8352C);

Vec3 on_bore(float z) {
    return {0, bore_level, z};
}

Mat4 along_barrel(float step) {
    return Mat4::translation({0, 0, step});
}

// As many copies as fit from `from` to `to`; the mesh is made at z = 0.
Mesh row(const Mesh& mesh, float from, float to, float spacing) {
    // `to` limits where a copy starts, not where it ends. From 1 to 9 at a spacing of 4 the
    // quotient is 2, and the one added is the mesh at `from` itself: copies at 1, 5 and 9. The
    // spacing must be positive.
    return mesh.moved({0, 0, from}).repeated(static_cast<int>((to - from) / spacing) + 1, along_barrel(spacing));
}

Mesh rail(float level, float from, float to, Colour metal) {
    // The teeth are 1 long and centred on their position, so the row is drawn in by 0.5 at both
    // ends to keep them on the strip. A spacing of 1.9 leaves gaps of 0.9.
    return box({0, level + 0.2f, (from + to) / 2}, {1.7f, 0.6f, to - from}, metal.shaded(0.7f)) +
           row(box({0, level + 0.65f, 0}, {2.1f, 0.4f, 1}, metal), from + 0.5f, to - 0.5f, 1.9f);
}

// Pins, the selector and the slot of the cocking handle, on a receiver of this width.
Mesh controls(float width) {
    // Pins stand 0.12 out of each side. The slot further down is 0.1 narrower overall, so it still
    // shows on the surface but lies lower than the pins.
    const float side = width / 2 + 0.12f;
    const auto pin = [side](float y, float z) {
        return rod({-side, y, z}, {side, y, z}, 0.32f, bright_steel.shaded(0.8f), 6);
    };
    // On the left side alone, unlike the pins.
    const Mesh selector = box({-side, 6.3f, 2}, {0.4f, 0.55f, 2.4f}, bright_steel.shaded(0.7f));
    return pin(6.3f, 0.8f) + pin(6, 7) + pin(7, 17) + selector +
           box({0, 9.7f, 11}, {2 * side - 0.1f, 0.7f, 10}, recess);
}

Mesh magazine_well(Colour colour) {
    // Reaches around the point where `fit_magazine` hangs a magazine, z = 13.6. At 3.5 wide it
    // encloses the magazine body, which is 2.8 at its ribs.
    return slab({{9.6f, 5}, {17.8f, 5}, {17.6f, 1.8f}, {9.6f, 0.8f}}, 3.5f, colour, 0.35f);
}

Mesh receiver(const LongGun& gun) {
    // The names are bound by position, in the order in which the finish declares its colours.
    // Reordering those members would swap colours here without an error.
    const auto [metal, furniture, magazine] = gun.finish;
    switch (gun.receiver) {
        case Receiver::stamped:
            return slab({{-5.5f, 5.2f}, {0, 4.5f}, {19, 4.8f}, {19, 10.2f}, {-5.5f, 9.4f}}, 4, metal, 0.3f) +
                   controls(4) +
                   slab({{-5.2f, 8}, {19, 8}, {19, receiver_top}, {-2, receiver_top}, {-5.2f, 10}}, 3.7f,
                        metal.shaded(0.88f), 1) +
                   row(box({0, 11.5f, 0}, {2.2f, 1.3f, 0.5f}, metal), 1, 9, 4);
        case Receiver::split:
            return slab({{-5, 6}, {-2, 4.5f}, {18, 4.5f}, {18, 8}, {-5, 8}}, 3.3f, metal.shaded(0.85f), 0.3f) +
                   controls(3.7f) +
                   slab({{-4.6f, 7.6f}, {19, 7.6f}, {19, receiver_top}, {-3.4f, receiver_top}, {-4.6f, 11}}, 3.8f,
                        metal, 0.8f) +
                   magazine_well(metal.shaded(0.85f)) +
                   box({0, 11.2f, -4.5f}, {3.4f, 0.6f, 1}, metal.shaded(0.8f), 0.15f);
        case Receiver::tubular:
            // The tube's centre and radius add up to the common top: 9.8 + 2.2 = 12. A change to
            // one needs the opposite change to the other, or rails and sights will float or sink.
            return rod({0, 9.8f, -6}, {0, 9.8f, receiver_front}, 2.2f, metal) + controls(4.3f) + magazine_well(metal) +
                   slab({{-6, 5.6f}, {-2, 4.5f}, {19, 4.8f}, {19, 9}, {-6, 9}}, 4.1f, metal.shaded(0.82f), 0.4f);
        case Receiver::moulded:
            return slab({{-6, 7}, {19, 7}, {19, receiver_top}, {-4.4f, receiver_top}, {-6, 10.8f}}, 4.6f, furniture,
                        0.8f) +
                   controls(4.5f) +
                   slab({{-5.6f, 5.6f}, {-2, 4.4f}, {19, 4.4f}, {19, 7.6f}, {-5.6f, 7.6f}}, 4.2f,
                        furniture.shaded(0.8f), 0.4f) +
                   magazine_well(furniture.shaded(0.8f));
        case Receiver::bullpup:
            // This body runs back to `butt` and ends in a pad of its own, so it fills the space in
            // which other guns have a stock.
            return slab({{butt + 1, -1.5f},
                         {-21, -0.5f},
                         {-17, 3},
                         {-7, 3},
                         {-3, 4.5f},
                         {19, 4.5f},
                         {19, receiver_top},
                         {-10, receiver_top},
                         {butt + 1, 11.2f}},
                        4.8f, furniture, 1) +
                   box({0, 10.6f, 7}, {5, 2.2f, 22}, metal, 0.3f) + box({0, 8.2f, -12}, {4.95f, 2, 8}, metal, 0.3f) +
                   row(box({0, 3.4f, 0}, {4.9f, 5, 0.7f}, furniture.shaded(0.65f)), -26, -21, 1.8f) + controls(5) +
                   box({0, 4.9f, butt + 0.8f}, {4.6f, 13, 1.6f}, recess.shaded(1.6f), 0.4f);
        case Receiver::boxy:
            return slab({{-9, 4.5f}, {19, 4.5f}, {19, 10.6f}, {17.6f, receiver_top}, {-9, receiver_top}}, 5, metal,
                        0.5f) +
                   controls(5) + box({0, 7.8f, -3.5f}, {5.3f, 0.8f, 7}, metal.shaded(0.75f));
        case Receiver::turned:
            // Its top is at 9.9 + 2.05 = 11.95, just under the common level.
            return rod({0, 9.9f, -4}, {0, 9.9f, receiver_front}, 2.05f, metal) + controls(4.2f) +
                   slab({{-6, 4.5f}, {19, 4}, {19, 8.8f}, {-6, 9.2f}}, 4.4f, furniture, 0.7f);
    }
    // Reached when the value matches no case; the part is then an empty mesh.
    return {};
}

Mesh pump(const LongGun& gun) {
    // Slightly wider than the pump, 2.35 against 2.3, so the darker rings show. Six of them fit,
    // from z = 25.5 to 36, on its straight part.
    const Mesh groove = lathe({0, 6, 0}, forward, {{0, 2.35f}, {0.5f, 2.35f}}, gun.finish.furniture.shaded(0.6f));
    // The place is fixed and does not follow `handguard_end`. `support_of` puts the hand at z = 30
    // to match, so the two have to be moved together.
    return lathe({0, 6, 23}, forward, {{0, 1.7f}, {1, 2.3f}, {15, 2.3f}, {16, 1.7f}}, gun.finish.furniture) +
           row(groove, 25.5f, 36.5f, 2.1f);
}

Mesh handguard(const LongGun& gun) {
    const auto [metal, furniture, magazine] = gun.finish;
    const float end = gun.handguard_end;
    // Kinds that draw a cover need `handguard_end` well beyond 19. The smooth one asks for a
    // length above 7, because its groove is `length - 7` long.
    const float length = end - receiver_front;
    // 4.72 wide over a cover of 4.6, to be seen on both sides. The first is centred at z = 22 and
    // the last no further than `end - 4`; with an end of 45 that makes six.
    const Mesh vents = row(box({0, 9.3f, 0}, {4.72f, 0.9f, 2.3f}, recess), receiver_front + 3, end - 4, 3.6f);
    const Mesh shell = slab({{19, 4.6f}, {end - 2, 5.6f}, {end, 6.8f}, {end, 11.2f}, {19, 11.9f}}, 4.6f, furniture, 1);
    switch (gun.handguard) {
        case Handguard::none: return {};
        case Handguard::two_piece:
            // The last two pieces reach beyond `end`: a gas tube, and the block that joins it to
            // the barrel.
            return slab({{19, 4.6f}, {23, 5.2f}, {end - 1, 6}, {end - 1, 9.6f}, {19, 9.6f}}, 4.6f, furniture, 0.9f) +
                   rod({0, 11, 23.5f}, {0, 11, end - 1}, 1.6f, furniture) +
                   box({0, 9.3f, end - 0.5f}, {3.6f, 6.8f, 1.2f}, metal, 0.5f) +
                   box({0, 11, 21.2f}, {2.8f, 3, 4.6f}, metal, 0.3f) +
                   rod({0, 11, end}, {0, 11, end + 8}, 0.85f, metal, 6) +
                   slab({{end + 7, 11.9f}, {end + 9, 11.9f}, {end + 11.5f, 8}, {end + 8, 7.5f}}, 1.9f, metal);
        case Handguard::ribbed:
            return lathe({0, 8.8f, receiver_front}, forward, {{0, 2.9f}, {1.6f, 2.5f}}, metal) +
                   lathe({0, 8.8f, receiver_front}, forward, {{1.6f, 2.6f}, {length - 1, 2.3f}, {length, 1.6f}},
                         furniture) +
                   row(lathe({0, 8.8f, 0}, forward, {{0, 2.75f}, {0.9f, 2.75f}}, furniture.shaded(1.25f)), 22.5f,
                       end - 3, 3);
        case Handguard::railed:
            return box({0, 9, receiver_front + length / 2}, {4.6f, 6, length}, furniture, 1.1f) + vents +
                   rail(receiver_top, receiver_front, end - 1, metal);
        case Handguard::smooth:
            return shell +
                   box({0, 7.6f, receiver_front + length / 2}, {4.7f, 0.5f, length - 7}, furniture.shaded(0.65f));
        case Handguard::vented: return shell + vents;
        case Handguard::pump:
            // Draws the tube and its front clamp. The sliding part comes from `pump`, by way of
            // `action`, and is not in the body.
            return rod({0, 6, receiver_front}, {0, 6, end}, 1.15f, metal) +
                   box({0, 7.2f, end - 2}, {2.6f, 5, 1.2f}, metal.shaded(0.8f), 0.4f);
    }
    return {};
}

Mesh butt_pad(float bottom, float top) {
    // The pad covers `butt` to `butt + 1.4`. Stocks end at `butt + 1`, so they run 0.4 into it and
    // leave no slit.
    return box({0, (bottom + top) / 2, butt + 0.7f}, {4, top - bottom, 1.4f}, recess.shaded(1.6f), 0.4f);
}

Mesh stock(const LongGun& gun) {
    const auto [metal, furniture, magazine] = gun.finish;
    const float end = butt + 1;
    switch (gun.stock) {
        case Stock::none: return {};
        case Stock::solid:
            return slab({{-5, 5.6f}, {-5, 10.6f}, {end, 10.6f}, {end, -1.4f}, {-24, -1}, {-10, 5.2f}}, 3.8f, furniture,
                        0.9f) +
                   butt_pad(-1.6f, 10.8f);
        case Stock::sloping:
            return slab({{-5, 5.2f}, {-5, 9.4f}, {-11, 8}, {-14, 8.8f}, {end, 8}, {end, -2.6f}, {-11, 3.6f}}, 3.7f,
                        furniture, 0.9f) +
                   butt_pad(-2.8f, 8.2f);
        case Stock::telescopic:
            // The tube runs from z = -4 to -17 and the slab starts at -13, so the tube ends out of
            // sight inside it.
            return rod({0, 9, -4}, {0, 9, -17}, 1.45f, metal) + butt_pad(-0.8f, 11.2f) +
                   slab({{-13, 6.6f}, {-13, 11}, {end, 11}, {end, -0.6f}, {-25.5f, -0.6f}, {-22, 5}}, 3.8f, furniture,
                        0.9f);
        case Stock::skeleton:
            // A top bar and a strut below it, with the space between them left open. The second
            // outline is bent around that space, so its points must keep their order.
            return slab({{-5, 7.6f}, {-5, 10.8f}, {end, 10.4f}, {end, 7.8f}}, 3.2f, furniture, 0.7f) +
                   butt_pad(-1.2f, 10.6f) +
                   slab({{-5, 5.6f},
                         {-5, 8},
                         {-9, 7.4f},
                         {-25.4f, 1.8f},
                         {-25.4f, 8},
                         {end, 8},
                         {end, -1},
                         {-25, -0.6f}},
                        2.6f, furniture.shaded(0.9f), 0.4f);
        case Stock::wire:
            // One bar at x = 1.5; its mirror image supplies the one at -1.5.
            return (rod({1.5f, 9, -4}, {1.5f, 8.4f, end}, 0.5f, metal.shaded(1.3f), 6)).with_mirror_image() +
                   butt_pad(0.5f, 9.6f);
        case Stock::marksman:
            return slab({{-5, 4.8f},
                         {-5, 9.4f},
                         {-10, 8.4f},
                         {end, 8.8f},
                         {end, -3.4f},
                         {-21, -3.4f},
                         {-17, 0.6f},
                         {-9, 2.6f}},
                        4.2f, furniture, 0.9f) +
                   box({0, 10, -19}, {4.4f, 3, 12}, furniture.shaded(0.72f), 0.8f) + butt_pad(-3.8f, 9.4f);
    }
    return {};
}

// Hangs from the origin, `depth` from back to front, and sweeps forward by `curve`.
Mesh box_magazine(float length, float depth, float curve, Colour colour) {
    // Makes the part of the magazine between the shares `from` and `to` of its length. Both calls
    // follow the same curve, so the rib stays in the middle of the body however far that bends.
    const auto body = [&](float half_depth, float from, float to, float width, Colour shade) {
        Outline back;
        Outline front;
        for (const float step : {0.0f, 0.35f, 0.7f, 1.0f}) {
            const float share = mix(from, to, step);
            // The forward sweep grows with the square of the way down: at share 0.7 it has reached
            // 0.49 of `curve`. The top therefore hangs straight and the bend gathers towards the
            // bottom.
            const SidePoint middle{curve * share * share, -length * share};
            // Tips the cross-section as the curve leans, the front edge up and the back edge down.
            // For length 18, depth 6.4 and curve 7 the tilt at the bottom is 0.583, which puts the
            // back corner at z = 3.8, y = -19.87 and the front one at z = 10.2, y = -16.13. A
            // curve of 0 gives a plain box. `length` must not be zero.
            const float tilt = 1.5f * curve * share / length;
            back.push_back({middle.z - half_depth, middle.y - half_depth * tilt});
            front.push_back({middle.z + half_depth, middle.y + half_depth * tilt});
        }
        // Down the back, then up the front in reverse, which makes one closed loop. Without the
        // reversal the outline would cross itself.
        back.insert(back.end(), front.rbegin(), front.rend());
        return slab(back, width, shade, 0.25f);
    };
    // The rib is 2.8 wide over a body of 2.5 and stops short of both ends. The brass rod is the
    // top round, lying at the mouth.
    return body(depth / 2, 0, 1, 2.5f, colour) + body(depth / 7, 0.3f, 0.92f, 2.8f, colour.shaded(0.75f)) +
           rod({0, 0.3f, -depth / 2 + 0.3f}, {0, 0.3f, depth / 2 - 0.3f}, 0.5f, brass, 6);
}

void fit_magazine(const LongGun& gun, WeaponShape& shape) {
    const Colour colour = gun.finish.magazine;
    // The point that magazines hang from. In a bullpup it lies behind the grip, hence the negative
    // z.
    const Vec3 well = gun.receiver == Receiver::bullpup ? Vec3{0, 4, -12} : Vec3{0, 5, 13.6f};
    // Set before the switch, as a default for the hand that takes the magazine. Cases below
    // replace it or change just its x, so this line has to stay ahead of them.
    shape.magazine_hold = well + Vec3{0, -9, 1};
    switch (gun.magazine) {
        case Magazine::curved: shape.magazine = box_magazine(18, 6.4f, 7, colour).moved(well); break;
        case Magazine::straight: shape.magazine = box_magazine(16, 6.4f, 2.2f, colour).moved(well); break;
        case Magazine::small: shape.magazine = box_magazine(9.5f, 7.2f, 0.6f, colour).moved(well); break;
        case Magazine::stick: shape.magazine = box_magazine(20, 3.8f, 0.5f, colour).moved(well); break;
        case Magazine::curved_stick: shape.magazine = box_magazine(19, 3.6f, 5.5f, colour).moved(well); break;
        case Magazine::in_grip:
            // Magazine and exit direction use the same rake. If they differed, the magazine would
            // cut through the grip as it slides out.
            shape.magazine = box_magazine(18, 3.2f, 0, colour).placed({0, 3.5f, 0.9f}, grip_rake);
            shape.magazine_hold = {0, -11, -3.2f};
            shape.magazine_exit = turned(grip_rake).transform_vector(-upward);
            break;
        case Magazine::on_top:
            shape.magazine = box({0, receiver_top + 0.7f, 5}, {4.2f, 1.8f, 26}, colour, 0.5f);
            shape.magazine_hold = {-1, receiver_top + 1, 6};
            // Leaves to the left and upwards, since the receiver is below it. Normalized, so that
            // it gives a direction and no distance.
            shape.magazine_exit = eng::normalize({-1, 0.6f, -0.3f});
            break;
        case Magazine::drum:
            shape.magazine =
                box_magazine(6, 6.4f, 0, colour).moved(well) +
                rod(well + Vec3{4.8f, -7, -3}, well + Vec3{4.8f, -7, 3}, 4.8f, colour, 10).with_mirror_image();
            // The mirror image applies to the cylinder alone and makes two drums, at x = 4.8 and
            // -4.8. The hand goes to the outer side of the left one.
            shape.magazine_hold.x = -6;
            break;
        case Magazine::belt_box:
            // Six rounds, turned 14 degrees apart about a point near the receiver, make a belt
            // that arches over 70 degrees.
            shape.magazine = box(well + Vec3{-2, -6, 1}, {12, 11, 9}, colour, 0.9f) +
                             rod({-5.6f, 4.8f, 11}, {-5.6f, 4.8f, 16.5f}, 0.55f, brass, 6)
                                 .repeated(6, turned_about({-1.5f, 5, 0}, {.roll = 14}));
            shape.magazine_hold.x = -7;
            break;
        case Magazine::shells:
            // A single shell, as held for loading; the tube that would take it belongs to the
            // handguard.
            shape.magazine =
                rod({0, 6, 11.5f}, {0, 6, 16.5f}, 1, shell_red) + rod({0, 6, 10.4f}, {0, 6, 11.5f}, 1.08f, brass);
            shape.magazine_hold = {0, 2.5f, 12};
            break;
    }
}

// A post between two ears, standing on `base`.
Mesh front_post(float z, float base, float top, Colour metal) {
    // The ears rise to `top + 0.2` and the post between them to `top - 0.1`. `base` must lie below
    // `top - 1.8`, where the foot ends.
    const Mesh ear =
        slab({{z - 0.7f, top - 2}, {z + 0.7f, top - 2}, {z + 0.4f, top + 0.2f}, {z - 0.4f, top + 0.2f}}, 0.25f, metal)
            .moved({0.8f, 0, 0});
    return slab({{z - 2.2f, base}, {z + 1.2f, base}, {z + 0.8f, top - 1.8f}, {z - 0.8f, top - 1.8f}}, 1.7f, metal,
                0.2f) +
           box({0, top - 1, z}, {0.3f, 1.8f, 0.3f}, bright_steel) + ear.with_mirror_image();
}

Mesh peep_sight(float z, float base, Colour metal) {
    // The ring's centre is 1.6 above `base`. Callers choose heights so that the tip of the front
    // post falls within the ring's radius of 0.8: for plain irons the centre is at 13.4 and the
    // tip at 14.1.
    return box({0, base + 0.4f, z}, {2.4f, 1, 2.2f}, metal, 0.2f) +
           hoop({0, base + 1.6f, z}, forward, 0.8f, 0.32f, 0.6f, metal);
}

Mesh telescope(float from, float to, float radius, Colour metal) {
    const Vec3 back{0, receiver_top + 2 + radius, from};
    // Must be above 14: the tube starts 6 from the back and ends 8 before the front, and a shorter
    // telescope would fold its profile back on itself. The two in use are 18 and 32 long.
    const float length = to - from;
    const Vec3 middle = back + forward * (length * 0.45f);
    const Mesh barrel = lathe(back, forward,
                              {{0, radius * 1.3f},
                               {4, radius * 1.3f},
                               {6, radius},
                               {length - 8, radius},
                               {length - 4.5f, radius * 1.6f},
                               {length, radius * 1.6f}},
                              dark_steel, 10);
    // Both lenses stand 0.05 out of the housing. Flush with it, glass and metal would share a
    // plane and flicker.
    const Mesh glass = lathe(back, forward, {{-0.05f, radius}, {1, radius}}, lens, 10) +
                       lathe(back, forward, {{length - 1, radius * 1.3f}, {length + 0.05f, radius * 1.3f}}, lens, 10);
    // One turret on top, and one rod right through for the two sides.
    const Mesh turrets =
        rod(middle, middle + upward * (radius + 1.3f), 0.95f, metal.shaded(1.3f)) +
        rod(middle - rightward * (radius + 1.3f), middle + rightward * (radius + 1.3f), 0.95f, metal.shaded(1.3f));
    // Block and ring are both centred 3.6 behind `middle`. The copy 7.2 further on lands 3.6 ahead
    // of it, so the mounts are symmetrical.
    const Mesh mount = box({0, receiver_top + 1.4f, middle.z - 3.6f}, {2, 2.8f, 1.6f}, metal) +
                       lathe(middle, forward, {{-4.4f, radius + 0.25f}, {-2.8f, radius + 0.25f}}, metal, 10);
    return barrel + glass + turrets + mount.repeated(2, along_barrel(7.2f));
}

Mesh red_dot(Colour metal) {
    const Vec3 window{0, receiver_top + 3.7f, 9};
    return box({0, receiver_top + 1.4f, 7.5f}, {2.8f, 1.4f, 7}, dark_steel, 0.3f) +
           hoop(window, forward, 1.9f, 0.35f, 3.6f, dark_steel) +
           lathe(window, forward, {{0, 1.6f}, {0.2f, 1.6f}}, lens) + box(window, {0.4f, 0.4f, 0.3f}, sight_dot) +
           rod(window - rightward * 2.5f, window - rightward * 1.7f, 0.7f, metal.shaded(1.3f), 6);
}

Mesh sights(const LongGun& gun) {
    const Colour metal = gun.finish.metal.shaded(0.9f);
    const bool is_short = gun.handguard == Handguard::none;
    // Without a handguard the front sight goes back onto the receiver, at z = 16, and
    // `handguard_end` is not read for it.
    const float guard_front = is_short ? receiver_front - 3 : gun.handguard_end - 2.5f;
    // At most 14 beyond the handguard, but at least 7 short of the muzzle. With a handguard end of
    // 40 and a muzzle at 52 the choice is between 54 and 45, so the post stands at 45.
    const float post_at = is_short ? guard_front : std::min(gun.handguard_end + 14, gun.muzzle_at - 7);
    const Mesh top_rail = rail(receiver_top, -2.5f, receiver_front - 0.5f, metal);
    switch (gun.sight) {
        case Sight::bead: return box({0, bore_level + 1.9f, gun.muzzle_at - 2}, {0.5f, 1.8f, 0.7f}, brass);
        case Sight::irons:
            // The post starts at 7.5, below the bore line, so its foot wraps the barrel and does
            // not hover over it.
            return peep_sight(0, receiver_top - 0.2f, metal) + front_post(post_at, bore_level - 1, 14.2f, metal);
        case Sight::flip_up:
            return top_rail + peep_sight(-1, receiver_top + 0.7f, metal) + front_post(guard_front, 11, 15, metal);
        case Sight::carry_handle:
            return slab({{-3, 11.8f},
                         {0.5f, 11.8f},
                         {1.2f, 14},
                         {13, 13.8f},
                         {14, 11.8f},
                         {16.4f, 11.8f},
                         {15, 14.8f},
                         {-2.6f, 15.2f}},
                        1.9f, metal, 0.3f) +
                   peep_sight(-1, 14.6f, metal) + front_post(gun.handguard_end + 2.6f, bore_level - 1, 16, metal);
        // The handle is stretched to the handguard: its front points count back from
        // `guard_front`, its rear ones are fixed. `guard_front - 8` therefore has to stay ahead of
        // 1.5.
        case Sight::long_handle:
            return slab({{-5, 11},
                         {0, 11},
                         {1.5f, 14.4f},
                         {guard_front - 8, 14.2f},
                         {guard_front - 5, 11},
                         {guard_front - 1, 11},
                         {guard_front - 6, 15.8f},
                         {-3.4f, 16.2f}},
                        2.4f, gun.finish.furniture, 0.45f) +
                   peep_sight(-1, 15.6f, metal);
        case Sight::red_dot: return top_rail + red_dot(metal);
        case Sight::short_scope: return top_rail + telescope(-1, 17, 1.35f, metal);
        case Sight::scope: return top_rail + telescope(-5, 27, 1.55f, metal);
    }
    return {};
}

Mesh rotary_barrels(const LongGun& gun) {
    // Made 2.4 above the bore line and then turned around it in steps of 60 degrees, so the ring
    // of six is centred on the line where `assemble` puts the muzzle.
    const Mesh one =
        rod({0, bore_level + 2.4f, receiver_front}, {0, bore_level + 2.4f, gun.muzzle_at}, 0.85f, gun.finish.metal, 6);
    // Radius 3.6 takes in the barrels, whose outer edge is at 2.4 + 0.85 = 3.25.
    const Mesh clamp = lathe(on_bore(0), forward, {{0, 3.6f}, {1.4f, 3.6f}}, gun.finish.metal.shaded(0.75f), 12);
    // Clamps sit 26, 15 and 4 behind the muzzle; a fourth would pass the limit of 3.
    return one.repeated(6, turned_about(on_bore(0), {.roll = 60})) +
           row(clamp, gun.muzzle_at - 26, gun.muzzle_at - 3, 11) +
           lathe(on_bore(2), forward, {{0, 3}, {3, 4.6f}, {19, 4.6f}, {21, 3.4f}}, gun.finish.furniture, 12);
}

Mesh barrel(const LongGun& gun) {
    const Colour metal = gun.finish.metal;
    const Vec3 tip = on_bore(gun.muzzle_at);
    const float radius = gun.magazine == Magazine::shells ? 1.15f : 0.85f;
    // Pipe and muzzle devices stop 0.05 early, so that the dark disc of the bore, placed at the
    // very tip, lies in front of them and is not lost in their end faces.
    const Vec3 short_of_tip = tip - forward * 0.05f;
    Mesh pipe = rod(on_bore(receiver_front), short_of_tip, radius, metal) + bore(tip, radius * 0.6f);
    switch (gun.muzzle) {
        case Muzzle::plain: return pipe;
        case Muzzle::flash_hider:
            // Devices are measured backwards from the tip, so `muzzle_at` is the front of the
            // whole gun, device included. Fitting one does not make the gun longer.
            return pipe + lathe(short_of_tip, forward, {{-5, 0.9f}, {-4.2f, 1.2f}, {0, 1.2f}}, metal.shaded(0.8f)) +
                   box(tip - forward * 2, {2.5f, 0.4f, 2.4f}, recess);
        case Muzzle::brake:
            // The slots are wider than the block, 2.9 against 2.8, but less than half as high, so
            // they show as openings in its sides.
            return pipe + box(short_of_tip - forward * 3.2f, {2.8f, 2.5f, 6.4f}, metal.shaded(0.85f), 0.5f) +
                   row(box(on_bore(0), {2.9f, 1.2f, 1}, recess), tip.z - 4.4f, tip.z - 2, 2.2f);
        case Muzzle::silencer:
            return pipe + lathe(short_of_tip, forward, {{-19, 1.2f}, {-18, 2}, {-0.6f, 2}, {0, 1.5f}}, dark_steel, 10);
        // Shifted by its own radius, each pipe touches its mirror image along the middle.
        case Muzzle::twin: return pipe.moved({radius, 1.6f, 0}).with_mirror_image();
        case Muzzle::rotary: return rotary_barrels(gun);
    }
    return {};
}

// Folded forward under the barrel.
Mesh bipod(const LongGun& gun) {
    // Hinge and feet both follow the handguard, so the legs stay in proportion on guns of other
    // lengths.
    const float hinge = gun.handguard_end - 2;
    const Mesh leg = rod({1.6f, 5.4f, hinge}, {2.2f, 4.2f, hinge + 15}, 0.5f, gun.finish.metal.shaded(1.25f), 6) +
                     box({2.2f, 4.2f, hinge + 15.5f}, {1.3f, 1.3f, 1.8f}, recess.shaded(1.6f));
    return leg.with_mirror_image() + box({0, 5.6f, hinge}, {4, 2, 2.4f}, gun.finish.metal, 0.3f);
}

Mesh action(const LongGun& gun) {
    // Tested first: a gun with a pump has that as its working part even if `bolt` is set.
    if (gun.handguard == Handguard::pump) return pump(gun);
    // The handle and its knob stick out on the right, and move with the bolt as one mesh.
    if (gun.fittings.bolt)
        return rod({0, 10.4f, -8}, {0, 10.4f, 4}, 1, bright_steel) +
               rod({0, 10.4f, -3}, {5, 8.6f, -4}, 0.4f, bright_steel, 6) +
               ball({5.4f, 8.4f, -4}, {1.1f, 1.1f, 1.1f}, black_plastic, 6);
    // A cocking handle on the left. It starts inside the receiver and comes out in the slot that
    // `controls` draws at the same height, y = 9.7.
    return lathe({-1.5f, 9.7f, 15}, -rightward, {{0, 0.35f}, {1.6f, 0.35f}, {1.7f, 0.6f}, {2.7f, 0.5f}},
                 bright_steel.shaded(0.75f), 6);
}

Handling handling_of(const LongGun& gun) {
    // Looks at the magazine, whereas `action` and `support_of` look at the handguard. A gun worked
    // by its pump needs both `Magazine::shells` and `Handguard::pump`.
    if (gun.magazine == Magazine::shells) return Handling::pump_gun;
    return gun.fittings.bolt ? Handling::bolt_gun : Handling::long_gun;
}

Vec3 support_of(const LongGun& gun) {
    if (gun.handguard == Handguard::pump) return {0, 6, 30};
    if (gun.handguard == Handguard::none) return {0, 6.8f, 14.5f};
    // Six behind the end of the handguard, but no further out than 29, to stay within reach: an
    // end of 30 gives 24, an end of 50 gives 29.
    return {0, 7.8f, std::min(gun.handguard_end - 6, 29.0f)};
}

}  // namespace

WeaponShape assemble(const LongGun& gun) {
    WeaponShape shape;
    shape.handling = handling_of(gun);
    // What goes in here moves as one. The working part and the magazine are left out, because a
    // mesh that has been joined could not be moved separately.
    shape.body = receiver(gun) + handguard(gun) + barrel(gun) + stock(gun) + sights(gun) +
                 pistol_grip(gun.finish.furniture.shaded(0.9f), gun.finish.metal);
    if (gun.fittings.bipod) shape.body += bipod(gun);
    shape.action = action(gun);
    // Fills in the magazine and the point to hold it by; the exit direction is written for two
    // kinds and otherwise keeps its default.
    fit_magazine(gun, shape);
    shape.muzzle = on_bore(gun.muzzle_at);
    // On the right side, level with the middle of the slot in `controls` along the gun. It is the
    // same for all receivers, which is why they share that layout.
    shape.ejection_port = {2.5f, 10, 11};
    shape.support = support_of(gun);
    return shape;
}

}  // namespace sample::models
