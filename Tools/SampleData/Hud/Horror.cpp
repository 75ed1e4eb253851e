// The horror modes' art: the undead's skill buttons, the undead choice (a card for each kind and its icons), and the
// picture of a rebirth; the items' icons are the shop's. Blood red on black, with the menus' gold and paper.
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "Common/Rules/Horror.h"
#include "Engine/Core/Text.h"
#include "Tools/SampleData/Hud/Families.h"
#include "Tools/SampleData/Kit/Encoders.h"
#include "Tools/SampleData/Kit/Lettering.h"
#include "Tools/SampleData/Menus/Look.h"
#include "Tools/SampleData/Menus/Symbols.h"

namespace sample::hud {
namespace {

using menus::Symbol;
namespace look = menus::look;

constexpr Colour blood = rgb(0xB8261A);
constexpr Colour ember = rgb(0xFF6A3C);

// A white figure for each skill, which the HUD greys while it cools down.
Shape skill_figure(brn::Skill skill) {
    using enum brn::Skill;
    // Figures are drawn on a field of 100 x 100 with y running down. Both callers pass them
    // through fitted, so only the proportions count. + joins shapes and - cuts one out of what
    // stands before it.
    switch (skill) {
        case super_speed:
            return Shape::polygon({{50, 20}, {80, 50}, {50, 80}, {50, 62}, {62, 50}, {50, 38}}) +
                   Shape::stroke({{14, 36}, {40, 36}}, 6) + Shape::stroke({{8, 50}, {42, 50}}, 6) +
                   Shape::stroke({{14, 64}, {40, 64}}, 6);
        case super_jump:
            return Shape::polygon({{50, 10}, {78, 42}, {60, 42}, {60, 72}, {40, 72}, {40, 42}, {22, 42}}) +
                   Shape::box({18, 80, 82, 88}, 3);
        case black_fog:
            return Shape::circle({36, 56}, 18) + Shape::circle({56, 44}, 22) + Shape::circle({72, 60}, 15) +
                   Shape::box({22, 58, 84, 74}, 8);
        case search:
            return Shape::ring({50, 50}, 38, 5) + Shape::ring({50, 50}, 22, 5) + Shape::circle({50, 50}, 6) +
                   Shape::polygon({{50, 50}, {50, 12}, {80, 26}});
        case self_bomb:
            // The bomb's neck is turned about its own middle, (52 + 66) / 2 = 59 and (20 + 34) / 2
            // = 27, so it tilts without moving off the body.
            return Shape::circle({44, 58}, 28) + Shape::box({52, 20, 66, 34}, 2).rotated(45, {59, 27}) +
                   Shape::star({76, 16}, 12, 5, 8);
        case crush:
            return Shape::polygon({{50, 62}, {70, 30}, {60, 30}, {60, 8}, {40, 8}, {40, 30}, {30, 30}}) +
                   Shape::stroke({{12, 86}, {88, 86}}, 6) + Shape::stroke({{20, 74}, {30, 80}}, 5) +
                   Shape::stroke({{80, 74}, {70, 80}}, 5);
        case drilling:
            return Shape::polygon({{20, 20}, {48, 30}, {86, 80}, {80, 86}, {30, 48}}) + Shape::circle({26, 26}, 12);
        case throw_rock:
            return Shape::polygon({{30, 34}, {56, 20}, {80, 34}, {84, 60}, {62, 80}, {34, 76}, {18, 56}}) -
                   Shape::stroke({{44, 40}, {58, 52}, {52, 66}}, 3);
        // Shares the anchor with every value that has no case. Skill::none would get it too, which
        // is why info_card skips that value before it asks for a figure.
        case snatch:
        default: return menus::symbol_shape(Symbol::anchor).fitted({12, 12, 88, 88});
    }
}

eng::Image skill_button(brn::Skill skill) {
    Canvas canvas(100, 100);
    // The margin of 18 leaves room for the soft shadow, which is drawn first so that the figure
    // covers its middle.
    const Shape figure = skill_figure(skill).fitted({18, 18, 82, 82});
    canvas.shadow(figure, {0, 2}, 3, black.with_alpha(0.8f));
    canvas.fill(figure, Paint::vertical(figure.bounds(), white, grey(0.82f)));
    return canvas.image();
}

// The part of the file names that tells the kinds apart: the model's name without its first
// character, so "xabc" gives "abc". An empty name is returned as it is, since substr(1) would
// throw on it. Kinds with equal keys would get the same file names.
std::string picture_key(brn::Undead kind) {
    const std::string model = brn::undead_kind(kind).model;
    return model.empty() ? model : model.substr(1);
}

// The card and the choice icons both take their mark from here, so a kind looks the same on each.
// A kind without a case, such as the hunter, gets the paw.
Symbol kind_symbol(brn::Undead kind) {
    switch (kind) {
        case brn::Undead::boss: return Symbol::crown;
        case brn::Undead::driller: return Symbol::gear;
        case brn::Undead::heavy: return Symbol::mountain;
        default: return Symbol::paw;
    }
}

// The kind's card within the top left 680 x 430: its mark, name, ratings, health and skills above, and a quiet band
// below for the kinds' icons and the line that the HUD lays over it.
eng::Image info_card(brn::Undead kind) {
    const brn::UndeadKind& undead = brn::undead_kind(kind);
    Canvas canvas(1024, 512);
    const Rect card = {0, 0, 680, 430};
    canvas.fill(Shape::box(card, 10), Paint::vertical(card, rgb(0x2A0E0A, 0.96f), rgb(0x0C0606, 0.96f)));
    // Kept 3 inside the card on its three outer sides, the width of the frame drawn below, so the
    // band ends where the frame begins.
    canvas.fill(Rect{3, 300, 677, 427}, black.with_alpha(0.35f));
    canvas.fill(Rect{20, 300, 660, 301.5f}, look::gold.with_alpha(0.4f));
    canvas.fill(Shape::frame(card, 3, 10), look::gold.with_alpha(0.7f));
    const Rect portrait = {24, 24, 254, 284};
    canvas.fill(Shape::box(portrait, 6),
                Paint::radial(portrait.centre(), 160, {{0, rgb(0x5A1410)}, {1, rgb(0x140606)}}));
    const Shape skull = menus::symbol_shape(Symbol::skull).fitted(portrait.inset(36));
    // A shadow without offset, blended by adding, is a glow. It has to come before the skull,
    // which would otherwise be washed out by it.
    canvas.shadow(skull, {0, 0}, 24, ember.with_alpha(0.5f), Blend::add);
    menus::emboss(canvas, skull, rgb(0xE8E0D0), 3);
    // Drawn over the skull, in the portrait's lower right corner, 10 from both edges.
    menus::emboss(canvas, menus::symbol_shape(kind_symbol(kind)).fitted({184, 214, 244, 274}), look::gold, 2);
    canvas.fill(Shape::frame(portrait, 2, 6), blood);

    const float left = 284;
    const Shape name = lettering(eng::upper_ascii(undead.name), {left, 52},
                                 {.height = 38, .face = Typeface::display, .align = Align::left, .tracking = 3});
    canvas.shadow(name, {0, 0}, 8, ember.with_alpha(0.45f), Blend::add);
    canvas.fill(name, Paint::vertical(name.bounds(), look::paper, rgb(0xE89A80)));
    canvas.fill(Rect{left, 82, 656, 84}, look::gold.with_alpha(0.6f));

    // The loop runs over the kind's ratings and takes the label by the same index. The labels must
    // therefore keep the ratings' order, and there must be no fewer of them than ratings, or the
    // loop reads past the array.
    const char* labels[] = {"ATTACK", "SPEED", "TOUGHNESS"};
    for (size_t i = 0; i < undead.ratings.size(); ++i) {
        const float y = 110 + 34 * static_cast<float>(i);
        canvas.fill(lettering(labels[i], {left, y}, {.height = 11, .align = Align::left, .tracking = 1.5f}),
                    look::silver);
        const Rect track = {left + 110, y - 5, 656, y + 5};
        canvas.fill(Shape::box(track, 3), grey(0.12f));
        // A rating is a share of the track, which is 262 wide from 394 to 656: 0.5 ends the bar at
        // 525. Above 1 it would leave the track. The gradient spans the bar and not the track, so
        // a short bar also ends in ember.
        const Rect bar = {track.left, track.top, track.left + track.width() * undead.ratings[i], track.bottom};
        canvas.fill(Shape::box(bar, 3), Paint::horizontal(bar, blood, ember));
    }
    char health[48];
    std::snprintf(health, sizeof health, "HEALTH  %u", static_cast<unsigned>(undead.health));
    canvas.fill(lettering(health, {left, 222}, {.height = 13, .face = Typeface::display, .align = Align::left}),
                look::paper);
    float x = left;
    for (const brn::Skill skill : undead.skills) {
        // Skipped before x moves on, so an empty slot leaves no gap between the skills.
        if (skill == brn::Skill::none) continue;
        const Rect box = {x, 250, x + 30, 280};
        canvas.fill(Shape::box(box, 4), rgb(0x3A1410));
        canvas.fill(skill_figure(skill).fitted(box.inset(5)), look::paper);
        canvas.fill(lettering(eng::upper_ascii(brn::undead_skill(skill).name), {x + 40, 265},
                              {.height = 11, .align = Align::left, .tracking = 1, .max_width = 130}),
                    look::silver);
        // A label starts at x + 40 and is held to 130, so it ends 16 short of the next box. The
        // boxes stand at 284 and 470; a third would start at 656, where the card's text ends, so
        // the row has room for two.
        x += 186;
    }
    // The rank shares the health's line from the right end, and is left out for level 1.
    if (undead.level > 1) {
        char level[48];
        std::snprintf(level, sizeof level, "FROM UNDEAD RANK %u", static_cast<unsigned>(undead.level));
        canvas.fill(lettering(level, {656, 222}, {.height = 11, .align = Align::right, .tracking = 1.5f}), look::gold);
    }
    return canvas.image();
}

// How a kind's icon looks in the choice: on has a gold rim, a glow and a bright skull; off has a
// steel rim and a silver skull; lock is dimmed and carries a padlock.
enum class Choice { on, off, lock };

eng::Image choice_icon(brn::Undead kind, Choice state) {
    Canvas canvas(160, 160);
    const Rect plate = canvas.bounds().inset(8);
    // The glow goes under the plate, so only its spill into the margin of 8 round the plate is
    // seen.
    if (state == Choice::on) canvas.shadow(Shape::box(plate, 14), {0, 0}, 8, ember.with_alpha(0.8f), Blend::add);
    icon_plate(canvas, plate, state == Choice::on ? look::gold : look::steel, 14);
    const Colour figure = state == Choice::on ? look::paper : state == Choice::off ? look::silver : grey(0.3f);
    menus::emboss(canvas, menus::symbol_shape(Symbol::skull).fitted(plate.inset(26)), figure, 2);
    menus::emboss(canvas, menus::symbol_shape(kind_symbol(kind)).fitted({104, 104, 140, 140}),
                  state == Choice::lock ? grey(0.35f) : look::gold, 1.5f);
    if (state == Choice::lock) {
        // The veil darkens all that is drawn so far, except a rim of 2 round the plate's edge. The
        // padlock comes after it and so stays bright.
        canvas.fill(Shape::box(canvas.bounds().inset(10), 12), black.with_alpha(0.6f));
        // The shackle's ends lie at y 68, 2 below the top of the body at 66, so the two overlap
        // and are embossed as one shape without a seam.
        const Shape shackle = Shape::stroke(arc({80, 68}, 18, 180, 360), 8, Cap::flat);
        const Shape body =
            Shape::box({54, 66, 106, 110}, 6) - Shape::circle({80, 84}, 6) - Shape::box({77, 84, 83, 98});
        menus::emboss(canvas, shackle + body, look::silver, 2);
    }
    return canvas.image();
}

eng::Image choice_line() {
    Canvas canvas(760, 44);
    // Centred on the canvas; the limit of 740 keeps 10 free at each end for the shadow.
    const Shape text = lettering("CHOOSE WITH LEFT AND RIGHT, THEN PRESS DOWN", {380, 22},
                                 {.height = 22, .face = Typeface::display, .tracking = 2, .max_width = 740});
    canvas.shadow(text, {0, 2}, 3, black.with_alpha(0.85f));
    canvas.fill(text, look::paper);
    return canvas.image();
}

Shape item_figure(brn::HorrorItemType type) {
    using enum brn::HorrorItemType;
    switch (type) {
        case rebirth:
            return Shape::ring({50, 50}, 36, 8) + Shape::box({44, 20, 56, 80}, 2) + Shape::box({28, 36, 72, 48}, 2);
        case rescue_kit: return Shape::box({38, 14, 62, 86}, 4) + Shape::box({14, 38, 86, 62}, 4);
        case silver_bullet: return menus::symbol_shape(Symbol::bullets);
        case blind_cleanse:
            // The order matters: the smaller ellipse hollows out the larger one to leave the eye's
            // outline, and only then is the pupil added. Added earlier, it would be cut away with
            // the inside.
            return Shape::ellipse({8, 28, 92, 72}) - Shape::ellipse({16, 34, 84, 66}) + Shape::circle({50, 50}, 14);
        case blood_sucking:
            // Each curve starts where the one before it ends, and the last returns to 50, 8, so
            // the points make one closed drop.
            return Shape::polygon(curve({50, 8}, {84, 56}, {74, 80}) + curve({74, 80}, {50, 100}, {26, 80}) +
                                  curve({26, 80}, {16, 56}, {50, 8}));
        case shout_of_anger: return menus::symbol_shape(Symbol::bolt);
        case undead_speed_up:
        default: return menus::symbol_shape(Symbol::chevrons);
    }
}

// The picture shown when a rebirth brings the soldier back: the item's mark in a burst of light, and the word.
eng::Image rebirth_picture() {
    Canvas canvas(380, 380);
    const Point centre = {190, 170};
    // The light fades to clear at 170, the circle's own radius, so no edge shows.
    canvas.fill(Shape::circle(centre, 170), Paint::radial(centre, 170, {{0, rgb(0xFFF2C0, 0.55f)}, {1, clear}}),
                Blend::add);
    for (int ray = 0; ray < 16; ++ray) {
        // 16 beams of 22.5 degrees make the full turn. Each is a spike 6 degrees wide at 60 from
        // the centre that comes to a point at 168, just inside the light.
        const float turn = 22.5f * static_cast<float>(ray);
        const Shape beam =
            Shape::polygon({centre + polar(turn - 3, 60), centre + polar(turn, 168), centre + polar(turn + 3, 60)});
        canvas.fill(beam, rgb(0xFFE08A, 0.35f), Blend::add);
    }
    // The mark's box has the same centre as the beams and reaches 80 from it, past their roots at
    // 60; drawn later, it lies over them.
    menus::emboss(canvas, item_figure(brn::HorrorItemType::rebirth).fitted(Rect{110, 90, 270, 250}), look::gold, 3);
    const Shape word = lettering("REBIRTH", {190, 330}, {.height = 40, .face = Typeface::display, .tracking = 6});
    canvas.shadow(word, {0, 3}, 5, black.with_alpha(0.85f));
    canvas.fill(word, Paint::vertical(word.bounds(), look::paper, look::gold));
    return canvas.image();
}

}  // namespace

void add_horror_art(Collector& files) {
    // The left names go into the file names and do not always match the skill beside them, so pair
    // them by this table and not by meaning. The 9 must equal the number of rows: with fewer, the
    // rest would hold null names, which cannot be joined to a string.
    constexpr std::array<std::pair<const char*, brn::Skill>, 9> skills = {{
        {"dash", brn::Skill::super_speed},
        {"jump", brn::Skill::super_jump},
        {"smoke", brn::Skill::black_fog},
        {"rader", brn::Skill::search},
        {"bomb", brn::Skill::self_bomb},
        {"crashjump", brn::Skill::crush},
        {"hand", brn::Skill::drilling},
        {"grenade", brn::Skill::throw_rock},
        {"pulling", brn::Skill::snatch},
    }};
    for (const auto& [name, skill] : skills) {
        files.add(LibraryKind::menu, std::string("inf/mode/zombie/hud_") + name + ".tga",
                  encode_tga(skill_button(skill)));
    }
    // Each kind listed gives four files: its card, and its icon as _on, _off and _lock. A new kind
    // needs an entry here, and a case in kind_symbol unless the paw will do.
    for (const brn::Undead kind : {brn::Undead::boss, brn::Undead::driller, brn::Undead::heavy, brn::Undead::hunter}) {
        const std::string key = picture_key(kind);
        files.add(LibraryKind::menu, "ui/texture/common/ui_info_zombie_" + key + ".tga", encode_tga(info_card(kind)));
        const std::string icon = "ui/texture/icon/ui_icon_select_zombie_" + key;
        files.add(LibraryKind::menu, icon + "_on.tga", encode_tga(choice_icon(kind, Choice::on)));
        files.add(LibraryKind::menu, icon + "_off.tga", encode_tga(choice_icon(kind, Choice::off)));
        files.add(LibraryKind::menu, icon + "_lock.tga", encode_tga(choice_icon(kind, Choice::lock)));
    }
    files.add(LibraryKind::menu, "ui/texture/text/ui_msg_zombieselect.tga", encode_tga(choice_line()));
    files.add(LibraryKind::menu, "ui/texture/common/ui_image_zombieitem_rebirth.tga", encode_tga(rebirth_picture()));
}

}  // namespace sample::hud
