// Where on a soldier a hit landed.
#pragma once

#include <cstdint>

namespace brn {

enum class HitZone : uint8_t { none, head, chest, stomach, arm, leg };

}  // namespace brn
