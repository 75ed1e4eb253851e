// The inbox: whispers left while the player was away, and the service's own messages, each in a tab of the friends
// window. Reading, saving, deleting and reporting are asked of the account service, which keeps the rules.
#include <algorithm>

#include "Engine/Core/Text.h"
#include "Game/Client/FrameClock.h"
#include "Game/Screens/Context/ScreenContext.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Social/FriendsTabs.h"
#include "Game/Screens/Social/SocialTexts.h"
#include "Game/Session/Session.h"
#include "Game/Ui/Kit.h"

namespace brn {
namespace {

using ui::kit::Box;
namespace c = social_colours;

constexpr const char* makers_name = "Ploverkin";
// Each tab's list has an id of its own, and both lie below the ids of the buttons.
constexpr int inbox_list_id = 9340;
constexpr int system_list_id = 9341;
// The buttons take 9350 to 9355, one offset each. Save and Unsave share offset 1, since only one
// of the two is drawn in a frame.
constexpr int button_ids = 9350;  // and up

// Draws one entry in two lines, the sender, keeping note and age above and the message below. The
// caller passes the service's time as now, because the age and the keeping note are both worked
// out against it.
void mail_row(const proto::Mail& mail, Box row, uint64_t now) {
    const float x = row.left;
    const float X = row.right;
    const float y = row.top;
    if (!mail.read)
        ImGui::GetWindowDrawList()->AddCircleFilled(ui::kit::to_screen(x + 8, y + 11), ui::kit::scale_y(3.5f), c::gold,
                                                    16);
    // Mail without a sender is signed with the maker's name. Either arm of the choice yields a
    // temporary string, and binding it to a const reference keeps it alive to the end of the
    // function.
    const std::string& from = mail.from.empty() ? std::string(makers_name) : mail.from;
    ui::kit::text({x + 16, y + 2, x + 200, y + 20}, from, mail.read ? c::label_grey : c::gold);
    const Keeping keeping = mail_keeping(mail, now);
    if (!keeping.text.empty())
        ui::kit::text({x + 200, y + 2, X - 150, y + 20}, keeping.text, keeping.colour, ui::Align::right, false, 11);
    ui::kit::text({X - 140, y + 2, X - 6, y + 20}, ago_text(now, mail.time), c::hint_grey, ui::Align::right, false, 11);
    ui::kit::text({x + 16, y + 19, X - 6, row.bottom - 2}, mail.text, mail.read ? c::hint_grey : c::text_white,
                  ui::Align::left, false, 12);
}

}  // namespace

// Draws one of the two tabs from the session's mail box and turns clicks into mail_action
// requests; it does not change the box itself. The pick is kept in SocialState as a mail id, not a
// row number, so it stays on the same message when rows come or go.
void inbox_tab(ScreenContext& context, float x0, float y0, float x1, float y1, bool system) {
    Session& session = context.session;
    SocialState& state = context.state.social;
    const double now_clock = context.clock.now;
    const uint64_t now = session.status.service_time();

    // Used while the session holds no mail box, so the code below needs no null test and draws an
    // empty list.
    static const proto::MailBox empty_box;
    const proto::MailBox& box = session.contacts.mail ? *session.contacts.mail : empty_box;
    int saved = 0;
    int kept = 0;
    std::vector<const proto::Mail*> shown;
    // The counts run over the whole box, whichever tab is open. With three whispers, one of them
    // saved, and one saved service message, saved is 2 and kept is 2. The pointers in shown lead
    // into box, so they are for this call only.
    for (const proto::Mail& mail : box.items) {
        saved += mail.saved ? 1 : 0;
        kept += !mail.saved && !mail.system ? 1 : 0;
        if (mail.system == system) shown.push_back(&mail);
    }
    const int unread =
        static_cast<int>(std::ranges::count_if(shown, [](const proto::Mail* mail) { return !mail->read; }));

    if (system) {
        ui::kit::section_title(x0, y0, x1, eng::stringf("FROM PLOVERKIN  %d unread", unread));
        ui::kit::text({x0, y0 + 20, x1, y0 + 36},
                      "Refunds, a server's closing, a reset password, staff: these always reach you. Kept 7 days "
                      "unless you save them.",
                      c::hint_grey, ui::Align::left, true, 11);
    } else {
        ui::kit::section_title(x0, y0, x1,
                               eng::stringf("INBOX  %d unread, %d of %u kept, %d of %u saved", unread, kept,
                                            unsigned{box.unsaved_max}, saved, unsigned{box.saved_max}));
        ui::kit::text({x0, y0 + 20, x1, y0 + 36},
                      "Messages are kept 7 days unless you save them. A message you report goes to Brannoch Staff "
                      "with its words.",
                      c::hint_grey, ui::Align::left, true, 11);
    }

    // Finds the row of the remembered id. An id that belongs to the other tab, or to mail that is
    // gone, matches nothing and leaves picked at -1.
    int picked = -1;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i]->id == state.picked_mail) picked = static_cast<int>(i);
    }
    const Box list = {x0, y0 + 42, x1, y1 - 40};
    const int clicked = ui::kit::row_list(
        system ? system_list_id : inbox_list_id, list, static_cast<int>(shown.size()), 40, picked,
        [&](int index, Box row, bool, bool) { mail_row(*shown[static_cast<size_t>(index)], row, now); });
    // Moving picked here lets the buttons below act on the clicked row in this same frame. Only
    // unread mail sends a read request, so clicking a read message again asks nothing.
    if (clicked >= 0) {
        picked = clicked;
        const proto::Mail& mail = *shown[static_cast<size_t>(clicked)];
        state.picked_mail = mail.id;
        if (!mail.read) session.contacts.mail_action(proto::MailOp::read, mail.id);
    }
    if (shown.empty())
        ui::kit::text(
            {x0, y0 + 130, x1, y0 + 150},
            system ? "Nothing from Ploverkin." : "Nothing here. A whisper to you while you are away waits here.",
            c::hint_grey, ui::Align::centre, true, 12);

    const proto::Mail* mail = picked >= 0 ? shown[static_cast<size_t>(picked)] : nullptr;
    const uint32_t id = mail ? mail->id : 0;
    const float top = y1 - 32;
    const float bottom = y1 - 6;
    float x = x0;
    // Each call also moves x on, so the order of calls is the order on screen: a box 84 wide
    // leaves x 90 further right.
    const auto next_box = [&](float width) {
        const Box place = {x, top, x + width, bottom};
        x += width + 6;
        return place;
    };
    // The test of system comes first, so the service's tab never calls next_box here and Save
    // takes the first place. The button is enabled only with a picked message, which guards
    // mail->from.
    if (!system && ui::kit::text_button(button_ids, next_box(84), "Reply", mail != nullptr))
        state.whisper_to = mail->from;
    if (mail && mail->saved) {
        if (ui::kit::text_button(button_ids + 1, next_box(84), "Unsave", true, "Back on the 7 days, counted from now"))
            session.contacts.mail_action(proto::MailOp::unsave, id);
    } else {
        // The limit comes with the mail box, and saved counts both tabs, so saved service messages
        // use up the same room.
        const bool full = saved >= box.saved_max;
        if (ui::kit::text_button(button_ids + 1, next_box(84), "Save", mail && !full,
                                 full ? "50 saved already: delete one first" : "Keep it until you delete it"))
            session.contacts.mail_action(proto::MailOp::save, id);
    }
    // The request uses the id read above; clearing the pick then leaves no row chosen from the
    // next frame on.
    if (ui::kit::text_button(button_ids + 2, next_box(84), "Delete", mail != nullptr)) {
        session.contacts.mail_action(proto::MailOp::erase, id);
        state.picked_mail = 0;
    }
    if (!system) {
        const std::string target = std::to_string(id);
        if (ui::kit::two_step_button(state.social_confirm, button_ids + 3, target, next_box(96), "Report",
                                     "Sure? Report", now_clock, mail != nullptr, "Send this message to Brannoch Staff"))
            session.contacts.mail_action(proto::MailOp::report, id);
    }
    // This tab's unread count enables the button. The request names neither a message nor a tab;
    // its id is 0.
    if (ui::kit::text_button(button_ids + 4, {x1 - 236, top, x1 - 120, bottom}, "Mark all read", unread > 0))
        session.contacts.mail_action(proto::MailOp::read_all, 0);
    if (ui::kit::text_button(button_ids + 5, {x1 - 114, top, x1, bottom}, "Delete read", !shown.empty(),
                             "Every message read and not saved")) {
        // The picked message may be among those erased, so the pick is dropped as well.
        session.contacts.mail_action(proto::MailOp::erase_read, 0);
        state.picked_mail = 0;
    }
}

}  // namespace brn
