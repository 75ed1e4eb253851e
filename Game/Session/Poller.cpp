// One poll at a time; the cursor moves only with an answer, so no event is lost to an outage.
#include "Game/Session/Poller.h"

#include "Common/Rules/JsonValues.h"
#include "Engine/Core/JsonObject.h"
#include "Game/Session/Account.h"
#include "Game/Session/PlasClient.h"

namespace brn {

void Poller::pl_poll(double now) {
    if (!account_.signed_in || poll_busy || now - last_poll < interval()) return;
    last_poll = now;
    poll_busy = true;
    eng::json::Value body = eng::json::object({{"cursor", poll_cursor}});
    if (poll_first) body["first"] = true;
    plas_.pl_post(PlasCall::poll, body, [this, sent_with = plas_.token](const PlReply& reply) {
        poll_busy = false;
        status_.plas_down = reply.service_down();
        // The events of an account that has signed out are not for whoever sits here now.
        if (reply.succeeded() && sent_with == plas_.token) on_poll(reply.json);
    });
}

void Poller::restart() {
    poll_cursor = 0;
    poll_first = true;
    poll_soon();
}

void Poller::on_poll(const eng::json::Value& body) {
    poll_first = false;
    poll_cursor = body.get("cursor").as_uint64(poll_cursor);
    status_.apply_intervals(body.get("intervals"));
    status_.apply_time(body.get("now"));
    for (const eng::json::Value& event : body.get("events").items) {
        on_poll_event(event.get("kind").as_string(), event.get("data"));
    }
    account_.on_revision(json_number<uint32_t>(body.get("rev")));
}

}  // namespace brn
