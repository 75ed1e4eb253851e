// The inbox, as the account service answers "/v1/mail". Times are seconds since 1970.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Json.h"

namespace brn::proto {

constexpr size_t max_mail_text = 600;

struct Mail {
    uint32_t id = 0;
    std::string from;
    uint64_t time = 0;
    std::string text;  // as it was sent, with its line breaks and any other bytes
    bool read = false;
    bool saved = false;   // it stays until it is deleted
    bool system = false;  // from the service itself
    uint64_t expires = 0;

    bool operator==(const Mail&) const = default;
};

struct MailBox {
    std::vector<Mail> items;
    uint64_t now = 0;  // the service's clock when it answered
    uint16_t saved_max = 50;
    uint16_t unsaved_max = 30;

    static MailBox from_json(const eng::json::Value& value);
    eng::json::Value to_json() const;

    bool operator==(const MailBox&) const = default;
};

}  // namespace brn::proto
