// Signing in, making an account, and the new password that a reset asks for.
#include <imgui.h>

#include "Engine/Ui/Animation.h"
#include "Game/Screens/Context/Actions.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Servers/DialogRules.h"
#include "Game/Screens/Servers/Servers.h"
#include "Game/Session/Session.h"
#include "Game/Settings/Settings.h"
#include "Game/Ui/Client.h"
#include "Game/Ui/TextField.h"

namespace brn {
namespace {

constexpr float field_width = 448;
constexpr float spinner_radius = 12;
constexpr size_t shortest_name = 3;
constexpr size_t shortest_password = 8;

// The text goes in as an argument to "%s" and not as the format itself, because it can hold
// strings that come from a service, where a stray percent sign would be read as a conversion.
void wrapped(const ImVec4& colour, const std::string& text) {
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    ImGui::TextWrapped("%s", text.c_str());
    ImGui::PopStyleColor();
}

void muted(const std::string& text) {
    wrapped(ui::palette().muted, text);
}

void busy_line(const char* id, const char* text) {
    eng::ui::spinner(id, ui::scaled(spinner_radius), ui::scaled(2.5f), ui::color_u32(ui::palette().gold));
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    ImGui::TextColored(ui::palette().muted, "%s", text);
}

// Picks one line to show, the first that applies. An error already on the form hides the service
// state, and an outage hides closed registration. plas_down counts only once status_known is set,
// so an outage is not announced before any status has come in. An empty result means nothing is
// drawn.
std::string sign_in_problem(const ScreenContext& context) {
    const SignInForm& form = context.state.sign_in;
    const ServiceStatus& status = context.session.status;
    if (!form.error.empty()) return form.error;
    if (status.status_known && status.plas_down) return "Ploverkin's services are down; try again shortly.";
    if (form.signin_create && !status.registration_open) return "Making new accounts is closed for now.";
    return {};
}

}  // namespace

// Shared with the tests through the form alone.
bool sign_in_form_valid(const SignInForm& form) {
    // The name's minimum holds for both modes, so "ab" fails with any password. The length of
    // eight and the retyped copy are asked of a new account alone; for a sign-in, a password of
    // one character passes and the service decides.
    if (ui::character_count(form.name) < shortest_name) return false;
    if (form.signin_create)
        return ui::character_count(form.password) >= shortest_password && form.password == form.password_again;
    return !form.password.empty();
}

// Empty fields draw no advice, so a fresh form stays quiet. Length comes before likeness: "abc"
// typed against "abd" is told about the eight characters first. The 8 is written out in the text
// here and in the field hints, so it has to change together with shortest_password.
const char* sign_in_form_advice(const SignInForm& form) {
    if (!form.signin_create) return nullptr;
    if (!form.password.empty() && ui::character_count(form.password) < shortest_password)
        return "A password is at least 8 characters.";
    if (!form.password_again.empty() && form.password_again != form.password)
        return "The two passwords are not the same.";
    return nullptr;
}

void sign_in_dialog(ScreenContext& context) {
    SignInForm& form = context.state.sign_in;
    // Taken once, so that the title, fields and buttons of this frame agree even after the mode
    // button below flips signin_create. The other layout appears on the next frame.
    const bool create = form.signin_create;
    bool open = form.signin_open;
    // The name must equal the one that the servers screen opens the modal with. If they differ,
    // begin_modal finds nothing open, and the branch below clears the flag and shuts the dialog.
    if (!ui::begin_modal("Sign in", create ? "CREATE AN ACCOUNT" : "SIGN IN", 480, create ? 500.0f : 440.0f, &open)) {
        form.signin_open = false;
        return;
    }
    muted(create ? "One Ploverkin account for every server. Your username is private: other soldiers only ever see "
                   "your code name."
                 : "Your Ploverkin account: one account for every server.");
    ImGui::Dummy({0, ui::scaled(8)});
    ImGui::TextUnformatted("Username");
    ui::input_text("##acct", create ? "3 to 16 letters, digits or _" : "username", form.name, field_width);
    ImGui::TextUnformatted("Password");
    // With EnterReturnsTrue the field reports the Enter key and not each edit, so `entered` means
    // that the player wants to submit.
    const bool entered = ui::input_text("##pass", create ? "at least 8 characters" : "password", form.password,
                                        field_width, true, ImGuiInputTextFlags_EnterReturnsTrue);
    if (create) {
        ImGui::TextUnformatted("Password again");
        ui::input_text("##pass2", "the same password", form.password_again, field_width, true);
    }
    const std::string keep = std::string("Keep me signed in on ") + ui::device_name();
    ImGui::Checkbox(keep.c_str(), &context.settings.remember);

    ImGui::Dummy({0, ui::scaled(6)});
    const std::string problem = sign_in_problem(context);
    if (!problem.empty()) wrapped(ui::palette().bad, problem);
    ImGui::Dummy({0, ui::scaled(6)});

    // While a request runs, the spinner replaces both buttons and `entered` is not looked at, so
    // neither a click nor Enter can send a second one.
    if (context.session.account.signing_in || form.busy) {
        busy_line("##signin", create ? "Creating your account..." : "Signing in...");
    } else {
        const bool valid = sign_in_form_valid(form);
        // Enter does not pass through the button, so it has to test `valid` for itself.
        if (ui::button(create ? "Create account" : "Sign in", 220, 44, ui::ButtonStyle::gold, valid) ||
            (entered && valid))
            context.join.sign_in(create);
        ImGui::SameLine();
        if (ui::button(create ? "I have an account" : "Create an account", 220, 44, ui::ButtonStyle::ghost)) {
            // The error belonged to the mode being left, so it goes with it; the typed name and
            // password stay in the form.
            form.signin_create = !create;
            form.error.clear();
        }
        if (const char* advice = sign_in_form_advice(form)) muted(advice);
    }
    if (!create) {
        ImGui::Dummy({0, ui::scaled(8)});
        const std::string& forgot = context.session.status.forgot_password;
        muted("Forgot your password? " + (forgot.empty() ? std::string("Contact Ploverkin.") : forgot));
    }
    ui::end_modal();
    // Just a close is written back. Copying `open` over in full could raise the flag again after
    // sign_in had lowered it within this frame.
    if (!open) form.signin_open = false;
}

void change_password_dialog(ScreenContext& context) {
    SignInForm& form = context.state.sign_in;
    constexpr const char* modal = "Change password";
    // Opened again on any frame where it is not up, and begin_modal gets no close flag. Dismissing
    // the popup therefore brings it back for as long as change_password_open stays set.
    if (!ImGui::IsPopupOpen(modal)) ui::open_modal(modal);
    if (!ui::begin_modal(modal, "CHOOSE A NEW PASSWORD", 480, 400)) return;
    ImGui::TextWrapped("Your password was reset by Brannoch Staff. Choose a new one to go on.");
    ImGui::Dummy({0, ui::scaled(8)});
    ImGui::TextUnformatted("The temporary password");
    // This is the same form.password that the sign-in dialog fills, so whatever is still in it
    // shows here as the temporary password.
    ui::input_text("##old", "the one you were given", form.password, field_width, true);
    ImGui::TextUnformatted("New password");
    ui::input_text("##new", "at least 8 characters", form.new_password, field_width, true);
    ImGui::TextUnformatted("New password again");
    const bool entered = ui::input_text("##new2", "the same password", form.new_password_again, field_width, true,
                                        ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::Dummy({0, ui::scaled(6)});
    if (!form.error.empty()) wrapped(ui::palette().bad, form.error);

    // sign_in_form_valid does not cover this form, whose new password has its own two fields.
    // Seven characters typed twice alike still fail.
    const bool valid = !form.password.empty() && ui::character_count(form.new_password) >= shortest_password &&
                       form.new_password == form.new_password_again;
    if (ui::button("Change it", 220, 44, ui::ButtonStyle::gold, valid) || (entered && valid)) {
        form.error.clear();
        context.session.account.pl_change_password(form.password, form.new_password);
    }
    ImGui::SameLine();
    if (ui::button("Sign out", 220, 44, ui::ButtonStyle::ghost)) {
        // The flag goes down before the sign-out, or the dialog could open itself again on a later
        // frame.
        form.change_password_open = false;
        context.session.sign_out();
        ImGui::CloseCurrentPopup();
    }
    ui::end_modal();
}

}  // namespace brn
