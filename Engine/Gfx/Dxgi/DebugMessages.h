// Forwards what a Direct3D debug layer has to say to the log.
#pragma once

#include <d3d11.h>

#include <map>
#include <vector>

#include "Engine/Core/Log.h"

namespace eng {

// Empties the info queue. A message that repeats every frame reaches the log three times in the program's life.
template <class Message, class InfoQueue>
void forward_debug_messages(InfoQueue& queue, const char* api_name) {
    constexpr int most_repeats = 3;
    static std::map<int, int> repeats;
    for (UINT64 i = 0; i < queue.GetNumStoredMessages(); ++i) {
        SIZE_T size = 0;
        if (FAILED(queue.GetMessage(i, nullptr, &size))) continue;
        std::vector<Message> storage(size / sizeof(Message) + 1);  // the text follows the record
        Message& message = storage.front();
        if (FAILED(queue.GetMessage(i, &message, &size)) || ++repeats[message.ID] > most_repeats) continue;
        const bool severe = int{message.Severity} <= int{D3D11_MESSAGE_SEVERITY_ERROR};
        log_print(severe ? LogLevel::error : LogLevel::warn, "%s debug: %.*s", api_name,
                  static_cast<int>(message.DescriptionByteLength), message.pDescription);
    }
    queue.ClearStoredMessages();
}

}  // namespace eng
