// The fields that need more than a copy: angles, floats that must be finite, and the counts of lists.
#include "Common/Protocol/Fields.h"

#include <algorithm>
#include <cmath>

#include "Common/Protocol/SharedFields.h"

namespace brn::proto {
namespace {

constexpr float full_turn = 360.0f;
constexpr float half_turn = 180.0f;
constexpr float steps_a_turn = 65536.0f;

}  // namespace

void FieldWriter::put_vec3(const eng::Vec3& value) {
    f32(value.x);
    f32(value.y);
    f32(value.z);
}

void FieldWriter::put_u16_list(const std::vector<uint16_t>& values, size_t max) {
    list(values, max, [&](uint16_t value) { u16(value); });
}

// Rounded half away from zero, as every peer rounds it; the field keeps the low 16 bits.
void FieldWriter::write_angle(float degrees) {
    float shifted = std::fmod(degrees + half_turn, full_turn);
    if (shifted < 0) shifted += full_turn;
    u16(static_cast<uint16_t>(std::lroundf((shifted - half_turn) / full_turn * steps_a_turn)));
}

void FieldReader::read_finite_f32(float& value) {
    value = reader_.read_f32();
    if (std::isfinite(value)) return;
    value = 0;
    reader_.fail = true;
}

void FieldReader::read_vec3(eng::Vec3& value) {
    read_finite_f32(value.x);
    read_finite_f32(value.y);
    read_finite_f32(value.z);
}

void FieldReader::read_u16_list(std::vector<uint16_t>& values, size_t max) {
    list(values, max, [&](uint16_t& value) { u16(value); });
}

void FieldWriter::put_loadout(const Loadout& loadout) {
    u16_array(*this, loadout);
}

void FieldReader::read_emblem_shapes(std::vector<EmblemShape>& shapes) {
    record_list(*this, shapes, max_emblem_shapes);
}

void FieldReader::read_angle(float& degrees) {
    degrees = reader_.read_u16() * full_turn / steps_a_turn;
    if (degrees >= half_turn) degrees -= full_turn;
}

// Every element takes at least one byte, so a count that the rest of the message cannot hold allocates nothing.
size_t FieldReader::read_count(size_t max) {
    const uint64_t count = reader_.read_varint();
    if (count > max || count > reader_.remaining()) reader_.fail = true;
    return reader_.fail ? 0 : count;
}

// Only the low 32 bits of the count are looked at.
size_t FieldReader::read_clipped_count(size_t max) {
    const auto count = std::min<size_t>(static_cast<uint32_t>(reader_.read_varint()), max);
    if (count > reader_.remaining()) reader_.fail = true;
    return reader_.fail ? 0 : count;
}

}  // namespace brn::proto
