/*
 * Draws the horror modes' extra HUD: the panel for choosing an undead kind, the row of undead
 * skills and the column of items. Each draw function first decides whether it applies and returns
 * early if not. The undead parts take their state from shown_undead_state, which gives either the
 * player's own mode record or a made-up one when view.test_undead is set, so both go through the
 * same drawing code. Missing pictures are replaced by text in the choice panel and the skill
 * boxes.
 */
#include "Game/Hud/HorrorHud.h"

#include <algorithm>
#include <cmath>

#include "Common/Protocol/MatchFlags.h"
#include "Engine/Core/Text.h"
#include "Game/Hud/ObjectiveMarkers.h"
#include "Game/Ui/Colours.h"
#include "Game/Ui/Drawing.h"
#include "Game/Ui/ImageStore.h"

namespace brn {
namespace {

// Indexed by the numeric value of Skill, so the order must follow that enum. The first entry is
// null, and draw_skill_box shows the skill's name for it and for values past the end.
constexpr std::array<const char*, 10> skill_pictures = {
    nullptr,
    "inf/mode/zombie/hud_dash.tga",
    "inf/mode/zombie/hud_jump.tga",
    "inf/mode/zombie/hud_smoke.tga",
    "inf/mode/zombie/hud_rader.tga",
    "inf/mode/zombie/hud_bomb.tga",
    "inf/mode/zombie/hud_crashjump.tga",
    "inf/mode/zombie/hud_hand.tga",
    "inf/mode/zombie/hud_grenade.tga",
    "inf/mode/zombie/hud_pulling.tga",
};
// One key per skill slot, in slot order; it is indexed together with the kind's skills and the
// cooldowns.
constexpr std::array<Action, undead_skill_slots> skill_keys = {Action::weapon_2, Action::weapon_3, Action::weapon_4,
                                                               Action::reload, Action::zoom};
constexpr std::array<Action, 3> item_keys = {Action::item_1, Action::item_2, Action::item_3};
constexpr uint8_t skill_mark = 0x01 | 0x02;
constexpr ImU32 choice_back = IM_COL32(10, 4, 4, 225);
constexpr ImU32 cooling = IM_COL32(110, 110, 110, 255);
constexpr ImU32 empty_item = IM_COL32(90, 90, 90, 255);

ImU32 colour(const ImVec4& entry) {
    return ui::color_u32(entry);
}

bool horror_mode(GameMode mode) {
    return mode == GameMode::horror || mode == GameMode::horror2;
}

// Returns false when there is no image store or no picture, so that the caller can draw text
// instead.
bool picture_at(ImDrawList* list, const std::string& path, ui::Area area) {
    ui::ImageStore* store = ui::images();
    const ui::ImageRef picture = store ? store->image(ui::LibraryKind::menu, path) : ui::ImageRef{};
    if (!picture) return false;
    ui::draw_image(list, picture, area);
    return true;
}

void draw_skill_box(ImDrawList* list, const HudView& view, const proto::ModeSoldier& own, size_t slot, Skill skill,
                    float x, float height) {
    const ui::Palette& palette = ui::palette();
    const ImVec2 min = ui::to_screen(x, height - 96);
    const ImVec2 max = ui::to_screen(x + 56, height - 40);
    list->AddRectFilled(min, max, ui::black(170), ui::scaled(4));
    const float cooldown = view.world.mode.state.cooldowns[slot];
    const auto id = static_cast<size_t>(skill);
    const char* picture = id < skill_pictures.size() ? skill_pictures[id] : nullptr;
    const std::string name = undead_skill(skill).name;
    const bool drawn =
        picture && draw_hud_picture(list, picture, x + 28, height - 68, 50, cooldown > 0 ? cooling : IM_COL32_WHITE);
    // Without its picture the name stands in, cooling down or not.
    if (!drawn) {
        ui::draw_text(list, ui::font_semibold(), 11, x + 28, height - 74, colour(palette.text), name, ui::Align::centre,
                      false);
    }
    if (cooldown > 0) {
        // Rounded up, so a skill that still needs 0.2 s shows 1 and never 0.
        ui::draw_text(list, ui::font_display(), 22, x + 28, height - 81, colour(palette.text),
                      eng::stringf("%.0f", std::ceil(static_cast<double>(cooldown))), ui::Align::centre, false);
    } else if ((own.status & skill_mark) && (skill == Skill::super_speed || skill == Skill::super_jump)) {
        list->AddRect(min, max, colour(palette.good), ui::scaled(4), 0, 2);
    }
    ui::draw_text(list, ui::font_semibold(), 11, x + 4, height - 94, colour(palette.gold),
                  bound_key_name(view.settings, skill_keys[slot]), ui::Align::left, true);
    ui::draw_text(list, ui::font_regular(), 11, x + 28, height - 38, colour(palette.muted), name, ui::Align::centre,
                  false);
}

// Returns the next box's top.
float draw_horror_item_box(ImDrawList* list, const HudView& view, const HorrorItemBox& box, float x, float top) {
    const ui::Palette& palette = ui::palette();
    // Dereferenced without a check: draw_horror_items returns early when horror_items is null. The
    // item's enum value is the index.
    const uint16_t count = (*view.horror_items)[static_cast<size_t>(box.item)];
    list->AddRectFilled(ui::to_screen(x, top), ui::to_screen(x + 46, top + 46), ui::black(160), ui::scaled(4));
    draw_hud_picture(list, horror_item(box.item).icon, x + 23, top + 23, 36, count > 0 ? IM_COL32_WHITE : empty_item);
    ui::draw_text(list, ui::font_semibold(), 11, x + 3, top + 1, colour(palette.gold), box.key, ui::Align::left, true);
    ui::draw_text(list, ui::font_semibold(), 12, x + 43, top + 30, colour(count > 0 ? palette.text : palette.muted),
                  std::to_string(count), ui::Align::right, false);
    // The box is 46 high, which leaves a gap of 6.
    return top + 52;
}

}  // namespace

// The result is a copy, so callers may keep it. The made-up record differs by purpose: for the
// choice it has rank 1, which keeps kinds of a higher level locked, and enters the choosing state
// only on test_undead_choosing; for the skills it takes its kind from test_undead and has rank 2.
std::optional<proto::ModeSoldier> shown_undead_state(const HudView& view, bool for_choice) {
    if (view.test_undead != 0) {
        proto::ModeSoldier stand_in{.soldier = view.world.own_id, .role = ModeRole::zombie};
        if (for_choice) {
            stand_in.rank = 1;
            if (view.test_undead_choosing) stand_in.status = ModeStatus::choosing_class;
        } else {
            stand_in.kind = static_cast<Undead>(view.test_undead);
            stand_in.rank = 2;
        }
        return stand_in;
    }
    if (const proto::ModeSoldier* own = mode_soldier(view.world, view.world.own_id)) return *own;
    return std::nullopt;
}

// Test values 3 to 6 map to entries 0 to 3, so 5 selects entry 2. Otherwise the player's choice is
// clamped, as the result is used as an index into offered_undead.
int shown_undead_selection(const HudView& view) {
    if (view.test_undead >= 3 && view.test_undead <= 6) return view.test_undead - 3;
    return std::clamp(view.world.mode.undead_choice, 0, 3);
}

bool undead_choice_shown(const HudView& view) {
    const std::optional<proto::ModeSoldier> own = shown_undead_state(view, true);
    if (!own || !(own->status & ModeStatus::choosing_class) || view.world.replay) return false;
    // Sending the choice closes the panel at once, without waiting for the choosing status to
    // clear. In the test view it stays open.
    return !view.world.mode.choice_sent || view.test_undead != 0;
}

std::string undead_picture_key(Undead kind) {
    const std::string model = undead_kind(kind).model;
    // Drops the model name's first character to get the part used in picture paths. The empty case
    // is handled first because substr(1) on an empty string throws.
    return model.empty() ? model : model.substr(1);
}

const char* undead_icon_suffix(Undead kind, uint8_t rank, bool selected) {
    // The lock wins over the selection: at rank 1 a kind of level 2 shows its lock even while
    // selected.
    if (rank < undead_kind(kind).level) return "_lock.tga";
    return selected ? "_on.tga" : "_off.tga";
}

std::string undead_title(const HudView& view, const proto::ModeSoldier& own) {
    // A host goes by his role, so neither his kind nor his rank is mentioned.
    if (own.role == ModeRole::host_zombie) return "Host Zombie";
    std::string title = undead_kind(own.kind).name;
    if (view.world.room.mode == GameMode::horror2) title += eng::stringf("   rank %u", static_cast<unsigned>(own.rank));
    return title;
}

std::vector<HorrorItemBox> horror_item_boxes(const HudView& view) {
    std::vector<HorrorItemBox> boxes;
    const bool undead = own_is_undead_now(view.world);
    // Rebirth has no key of its own, so its box says "auto" where the others name theirs.
    if (!undead) boxes.push_back({HorrorItemType::rebirth, "auto"});
    // The cast below relies on the enum's numbering: items 1 to 3 belong to the living and 4 to 6
    // to the undead. The living therefore get four boxes and the undead three.
    const int first = undead ? 4 : 1;
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(
            {static_cast<HorrorItemType>(first + i), bound_key_name(view.settings, item_keys[static_cast<size_t>(i)])});
    }
    return boxes;
}

void draw_undead_choice(const HudView& view) {
    if (!undead_choice_shown(view)) return;
    // Never empty here: undead_choice_shown has just found a state with the same arguments.
    const proto::ModeSoldier own = *shown_undead_state(view, true);
    // The foreground list puts the choice above ImGui's windows, unlike the skills and items
    // below, which use the background list.
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const float width = ui::design_width();
    const float left = width / 2 - 340;
    const float top = ui::design_height() / 2 - 230;
    const ui::Palette& palette = ui::palette();
    list->AddRectFilled(ui::to_screen(left - 10, top - 10), ui::to_screen(left + 690, top + 440), choice_back,
                        ui::scaled(6));
    const int selection = shown_undead_selection(view);
    const Undead chosen = offered_undead[static_cast<size_t>(selection)];
    if (!picture_at(list, "ui/texture/common/ui_info_zombie_" + undead_picture_key(chosen) + ".tga",
                    {left, top, 1024, 512})) {
        ui::draw_text(list, ui::font_display(), 30, left + 20, top + 20, colour(palette.bad), undead_kind(chosen).name,
                      ui::Align::left, true);
    }
    for (size_t i = 0; i < offered_undead.size(); ++i) {
        const Undead kind = offered_undead[i];
        // Icon centres are 120 apart: the third one, i = 2, stands at left + 355.
        const float x = left + 115 + 120 * static_cast<float>(i);
        const bool selected = static_cast<int>(i) == selection;
        const std::string icon = "ui/texture/icon/ui_icon_select_zombie_" + undead_picture_key(kind) +
                                 undead_icon_suffix(kind, own.rank, selected);
        if (!draw_hud_picture(list, icon.c_str(), x, top + 360, 80)) {
            ui::draw_text(list, ui::font_semibold(), 16, x, top + 350,
                          colour(selected ? palette.yellow : palette.muted), undead_kind(kind).name, ui::Align::centre,
                          false);
        }
        if (own.rank < undead_kind(kind).level) {
            ui::draw_text(list, ui::font_regular(), 11, x, top + 404, colour(palette.muted),
                          eng::stringf("rank %u", static_cast<unsigned>(undead_kind(kind).level)), ui::Align::centre,
                          false);
        }
    }
    if (!draw_hud_picture(list, "ui/texture/text/ui_msg_zombieselect.tga", width / 2, top + 322, 22)) {
        ui::draw_text(list, ui::font_semibold(), 14, width / 2, top + 312, colour(palette.text),
                      "Choose undead with Left, Right and press Down", ui::Align::centre, false);
    }
}

void draw_undead_skills(const HudView& view) {
    const std::optional<proto::ModeSoldier> own = shown_undead_state(view, false);
    if (!own || own->kind == Undead::none || !view.world.own.own_alive) return;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    const float width = ui::design_width();
    const float height = ui::design_height();
    ui::draw_text(list, ui::font_display(), 20, width - 30, height - 130, colour(ui::palette().bad),
                  undead_title(view, *own), ui::Align::right, true);
    const UndeadKind& kind = undead_kind(own->kind);
    float x = width - 30;
    // Goes from the last slot to the first while x moves left, so the boxes read in slot order
    // from left to right. The decrement inside the condition lets the unsigned counter stop after
    // slot 0.
    for (size_t slot = undead_skill_slots; slot-- > 0;) {
        // Skipped before x moves, so an empty slot leaves no hole in the row.
        if (kind.skills[slot] == Skill::none) continue;
        // A box is 56 wide, leaving 8 between neighbours.
        x -= 64;
        draw_skill_box(list, view, *own, slot, kind.skills[slot], x, height);
    }
}

void draw_horror_items(const HudView& view) {
    const WorldState& world = view.world;
    if (!horror_mode(world.room.mode) || world.replay || !view.horror_items) return;
    // Hidden only when every count is zero; a single item brings up the whole column, with the
    // empty ones greyed.
    if (std::ranges::all_of(*view.horror_items, [](uint16_t count) { return count == 0; })) return;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    const float x = ui::design_width() - 66;
    // Half of four boxes at 52 each, so the column of a living soldier is centred. The three of an
    // undead start at the same height.
    float top = ui::design_height() / 2 - 104;
    for (const HorrorItemBox& box : horror_item_boxes(view))
        top = draw_horror_item_box(list, view, box, x, top);
}

}  // namespace brn
