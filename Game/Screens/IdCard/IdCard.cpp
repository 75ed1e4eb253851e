/*
 * Shows one soldier's record in a window that is redrawn each frame. show_id_card stores the asked
 * name in the screen state, drops the card that the session holds and requests a new one. From
 * then on id_card_overlay compares the session's card with that name and draws a waiting text, a
 * "no such soldier" text or the card itself. A card is drawn as a head, three tabs, the page of
 * the chosen tab and the soldier's own line, which only its owner can edit. The tab, the draft and
 * the open flag live in IdCardState, so they last between frames.
 */
#include "Game/Screens/IdCard/IdCard.h"

#include <cmath>

#include "Common/Rules/Forces.h"
#include "Common/Rules/Parts.h"
#include "Common/Rules/Ranks.h"
#include "Common/Rules/Weapons.h"
#include "Engine/Core/Text.h"
#include "Game/Client/FrameClock.h"
#include "Game/Render/ModelStage.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Frame/WeaponIcon.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Emblem.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/Kit.h"

namespace brn {
namespace {

using ui::kit::Box;

constexpr ImU32 pale = ui::rgb(0xC8C8C2);
constexpr ImU32 light = ui::rgb(0xECECE8);
constexpr ImU32 grey = ui::rgb(0x80807A);
constexpr ImU32 green = ui::rgb(0x60D048);
constexpr ImU32 orange = ui::rgb(0xECA030);
constexpr ImU32 lime = ui::rgb(0xADEF10);
constexpr ImU32 rule = ui::rgb(0x60605A);
constexpr ImU32 tab_rest = ui::rgb(0xC8C8C8);

// Boxes are left, top, right, bottom, in the same coordinates as the window and not relative to
// it. Moving the window means moving all of them, and the numbers written out in the functions
// below.
constexpr Box window_box = {242, 136, 782, 632};
constexpr Box message_box = {242, 176, 782, 572};
constexpr Box rank_box = {262, 180, 310, 228};
constexpr Box name_box = {322, 178, 632, 202};
constexpr Box rank_name_box = {322, 204, 632, 222};
constexpr Box presence_box = {632, 180, 766, 198};
constexpr Box emblem_box = {742, 202, 766, 226};
// Ends at 736 to leave room for the emblem, which starts at 742. Without a clan there is no
// emblem, and the text runs on to 766.
constexpr Box clan_box = {542, 204, 736, 224};
constexpr Box no_clan_box = {542, 204, 766, 224};
constexpr Box line_box = {264, 544, 766, 568};
constexpr Box edit_box = {258, 544, 672, 568};
constexpr Box line_button = {678, 544, 766, 568};
constexpr Box close_box = {692, 576, 765, 617};
// The pages fill the room between the rule under the tabs, at 265, and the title of the own words,
// at 524.
constexpr float page_top = 272;
constexpr float page_bottom = 516;

// Sprites and hints are indexed by the number that tabs() casts to IdCardTab, so both must keep
// the order record, soldier, weapons.
constexpr const char* tab_sprites[] = {"idcard_tab_total", "idcard_tab_equip", "idcard_tab_weapon"};
constexpr const char* tab_hints[] = {"The record", "The soldier as dressed", "The weapons carried"};
constexpr int longest_line = 60;

// 3 of 4 gives "75.0 %". A whole of 0, as for a soldier who has not fired yet, gives "-" and
// avoids the division.
std::string percent_or_dash(double part, double whole) {
    return whole > 0 ? eng::stringf("%.1f %%", part * 100 / whole) : std::string("-");
}

}  // namespace

// Label and value share one box and differ only in alignment, so a long pair would run into each
// other.
void id_card_row(float left, float right, float y, std::string_view label, std::string_view value, ImU32 colour) {
    ui::kit::text({left, y, right, y + 20}, label, pale, ui::Align::left, true, 12);
    ui::kit::text({left, y, right, y + 20}, value, colour, ui::Align::right, true, 12);
}

void id_card_stats(ScreenContext&, const proto::IdCard& card, float top, float bottom) {
    ui::kit::dark_box({258, top, 766, bottom});
    const std::array<RecordValue, 12> rows = id_card_record(card.stats);
    for (size_t row = 0; row < 6; ++row) {
        const float y = top + 12 + 26 * row;
        const RecordValue& left = rows[2 * row];
        const RecordValue& right = rows[2 * row + 1];
        id_card_row(272, 504, y, left.label, left.value, left.colour);
        id_card_row(526, 752, y, right.label, right.value, right.colour);
    }
}

void id_card_soldier(ScreenContext& context, const proto::IdCard& card, float top, float bottom) {
    const Box box = {258, top, 492, bottom};
    ui::kit::dark_box(box);
    ModelStage& stage = context.program.model_stage();
    // A sine of the clock turns the model slowly to and fro between -14 and 14, with no state to
    // keep.
    const float angle = std::sin(static_cast<float>(context.clock.now) * 0.6f) * 14;
    const StagePicture picture = stage.soldier_view(card.force, angle, card.parts);
    // The picture is drawn from 218 to 532 and 56 below the panel, while the panel spans only 258
    // to 492. Without the clip it would cover the texts at the right. The pop must follow on every
    // path.
    ui::kit::push_clip(box.inset(1));
    if (picture) {
        // Neither a picture nor a load in progress leaves the panel empty.
        ui::kit::image({static_cast<ImTextureID>(picture.texture), picture.width, picture.height},
                       {218, top - 4, 532, bottom + 56}, ui::white(), true);
    } else if (stage.is_loading(card.force, card.parts)) {
        ui::kit::text(box, "Loading...", grey, ui::Align::centre);
    }
    ui::kit::pop_clip();

    const ForceDef* force = force_def(card.force);
    // An unknown force still gets a title, but no values, and the list of parts moves up into
    // their place.
    ui::kit::section_title(508, top + 2, 766, force ? force->display_name : "FORCE");
    float y = top + 22;
    if (force) {
        const PartStats bonus = worn_part_stats(card.parts, card.force);
        // A force's speed is a factor around 1, and one tenth of it counts as one point; the bonus
        // of the parts is in points already. A factor of 1.05 with a bonus of 0.5 shows "+1.0".
        const float speed = (force->speed - 1) * 10 + bonus.speed;
        id_card_row(514, 760, y, "Moving speed", eng::stringf("%+.1f", speed), speed > 0 ? green : light);
        // The force holds a fraction and the parts hold percent, so only the first is multiplied:
        // 0.10 and 5 show "+15%". The two defense rows work the same way.
        id_card_row(514, 760, y + 22, "Avoid headshot",
                    eng::stringf("+%.0f%%", force->avoid_headshot * 100 + bonus.avoid_headshot), light);
        id_card_row(514, 760, y + 44, "Upper Defense",
                    eng::stringf("+%.0f%%", force->upper_defense * 100 + bonus.upper_defense), light);
        id_card_row(514, 760, y + 66, "Legs Defense",
                    eng::stringf("+%.0f%%", force->lower_defense * 100 + bonus.lower_defense), light);
        id_card_row(514, 760, y + 88, "Special point", eng::stringf("+%.0f%%", bonus.special_point),
                    bonus.special_point > 0 ? green : light);
        // Moves to the top of the last row, not past it; the 26 added next clears that row.
        y += 88;
    }
    y += 26;
    ui::kit::section_title(508, y, 766, "WEARING");
    y += 20;
    bool any = false;
    for (const uint16_t id : card.parts) {
        const PartDef* part = part_def(id);
        if (!part) continue;
        // Stops before a name would cross the bottom of the page. Between 272 and 516 with a known
        // force the list starts at 428, so four names fit and further ones are left out.
        if (y + 18 > bottom) break;
        ui::kit::text({514, y, 760, y + 18}, part->name, pale, ui::Align::left, true, 11);
        y += 18;
        any = true;
    }
    if (!any) ui::kit::text({514, y, 760, y + 18}, "The force's own uniform.", grey, ui::Align::left, true, 11);
}

void id_card_weapons(ScreenContext& context, const proto::IdCard& card, float top, float bottom) {
    // Two rows with a gap of 8: between 272 and 516 each cell is 118 high, and the second row
    // starts at 398.
    const float height = (bottom - top - 8) / 2;
    for (int i = 0; i < 4; ++i) {
        const float x0 = i % 2 == 0 ? 258 : 516;
        const float x1 = i % 2 == 0 ? 508 : 766;
        // The integer division is wanted: cells 0 and 1 give row 0, cells 2 and 3 give row 1.
        const float y0 = top + (i / 2) * (height + 8);
        const Box box = {x0, y0, x1, y0 + height};
        ui::kit::dark_box(box);
        const Box title = {x0 + 8, y0 + 4, x1 - 8, y0 + 20};
        ui::kit::text(title, weapon_slot_name(static_cast<WeaponSlot>(i)), lime, ui::Align::left, true, 11);
        const Box picture_room = {x0 + 20, y0 + 24, x1 - 20, box.bottom - 22};
        // The first three cells show one loadout slot each, so the loadout must hold at least
        // three entries. The fourth cell gathers every slot from 3 on.
        if (i < 3) {
            const WeaponDef* weapon = weapon_def(card.loadout[i]);
            if (!weapon) {
                ui::kit::text(box, "Nothing", grey, ui::Align::centre);
                continue;
            }
            ui::kit::text(title, weapon->display_name, light, ui::Align::right, true, 11);
            ui::kit::image(weapon_icon(context.assets, context.images, *weapon), picture_room, ui::white(), true);
            continue;
        }
        std::vector<const WeaponDef*> throwables;
        for (size_t slot = 3; slot < card.loadout.size(); ++slot) {
            // Slots without a known weapon are dropped here, so the pictures close up without
            // gaps.
            if (const WeaponDef* weapon = weapon_def(card.loadout[slot])) throwables.push_back(weapon);
        }
        // Also keeps a count of zero out of the division below.
        if (throwables.empty()) {
            ui::kit::text(box, "Nothing", grey, ui::Align::centre);
            continue;
        }
        // The cell is 250 wide, less 8 at either side. Three throwables get 78 each, and the
        // margin of 4 leaves pictures 70 wide.
        const float each = (box.width() - 16) / throwables.size();
        for (size_t k = 0; k < throwables.size(); ++k) {
            const float left = x0 + 8 + each * k;
            ui::kit::image(weapon_icon(context.assets, context.images, *throwables[k]),
                           {left + 4, y0 + 24, left + each - 4, box.bottom - 22}, ui::white(), true);
        }
    }
}

namespace {

// Draws into the current ImGui window, the emblem straight into its draw list, so it must run
// between begin_window and end_window. The rank is worked out from the experience points rather
// than read from the card.
void head(ScreenContext& context, const proto::IdCard& card) {
    const int rank = rank_for_xp(card.xp);
    ui::kit::image(context.images.rank_icon(rank), rank_box, ui::white(), true);
    ui::kit::name_text(name_box, card.code_name, card.name_colour, ui::Align::left, 17);
    ui::kit::text(rank_name_box, rank_name(rank), pale, ui::Align::left, true, 12);
    if (card.online) {
        // Room 0 means that the soldier is online but in no room.
        const std::string where = card.room != 0 ? eng::stringf("In room %u", card.room) : std::string("On duty");
        ui::kit::text(presence_box, where, green, ui::Align::right, true, 11);
    } else {
        ui::kit::text(presence_box, "Off duty", grey, ui::Align::right, true, 11);
    }
    if (card.clan.empty()) {
        ui::kit::text(no_clan_box, "No clan", grey, ui::Align::right, true, 11);
        return;
    }
    if (!card.clan_mark.emblem.empty())
        ui::draw_emblem(ImGui::GetWindowDrawList(), card.clan_mark, ui::kit::top_left(emblem_box),
                        ui::kit::bottom_right(emblem_box));
    ui::kit::name_text(clan_box, card.clan, card.clan_colour, ui::Align::right, 12);
}

void tabs(IdCardState& state) {
    for (int i = 0; i < 3; ++i) {
        // Each tab is 59 wide and they stand 61 apart, so tab 1 spans 319 to 378.
        const Box box = {258.0f + 61 * i, 238, 317.0f + 61 * i, 264};
        bool hovered = false;
        // The ids start at 100 to keep clear of 1 to 4, which the other controls of this window
        // use.
        if (ui::kit::hit_region(100 + i, box, &hovered)) state.tab = static_cast<IdCardTab>(i);
        if (hovered) ui::kit::hint(tab_hints[i]);
        const bool lit = hovered || static_cast<int>(state.tab) == i;
        ui::kit::sprite(tab_sprites[i], box, lit ? ui::white() : tab_rest);
    }
    ui::kit::fill_rect({258, 264, 766, 265}, rule);
}

// Has three forms: the edit box with "Save" for the owner while editing, the text with "Write" for
// the owner otherwise, and the text alone for everyone else.
void own_words(ScreenContext& context, const proto::IdCard& card) {
    IdCardState& state = context.state.id_card;
    ui::kit::section_title(258, 524, 766, "IN THEIR OWN WORDS");
    const bool own = card.code_name == context.session.account.code_name;
    if (own && state.editing) {
        const bool entered = ui::kit::edit_box(1, edit_box, state.line, longest_line, "A line about yourself");
        // The button stands first in the condition because the call also draws it. The other way
        // round, it would be missing from the frame in which the line is entered with the
        // keyboard.
        if (ui::kit::text_button(2, line_button, "Save") || entered) {
            context.session.contacts.set_card_message(state.line);
            state.editing = false;
        }
        return;
    }
    const char* empty = own ? "Nothing yet: write a line." : "Nothing written.";
    // The owner's text ends at 672 to leave room for the button at 678.
    const Box box = own ? Box{line_box.left, line_box.top, 672, line_box.bottom} : line_box;
    ui::kit::text(box, card.message.empty() ? empty : card.message, card.message.empty() ? grey : light);
    if (own && ui::kit::text_button(3, line_button, "Write")) {
        // Editing works on a copy in the state, so the card keeps its text while the player types.
        state.line = card.message;
        state.editing = true;
    }
}

}  // namespace

std::array<RecordValue, 12> id_card_record(const proto::SoldierStats& stats) {
    const double kills = stats.kills;
    // The kills are a double, so the division keeps its fraction: 7 kills and 2 deaths give
    // "3.500". With no deaths the kills stand as the ratio, "7.000".
    const std::string kill_death = eng::stringf("%.3f", stats.deaths == 0 ? kills : kills / stats.deaths);
    return {{
        {"Winning Pct", percent_or_dash(stats.wins, static_cast<double>(stats.wins) + stats.losses), light},
        {"Win / Lose", eng::stringf("%u / %u", stats.wins, stats.losses), light},
        {"Kill / Death", kill_death, light},
        {"Kills / Deaths", eng::stringf("%u / %u", stats.kills, stats.deaths), light},
        {"Accuracy", percent_or_dash(static_cast<double>(stats.hits), static_cast<double>(stats.shots)), light},
        {"Headshot", eng::stringf("%u", stats.headshots), light},
        {"Survival rate", percent_or_dash(stats.survived, stats.rounds), light},
        {"Accomplished Missions", eng::stringf("%u", stats.missions), light},
        {"Number of forfeits", eng::stringf("%u", stats.forfeits), stats.forfeits != 0 ? orange : light},
        {"Number of team kills", eng::stringf("%u", stats.team_kills), stats.team_kills != 0 ? orange : light},
        {"Games played", eng::stringf("%u", stats.matches), light},
        {"Attendance", eng::stringf("%u day%s", stats.attended, stats.attended == 1 ? "" : "s"), light},
    }};
}

// The account service finds a code name whatever its case, and answers with the name as it is written. A late answer
// for a name asked before is for another name, and waits for the right one.
IdCardShown id_card_shown(const proto::IdCard* card, std::string_view asked) {
    // The name is checked before the found flag, so a "not found" for an earlier name can't be
    // taken for the answer to this one.
    if (!card || !eng::equal_nocase(card->code_name, asked)) return IdCardShown::asking;
    return card->found ? IdCardShown::card : IdCardShown::nobody;
}

// Opening starts afresh on the record tab with editing off, so a line half written on an earlier
// card isn't carried over.
void show_id_card(ScreenContext& context, const std::string& code_name) {
    if (code_name.empty()) return;
    IdCardState& state = context.state.id_card;
    state.open = true;
    state.name = code_name;
    state.tab = IdCardTab::record;
    state.editing = false;
    // Must come before the request. An old card with the same name would pass id_card_shown and be
    // drawn as if it were the new answer.
    context.session.contacts.id_card.reset();
    context.session.contacts.request_id_card(code_name);
}

void id_card_overlay(ScreenContext& context) {
    IdCardState& state = context.state.id_card;
    // A false answer returns without end_window; only the path past this test reaches that call.
    if (!ui::kit::begin_window("ID card", window_box, "ID CARD", &state.open)) {
        state.open = false;
        return;
    }
    const std::optional<proto::IdCard>& card = context.session.contacts.id_card;
    const IdCardShown shown = id_card_shown(card ? &*card : nullptr, state.name);
    if (shown == IdCardShown::card) {
        head(context, *card);
        // Runs before the switch, so a click shows its page in the same frame.
        tabs(state);
        switch (state.tab) {
            case IdCardTab::record: id_card_stats(context, *card, page_top, page_bottom); break;
            case IdCardTab::soldier: id_card_soldier(context, *card, page_top, page_bottom); break;
            case IdCardTab::weapons: id_card_weapons(context, *card, page_top, page_bottom); break;
        }
        own_words(context, *card);
    } else if (shown == IdCardShown::nobody) {
        ui::kit::text(message_box, "No soldier is called " + state.name + ".", orange, ui::Align::centre);
    } else {
        ui::kit::text(message_box, "Asking for " + state.name + "'s card...", grey, ui::Align::centre);
    }
    // Closing doesn't return early, since the window begun above still has to be ended.
    if (ui::kit::sprite_button(4, "close_1", close_box, true, nullptr, 3)) {
        state.open = false;
        ui::kit::close_window();
    }
    ui::kit::end_window();
}

}  // namespace brn
