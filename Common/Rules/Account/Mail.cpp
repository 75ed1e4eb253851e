// The JSON form of the inbox.
#include "Common/Rules/Account/Mail.h"

#include "Common/Rules/JsonFields.h"
#include "Common/Rules/Tables.h"

namespace brn::proto {
namespace {

// Carries the inbox to and from JSON with one field list for both ways: box_fields handles the box
// and passes mail_fields on for its items. Only reading has a further step, which limits the
// texts.
constexpr size_t max_sender = 24;

constexpr auto mail_fields = [](auto& io, auto& mail) {
    io.field("id", mail.id);
    io.text("from", mail.from, max_sender);
    io.field("time", mail.time);
    // Goes without a limit here, unlike the sender, so from_json has to apply one.
    io.field("text", mail.text);
    io.field("read", mail.read);
    io.field("saved", mail.saved);
    io.field("system", mail.system);
    io.field("expires", mail.expires);
};

constexpr auto box_fields = [](auto& io, auto& box) {
    io.list("items", box.items, mail_fields);
    io.field("now", box.now);
    io.field("saved_max", box.saved_max);
    io.field("unsaved_max", box.unsaved_max);
};

}  // namespace

MailBox MailBox::from_json(const eng::json::Value& value) {
    auto box = read_json_fields<MailBox>(value, box_fields);
    // Cuts each text to its first max_mail_text; to_json does no such cutting.
    for (Mail& mail : box.items)
        keep_first(mail.text, max_mail_text);
    return box;
}

eng::json::Value MailBox::to_json() const {
    return write_json_fields(*this, box_fields);
}

}  // namespace brn::proto
