// Where a new soldier chooses the name that every server will know and the force he starts in.
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "Common/Rules/Forces.h"
#include "Game/Screens/Boot/Boot.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Frame/Footer.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Client.h"
#include "Game/Ui/ImageStore.h"
#include "Game/Ui/TextField.h"

namespace brn {
namespace {

// Draws the form for a code name and a starting force, and sends both to the session's account
// when "Enlist" is pressed. The whole page is built again each frame, and what the player has
// entered lives between frames in the screen state's code-name form. The force buttons write an
// index into that form, the details below them clamp it, and "Enlist" then uses it to look up the
// force's id, so the three must run in that order. A last line tells why a name cannot be sent or
// was turned down.
constexpr float backdrop_darkness = 0.45f;
constexpr ui::Area wordmark = {14, 7, 258, 64};

constexpr float panel_y = 120;
constexpr float panel_width = 1000;
constexpr float panel_height = 640;
constexpr float panel_slide = 40;
constexpr float panel_slide_seconds = 0.4f;
constexpr float wrap_width = 940;

constexpr float force_width = 225;
constexpr float force_height = 56;
constexpr int forces_a_row = 4;
// Both the "Enlist" button and the reason below it test against this, so they agree; the number is
// also written out in name_rule and in the field's hint.
constexpr size_t shortest_name = 2;
constexpr float reason_gap = 8;
// The service's own words for a name that breaks its rules, so that a name too short reads as one too long does.
constexpr const char* name_rule = "A code name is 2 to 16 letters and digits.";

void force_buttons(ScreenContext& context) {
    const std::span<const ForceDef> forces = base_forces();
    int& chosen = context.state.code_name.force;
    for (size_t i = 0; i < forces.size(); ++i) {
        const ForceDef& force = forces[i];
        // Indices 0 to 3 share the first row, and 4 starts the next because 4 % 4 is 0.
        if (i % forces_a_row != 0) ImGui::SameLine();
        std::string label = force.display_name;
        if (force.price > 0) label += "\n" + std::to_string(force.price) + " SP";
        // ImGui hides what follows ## but counts it in the widget's identity, so two forces with
        // the same name and price remain separate buttons.
        label += "##force" + std::to_string(i);
        const auto style = static_cast<int>(i) == chosen ? ui::ButtonStyle::gold : ui::ButtonStyle::plain;
        // Only a force with a price of 0 can be picked here; the others are shown with their
        // price.
        if (ui::button(label.c_str(), force_width, force_height, style, force.price == 0)) chosen = static_cast<int>(i);
    }
}

void force_details(ScreenContext& context) {
    const std::span<const ForceDef> forces = base_forces();
    if (forces.empty()) return;
    int& chosen = context.state.code_name.force;
    // The clamp writes back into the form: with 8 forces, an index of 9 becomes 7. The empty list
    // has to return first, since the upper bound would otherwise be -1, below the lower one.
    chosen = std::clamp(chosen, 0, static_cast<int>(forces.size()) - 1);
    const ForceDef& force = forces[chosen];
    ImGui::TextColored(ui::palette().yellow, "%s", force.display_name.c_str());
    ImGui::SameLine();
    ImGui::Text("(%s)  speed %.2f  upper armour %.0f%%  lower armour %.0f%%", force.country.c_str(), force.speed,
                force.upper_defense * 100, force.lower_defense * 100);
}

// Why "Enlist" is dimmed, or why the service turned the name down; empty when there is nothing to say.
std::string why_not_enlisted(const CodeNameState& form, const AccountState& account) {
    const size_t letters = ui::character_count(form.name);
    // An untouched, empty field gives no complaint; a single letter does.
    if (letters > 0 && letters < shortest_name) return name_rule;
    // The refusal shows only while the field still holds the refused name, so it goes as soon as
    // the player edits it.
    if (!account.code_name_refusal.empty() && form.name == account.refused_code_name) return account.code_name_refusal;
    return {};
}

}  // namespace

void codename_screen(ScreenContext& context) {
    Session& session = context.session;
    CodeNameState& form = context.state.code_name;

    // The bar belongs along the window's bottom and the name at its corner, at any shape of window; the panel
    // stands in the middle, which is x 300 on the usual 1600 units.
    ui::FluidLayoutScope fluid;
    const float panel_x = (ui::design_width() - panel_width) / 2;
    lobby_backdrop(context, backdrop_darkness);
    ui::draw_sprite(ImGui::GetBackgroundDrawList(), context.images.sprite("qv_mark_1"), wordmark);

    const float y = panel_y + ui::slide_offset("codename.panel", panel_slide, panel_slide_seconds);
    ui::draw_frame(ImGui::GetBackgroundDrawList(), {panel_x, y, panel_width, panel_height}, "CREATE YOUR SOLDIER");
    // Inset 20 units at each side and 44 at the top, it ends 16 above the frame's bottom: 640 - 44
    // - 580.
    if (ui::begin_panel("##codename", {panel_x + 20, y + 44, panel_width - 40, panel_height - 60})) {
        // ImGui measures in pixels, so layout units are scaled first. The pop must stay inside
        // this same branch.
        ImGui::PushTextWrapPos(ui::scaled(wrap_width));
        const AccountState& account = session.account;
        if (account.free_rename && !account.code_name.empty()) {
            ImGui::TextColored(ui::palette().light_gold, "Choose a new code name.");
            ImGui::TextWrapped("Another soldier already goes by %s on Ploverkin, so this one name change is free.",
                               account.code_name.c_str());
        } else {
            ImGui::TextColored(ui::palette().light_gold, "Welcome, recruit.");
            ImGui::TextWrapped(
                "Choose the code name everyone will know you by, on every server, and the force you start in. ARTC is "
                "free for every new soldier; the other forces are sold in the Character Shop.");
        }
        ImGui::Dummy({0, ui::scaled(10)});
        ImGui::TextUnformatted("Code name");
        ui::input_text("##cn", "2 to 16 letters and digits", form.name, 400);
        ImGui::Dummy({0, ui::scaled(10)});
        ImGui::TextUnformatted("Starting force");
        force_buttons(context);
        ImGui::Dummy({0, ui::scaled(14)});
        force_details(context);
        ImGui::Dummy({0, ui::scaled(18)});
        const std::span<const ForceDef> forces = base_forces();
        // The button comes first in the condition, so it is drawn even when there are no forces.
        // The empty check guards the lookup, because force_details leaves the index unclamped in
        // that case.
        if (ui::button("Enlist", 260, 48, ui::ButtonStyle::gold, ui::character_count(form.name) >= shortest_name) &&
            !forces.empty())
            session.account.set_code_name(form.name, forces[form.force].id);
        ImGui::SameLine();
        if (ui::button("Sign out", 200, 48, ui::ButtonStyle::ghost)) {
            // The rest of the function still runs this frame and reads the account after the
            // sign-out.
            session.sign_out();
            context.navigation.go(Screen::servers);
        }
        if (const std::string reason = why_not_enlisted(form, session.account); !reason.empty()) {
            ImGui::Dummy({0, ui::scaled(reason_gap)});
            // The reason is passed as an argument, so a percent sign in the service's words is not
            // taken for a format.
            ImGui::TextColored(ui::palette().bad, "%s", reason.c_str());
        }
        ImGui::PopTextWrapPos();
    }
    // Called whether or not begin_panel answered true.
    ui::end_panel();
    footer_bar(context, "New soldier");
}

}  // namespace brn
