// How most replies of the account service reach the player.
#pragma once

#include "Game/Session/PlasClient.h"
#include "Game/Session/SessionEvents.h"

namespace brn {

// The reply's words, if it has any: as a warning unless the service accepted the request.
inline void notify_of(const PlReply& reply, SessionEvents& events,
                      proto::NoticeKind when_accepted = proto::NoticeKind::success) {
    std::string words = reply.words();
    if (!words.empty()) events.notify(reply.accepted() ? when_accepted : proto::NoticeKind::warning, std::move(words));
}

}  // namespace brn
