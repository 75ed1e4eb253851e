#include "Server/Base/Outbox.h"

#include "Common/Protocol/JoinMessages.h"
#include "Engine/Net/Host.h"

namespace brns {

void Outbox::send(uint32_t peer, eng::Bytes message, bool reliable) {
    host_.send(peer, std::move(message), reliable);
}

void Outbox::send_notice(uint32_t peer, brn::proto::NoticeKind kind, const std::string& text) {
    send(peer, brn::proto::encode_notice({.kind = kind, .text = text}));
}

void Outbox::kick(uint32_t peer, const std::string& reason) {
    send(peer, brn::proto::encode_error({.text = reason}));
    drop(peer, reason);
}

void Outbox::drop_with_notice(uint32_t peer, const std::string& notice, const std::string& reason) {
    send_notice(peer, brn::proto::NoticeKind::error, notice);
    drop(peer, reason);
}

void Outbox::drop(uint32_t peer, std::string reason) {
    drops_.push_back({peer, std::move(reason)});
}

void Outbox::flush() {
    host_.flush(now_);
    for (const Drop& drop : drops_)
        host_.kick(drop.peer, drop.reason);
    drops_.clear();
}

}  // namespace brns
