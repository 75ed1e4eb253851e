// Writes a JSON object in one expression: json::object({{"id", 7}, {"name", name}}).
#pragma once

#include <initializer_list>

#include "Engine/Core/Json.h"

namespace eng::json {

// The keys must differ.
inline Value object(std::initializer_list<Member> members) {
    Value value;
    value.make_object().members = members;
    return value;
}

}  // namespace eng::json
