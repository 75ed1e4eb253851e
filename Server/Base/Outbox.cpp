/*
 * Encodes messages for one peer and passes them to the network host. The helpers that build a
 * message end in one of the two send overloads, the first giving its buffer away and the second
 * having it copied. kick and drop_with_notice queue their last message and then go through drop.
 */
#include "Server/Base/Outbox.h"

#include "Common/Protocol/JoinMessages.h"
#include "Common/Protocol/RoomMessages.h"
#include "Engine/Net/Host.h"

namespace brns {

void Outbox::send(uint32_t peer, eng::Bytes&& message, bool reliable) {
    host_.send(peer, std::move(message), reliable);
}

void Outbox::send(uint32_t peer, const eng::Bytes& message, bool reliable) {
    host_.send_copy(peer, message, reliable);
}

void Outbox::send_notice(uint32_t peer, brn::proto::NoticeKind kind, const std::string& text) {
    send_notice_record(peer, {.kind = kind, .text = text});
}

void Outbox::send_notice_record(uint32_t peer, const brn::proto::Notice& notice, bool reliable) {
    // The encoded message is a temporary, so this picks the overload that moves the buffer.
    send(peer, brn::proto::encode_notice(notice), reliable);
}

void Outbox::send_error(uint32_t peer, const std::string& text, bool reliable) {
    send(peer, brn::proto::encode_error({.text = text}), reliable);
}

void Outbox::send_left_room(uint32_t peer, const std::string& reason, bool reliable) {
    send(peer, brn::proto::encode_left_room({.reason = reason}), reliable);
}

void Outbox::send_channel_entered(uint32_t peer, uint8_t channel, const std::string& name, bool reliable) {
    send(peer, brn::proto::encode_channel_entered({.channel = channel, .name = name}), reliable);
}

void Outbox::kick(uint32_t peer, const std::string& reason) {
    send_error(peer, reason);
    drop(peer, reason);
}

void Outbox::drop_with_notice(uint32_t peer, const std::string& notice, const std::string& reason) {
    send_notice(peer, brn::proto::NoticeKind::error, notice);
    drop(peer, reason);
}

void Outbox::drop(uint32_t peer, const std::string& reason) {
    // Has to come before the kick, or the message just queued could be lost with the connection.
    // The flush names no peer, so it is not limited to the one being dropped, and it uses the time
    // last given to set_now.
    host_.flush(now_);
    host_.kick(peer, reason);
}

void Outbox::flush() {
    host_.flush(now_);
}

}  // namespace brns
