// The locked server's password, the join's progress and the pack question, and the move to a friend's server.
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Engine/Ui/Animation.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Frame/Words.h"
#include "Game/Screens/Servers/DialogRules.h"
#include "Game/Screens/Servers/Servers.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Client.h"

namespace brn {
namespace {

// A join that ends sooner than this shows no dialog, which would otherwise flash up and vanish.
constexpr double quiet_join_seconds = 1.5;
constexpr float spinner_radius = 12;

// Colour pushes and pops have to balance within the frame, so the pair is kept together here.
// Server names and sizes reach this text, hence "%s".
void wrapped(const ImVec4& colour, const std::string& text) {
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::TextWrapped("%s", text.c_str());
    ImGui::PopStyleColor();
}

void spinner_line(const char* text) {
    eng::ui::spinner("##joinspin", ui::scaled(spinner_radius), ui::scaled(2.5f), ui::color_u32(ui::palette().gold));
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    ImGui::TextWrapped("%s", text);
}

}  // namespace

// Returns string literals, so the pointer stays good for as long as the program runs. A phase
// without a case of its own reads as "Connecting...".
const char* join_phase_line(JoinPhase phase) {
    switch (phase) {
        case JoinPhase::ticket: return "Asking Ploverkin for your ticket...";
        case JoinPhase::manifest_wait: return "The server is checking your ticket...";
        case JoinPhase::manifest_pieces: return "Reading what this server adds...";
        case JoinPhase::downloading: return "Downloading this server's packs...";
        case JoinPhase::mounting: return "Checking and loading the packs...";
        case JoinPhase::packs_ready: return "Entering...";
        default: return "Connecting...";
    }
}

std::string pack_question(uint64_t bytes, size_t packs) {
    char text[256];
    // One pack reads "(1 pack)", two read "(2 packs)". snprintf cuts the text to fit the buffer
    // and still ends it. The string from format_bytes is a temporary that lives to the end of this
    // statement, which is long enough for its c_str().
    std::snprintf(text, sizeof text,
                  "This server adds its own weapons, maps or characters: %s to download (%zu pack%s). They are kept, "
                  "so the next join is quick.",
                  format_bytes(bytes).c_str(), packs, packs == 1 ? "" : "s");
    return text;
}

size_t packs_to_fetch(const PackDownload& download) {
    return static_cast<size_t>(
        std::ranges::count_if(download.packs, [](const PackEntry& pack) { return !pack.present; }));
}

// The early return keeps zero out of the divisor. The division is done in double, since large byte
// counts would lose digits as floats: 3 MiB of 4 MiB gives 0.75. The clamp holds the bar at 1 if
// more arrives than was announced.
float download_fraction(uint64_t done, uint64_t total) {
    if (total == 0) return 1;
    return std::clamp(static_cast<float>(static_cast<double>(done) / static_cast<double>(total)), 0.0f, 1.0f);
}

// Works on the server that join_selected_server copied into password_server, so the list may
// change or be reordered while the player types.
void server_password_dialog(ScreenContext& context) {
    JoinState& join = context.state.join;
    constexpr const char* modal = "Server password";
    if (!ImGui::IsPopupOpen(modal)) ui::open_modal(modal);
    if (!ui::begin_modal(modal, "A PRIVATE SERVER", 460, 230, &join.password_open)) {
        join.password_open = false;
        return;
    }
    ImGui::Text("%s needs its password.", join.password_server.name.c_str());
    ImGui::Dummy({0, ui::scaled(6)});
    const bool entered = ui::input_text("##srvpass", "the server's password", join.password, 428, true,
                                        ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::Dummy({0, ui::scaled(8)});
    const bool has_password = !join.password.empty();
    if (ui::button("Join", 200, 42, ui::ButtonStyle::gold, has_password) || (entered && has_password)) {
        // Everything is put in order before the join starts: the server is copied, the password is
        // moved out so that the field is left empty, the flag is lowered and the modal is ended.
        // join_server may then change the join state without touching a dialog that is half drawn.
        const ServerEntry server = join.password_server;
        const std::string password = std::exchange(join.password, {});
        join.password_open = false;
        ImGui::CloseCurrentPopup();
        ui::end_modal();
        context.join.join_server(server, password);
        return;
    }
    ImGui::SameLine();
    if (ui::button("Cancel", 200, 42, ui::ButtonStyle::plain)) {
        join.password_open = false;
        ImGui::CloseCurrentPopup();
    }
    ui::end_modal();
}

void joining_dialog(ScreenContext& context) {
    Session& session = context.session;
    JoinState& join = context.state.join;
    const std::optional<PackDownload>& download = session.join.download;
    // A join started at 10.0 counts as long once the clock passes 11.5. A download brings the
    // dialog up at once, because it may carry a question for the player.
    const bool long_join = join.joining && context.clock.now - join.started_at > quiet_join_seconds;
    if (!download && !long_join) return;

    constexpr const char* modal = "Joining";
    if (!ImGui::IsPopupOpen(modal)) ui::open_modal(modal);
    if (!ui::begin_modal(modal, "JOINING A SERVER", 520, 300)) return;

    // The server's own name is used once its info has arrived; until then the name comes from the
    // entry being joined.
    const std::string& name =
        session.joined.server_info ? session.joined.server_info->name : context.join.joining_server().name;
    ImGui::TextColored(ui::palette().light_gold, "%s", name.c_str());
    ImGui::Dummy({0, ui::scaled(8)});

    // The question takes the whole dialog and returns early, so the spinner and the Cancel button
    // below do not appear beside it.
    if (download && download->asking) {
        ImGui::TextWrapped("%s", pack_question(download->missing_bytes, packs_to_fetch(*download)).c_str());
        ImGui::Dummy({0, ui::scaled(14)});
        if (ui::button("Download", 230, 44, ui::ButtonStyle::gold)) session.join.accept_packs();
        ImGui::SameLine();
        if (ui::button("Not now", 230, 44, ui::ButtonStyle::ghost)) {
            session.join.decline_packs();
            ImGui::CloseCurrentPopup();
        }
        ui::end_modal();
        return;
    }
    spinner_line(join_phase_line(session.join.join_phase));
    if (download && session.join.join_phase == JoinPhase::downloading) {
        ImGui::Dummy({0, ui::scaled(8)});
        // A place of 0 means that there is no wait, and the bar is shown in its stead.
        if (download->queue_position != 0) {
            ImGui::PushStyleColor(ImGuiCol_Text, ui::palette().muted);
            ImGui::TextWrapped("Waiting for a download slot: you are number %u in the queue.",
                               download->queue_position);
            ImGui::PopStyleColor();
        } else {
            // The bar is painted on the draw list, which does not move ImGui's layout cursor. The
            // Dummy below reserves the space, 488 by 20 for a bar 16 high, so that the byte count
            // lands beneath it. The corner is converted because the bar's box is in design units
            // while the cursor is in screen pixels.
            const ImVec2 corner = ui::to_design(ImGui::GetCursorScreenPos());
            ui::draw_progress_bar(ImGui::GetWindowDrawList(),
                                  download_fraction(download->received_bytes, download->missing_bytes),
                                  {corner.x, corner.y, 488, 16});
            ImGui::Dummy({ui::scaled(488), ui::scaled(20)});
            wrapped(ui::palette().muted,
                    format_bytes(download->received_bytes) + " of " + format_bytes(download->missing_bytes));
        }
    }
    ImGui::Dummy({0, ui::scaled(14)});
    if (ui::button("Cancel", 200, 40, ui::ButtonStyle::ghost)) {
        // The modal is ended before the disconnect, which may drop the download that `download`
        // refers to. Nothing after it reads that reference.
        ImGui::CloseCurrentPopup();
        ui::end_modal();
        session.disconnect("cancelled");
        join.joining = false;
        // A toast of 0 means none is running. The exchange zeroes the handle as it is used, so the
        // same toast is not ended twice.
        if (join.toast != 0) ui::end_progress_toast(std::exchange(join.toast, 0), false, "Cancelled.");
        return;
    }
    ui::end_modal();
}

void switch_server_dialog(ScreenContext& context) {
    Session& session = context.session;
    std::optional<ServerSwitch>& offer = session.events.server_switch;
    if (!offer) return;
    // The offer is reset before switch_server runs, so the server has to come from a copy; the
    // optional's own value would be gone by then.
    const ServerSwitch copy = *offer;
    constexpr const char* modal = "Switch server";
    if (!ImGui::IsPopupOpen(modal)) ui::open_modal(modal);
    bool open = true;
    if (!ui::begin_modal(modal, copy.invited ? "AN INVITATION" : "JOIN A FRIEND", 520, 300, &open)) {
        // Dropping the offer matters here: while it is set, the next frame would open the modal
        // again.
        offer.reset();
        return;
    }
    // Empty outside a lobby, which turns the question from "Leave A and join B on C?" into "Join B
    // on C?".
    const std::string current = session.link.in_lobby() ? session.joined.server_name : std::string();
    if (copy.invited)
        ImGui::TextWrapped("%s asks you into their room on %s.", copy.from.c_str(), copy.server.name.c_str());
    if (current.empty()) {
        ImGui::TextWrapped("Join %s on %s?", copy.from.c_str(), copy.server.name.c_str());
    } else {
        ImGui::TextWrapped("Leave %s and join %s on %s?", current.c_str(), copy.from.c_str(), copy.server.name.c_str());
    }
    // Loading counts as being in the match, so the warning shows from that point on.
    const Screen screen = context.navigation.screen();
    if (screen == Screen::loading || screen == Screen::match)
        wrapped(ui::palette().bad, "You are in a match: leaving it now counts as a forfeit.");
    if (copy.server.pack_bytes > 0) {
        wrapped(ui::palette().muted, "That server has its own packs (" + format_bytes(copy.server.pack_bytes) +
                                         "): you are asked before anything is downloaded.");
    }
    ImGui::Dummy({0, ui::scaled(12)});
    if (ui::button(copy.invited ? "Accept" : "Join", 230, 44, ui::ButtonStyle::gold)) {
        offer.reset();
        ImGui::CloseCurrentPopup();
        ui::end_modal();
        context.join.switch_server(copy.server);
        return;
    }
    ImGui::SameLine();
    // Closing the window is the same answer as "Decline" or "Stay".
    if (ui::button(copy.invited ? "Decline" : "Stay", 230, 44, ui::ButtonStyle::ghost) || !open) {
        offer.reset();
        ImGui::CloseCurrentPopup();
    }
    ui::end_modal();
}

}  // namespace brn
