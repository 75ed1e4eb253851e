// The writers and readers of the records that the messages of more than one source carry.
#include "Common/Protocol/SharedFields.h"

namespace brn::proto {

void read_emblem_shape(FieldReader& in, EmblemShape& shape) {
    emblem_shape_fields(in, shape);
}

void write_clan_mark(FieldWriter& out, const ClanMark& mark) {
    clan_mark_fields(out, mark);
}

void read_clan_mark(FieldReader& in, ClanMark& mark) {
    clan_mark_fields(in, mark);
}

void write_room_settings(FieldWriter& out, const RoomSettings& settings) {
    room_settings_fields(out, settings);
}

void read_room_settings(FieldReader& in, RoomSettings& settings) {
    room_settings_fields(in, settings);
}

}  // namespace brn::proto
