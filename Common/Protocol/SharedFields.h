// The wire form of the records that the messages of more than one source carry.
#pragma once

#include "Common/Protocol/Fields.h"
#include "Common/Rules/ClanMark.h"
#include "Common/Rules/Names.h"
#include "Common/Rules/RoomSettings.h"

namespace brn::proto {

// Lays out clan marks and room settings for the wire so that several message sources can share one
// layout. Each field list is a template over Io, and one body serves a FieldReader and a
// FieldWriter, so the order of its calls is the wire order in both directions. The fields
// overloads are what a message's own field list calls, and they pass the work on to the named read
// and write functions where those exist.
constexpr size_t max_channel_name_bytes = 48;
constexpr size_t max_error_bytes = 200;

template <class Io>
void emblem_shape_fields(Io& io, Ref<Io, EmblemShape> shape) {
    io.u8(shape.type);
    io.u8(shape.x);
    io.u8(shape.y);
    io.u8(shape.scale_x);
    io.u8(shape.scale_y);
    io.u16(shape.turn);
    io.u8(shape.r);
    io.u8(shape.g);
    io.u8(shape.b);
    io.u8(shape.alpha);
    io.u8(shape.flags);
}

// Reading goes through read_emblem_shape, while writing expands the field list in place. That
// function must call emblem_shape_fields and not this overload, or the two would call each other
// without end.
template <class Io>
void fields(Io& io, Ref<Io, EmblemShape> shape) {
    if constexpr (Io::reads) {
        read_emblem_shape(io, shape);
    } else {
        emblem_shape_fields(io, shape);
    }
}

template <class Io>
void clan_mark_fields(Io& io, Ref<Io, ClanMark> mark) {
    io.u8(mark.background);
    io.u8(mark.frame);
    io.u8(mark.symbol);
    named_list(io, mark.emblem, &FieldReader::read_emblem_shapes, max_emblem_shapes);
}

template <class Io>
void fields(Io& io, Ref<Io, ClanMark> mark) {
    named_record(io, mark, read_clan_mark, write_clan_mark);
}

template <class Io>
void room_settings_fields(Io& io, Ref<Io, RoomSettings> settings) {
    io.text(settings.title, max_room_title);
    io.text(settings.password, max_room_password);
    // The count is the bound for a known mode, so a mode added to the enum must also be covered by
    // game_mode_count, or a reader would turn it into team_battle.
    io.u8_or(settings.mode, game_mode_count, GameMode::team_battle);
    io.text(settings.map, max_map_name);
    io.u8(settings.players);
    io.u8(settings.goal);
    io.u8(settings.minutes);
    io.flag(settings.third_person);
    io.flag(settings.observer_seats);
    io.flag(settings.join_in_progress);
    io.flag(settings.balance_teams);
    // The bound is derived from night as the last value; a time of day added after night needs
    // this argument changed too.
    io.u8_or(settings.time_of_day, count_through(TimeOfDay::night), TimeOfDay::day);
    io.u8(settings.bots);
    io.u8(settings.bot_skill);
    io.flag(settings.no_sniper);
    io.flag(settings.clan_battle);
    io.text(settings.red_clan, max_clan_label);
    io.text(settings.blue_clan, max_clan_label);
}

template <class Io>
void fields(Io& io, Ref<Io, RoomSettings> settings) {
    named_record(io, settings, read_room_settings, write_room_settings);
}

}  // namespace brn::proto
