// The Game tab: how the soldier plays, what the screen shows, and the account's privacy.
#include "Game/Screens/Options/OptionPages.h"
#include "Game/Screens/Options/OptionRows.h"
#include "Game/Screens/Options/PrivacyPanel.h"
#include "Game/Session/Session.h"

namespace brn {
namespace {

constexpr int always_run_id = 9250;
constexpr int hide_weapon_id = 9251;
constexpr int auto_switch_id = 9252;
constexpr int scope_id = 9253;
constexpr int scope_speed_id = 9254;
constexpr int weapon_view_id = 9255;
constexpr int show_fps_id = 9256;
constexpr int netgraph_id = 9257;
constexpr int damage_numbers_id = 9258;
constexpr int remember_id = 9259;
constexpr int sharp_ui_id = 9262;

// These two gaps take the place of row_pitch where a new group begins: before the scope rows on
// the left, and before the PRIVACY heading on the right.
constexpr float scope_gap = 28;
constexpr float privacy_gap = 32;

// Lays its rows out from the top down. y is a cursor, moved on after a row by the distance to the
// next, so a row put in between pushes the later ones down by itself. The checkboxes and sliders
// get pointers into copy and have no other way to hand a change back.
void match_column(Settings& copy, float x0, float x1, float y) {
    ui::kit::section_title(x0, y, x1, "MATCH");
    y += first_row_below_heading;
    ui::kit::checkbox(always_run_id, x0, y, "Always run", &copy.always_run, true,
                      "The original's always run. Off: you walk, and the Walk key runs.");
    y += row_pitch;
    ui::kit::checkbox(hide_weapon_id, x0, y, "Hide the weapon in my hands", &copy.hide_weapon, true,
                      "The original's invisible weapon: nothing in your hands on screen. A clear view, the same aim.");
    y += row_pitch;
    ui::kit::checkbox(auto_switch_id, x0, y, "Take a picked-up weapon in hand", &copy.auto_switch, true,
                      "The original's auto switch: a gun taken up off the floor comes straight to hand. Off: it is "
                      "slung, and you keep what you are holding.");
    y += scope_gap;
    // With two modes the arrow's direction does not matter: any step other than 0 flips the flag,
    // so -1 and +1 from "Hold to look" both end at "Press in, press out". The text is chosen
    // before the flip, so the new mode is first shown at the next draw.
    if (selector_row(scope_id, x0, y, x1, "Scope", copy.scope_hold ? "Hold to look" : "Press in, press out", true,
                     "Press in, press out: the original's (a sniper rifle's goes in two steps). Hold to look: scoped "
                     "while the key is held, at full power.") != 0) {
        copy.scope_hold = !copy.scope_hold;
    }
    y += row_pitch;
    // The new value arrives through the pointer, with 0.2 and 3 handed over as its limits, so the
    // returned flag is not needed here.
    slider_row(scope_speed_id, x0, y, x1, "Scope speed", &copy.scope_speed, 0.2f, 3, "%.2f", true,
               "How fast the aim turns through a scope, against the weapon's own (1.00). The mouse's speed outside a "
               "scope is on Controls.");
    y += row_pitch;
    slider_row(weapon_view_id, x0, y, x1, "Weapon view", &copy.viewmodel_fov, 40, 80, "%.0f deg", true,
               "The lens the weapon in your hands is drawn through: larger shows it smaller and further off. The "
               "world keeps its own field of view.");
}

// Takes the context besides the copy for the privacy part: the panel needs it, and so does the
// question whether an account is signed in.
void screen_column(ScreenContext& context, Settings& copy, float x0, float x1, float y) {
    ui::kit::section_title(x0, y, x1, "SCREEN");
    y += first_row_below_heading;
    ui::kit::checkbox(show_fps_id, x0, y, "Show the frame rate", &copy.show_fps, true,
                      "Frames a second and the renderer, at the foot of the screen.");
    y += row_pitch;
    ui::kit::checkbox(netgraph_id, x0, y, "Show the net graph", &copy.show_netgraph, true,
                      "In a match: your ping and frame rate over the last few seconds, as a graph.");
    y += row_pitch;
    ui::kit::checkbox(damage_numbers_id, x0, y, "Show damage numbers", &copy.damage_numbers, true,
                      "In a match: each hit of yours as a number over the soldier you hit, your total for him under "
                      "them. Gone after 3 s without hurting him.");
    y += row_pitch;
    ui::kit::checkbox(remember_id, x0, y, "Remember my account name", &copy.remember, true,
                      "Your account name is kept for the next sign-in. Never the password.");
    y += row_pitch;
    ui::kit::checkbox(sharp_ui_id, x0, y, "Sharp interface", &copy.sharp_ui, true,
                      "The lobby's buttons and tabs redrawn at your screen's size. Off: the original bitmaps.");
    y += privacy_gap;

    ui::kit::section_title(x0, y, x1, "PRIVACY");
    // The panel answers the y for what follows it, and the notes hang from that. Without the
    // assignment they would be drawn from the heading's own height.
    y = privacy_panel(context, x0, y + first_row_below_heading, x1, true);
    // Looked up at every draw, so the text follows a sign-in or sign-out while the page stays
    // open.
    if (context.session.account.signed_in) {
        note(x0, y, x1, "Kept with your account, the same on every server.");
        note(x0, y + note_pitch, x1, "Staff and Ploverkin's own mail always reach you.");
    } else {
        note(x0, y, x1, "Sign in to choose these: they are kept with your account.");
    }
}

}  // namespace

// The columns share their top edge, and neither reports its height: rows added to one do not move
// the other.
void game_page(ScreenContext& context, Settings& copy, const PageColumns& columns) {
    match_column(copy, columns.left_x0, columns.left_x1, columns.top);
    screen_column(context, copy, columns.right_x0, columns.right_x1, columns.top);
}

}  // namespace brn
