// The steps of the built-in test run. A step's number is what the log and the stuck check name it by, and so each
// keeps the number it has always had; the order in which they follow one another is the scenarios' own.
#pragma once

namespace brn {

enum class Step : int {
    // Start: boot, sign-in, server, lobby.
    boot = 0,
    servers = 1,
    fill_sign_in = 2,
    sign_in = 3,
    join_server = 4,
    enter_channel = 5,
    lobby = 6,

    // The main walk's room, shop tour and match start.
    make_room = 7,
    room = 8,
    shop = 9,
    start_match = 10,
    loading = 11,
    match_start = 12,
    match_look_back = 13,
    sound_measure = 14,
    match_sky = 15,
    run_and_fire = 16,
    headshot_feed = 17,
    streak_feed = 18,
    character_shop = 20,
    room_soldier = 21,
    inventory_weapons = 22,
    inventory_characters = 23,
    item_shop = 24,
    buy_days = 25,
    inventory_items = 26,
    use_colour = 27,
    torso_part = 28,
    parts_worn = 29,

    // Options, credits, Fidelity.
    options_tour = 30,
    credits = 31,
    credits_names = 32,
    credits_end = 33,

    // Clan founding and leaving.
    clan_open = 34,
    clan_found = 35,
    clan_check = 36,
    clan_leave = 37,
    make_room_form = 38,

    // Joining another's room.
    join_room = 40,
    joined_room = 41,

    // The match walk.
    jump = 50,
    in_the_air = 51,
    muzzle_flash = 52,
    third_run = 53,
    third_strafe = 54,
    third_fire = 55,
    third_crouch_walk = 56,
    third_jump = 57,
    third_stand = 58,
    fire_at_floor = 60,
    marks_left = 61,
    match_menu = 62,
    grenade_flight = 63,
    grenade_blast = 64,
    grenade_plume = 65,
    blood = 66,
    smoke = 67,
    turn_for_flash = 68,
    flash_bang = 69,
    watch_others = 70,
    glow_first = 75,
    glow_second = 76,
    glow_third = 77,
    throw_flash = 78,
    scope_off = 80,
    scope_half = 81,
    scope_full = 82,
    death_shown = 86,
    death_respawning = 87,
    round_summary = 88,
    death_report = 90,
    staff_reports = 91,
    staff_accounts = 92,
    staff_channels = 93,
    leave_for_replay = 94,
    recordings_tab = 95,
    watch_recording = 96,
    replay_chase = 97,
    replay_eyes = 98,
    replay_free_seek = 99,
    after_replay = 100,

    // The test controller: to the options, the Fidelity taps, and in the match.
    pad_to_options = 200,
    pad_release = 201,
    pad_options_open = 202,
    graphics_taps = 203,
    graphics_tap_release = 204,
    fidelity_shown = 205,
    mouse_down = 206,
    mouse_up = 207,
    seventh_tap = 208,
    pad_forward = 210,
    pad_turn = 211,
    pad_trigger = 212,
    pad_radio_open = 213,
    pad_radio_open_release = 214,
    pad_radio_down = 215,
    pad_radio_down_release = 216,
    pad_radio_say = 217,
    pad_radio_said = 218,
    pad_weapon_switch = 219,
    pad_menu_open = 220,
    pad_menu_close = 221,

    // The match walk's staff steps.
    staff_service_account = 970,
    staff_account_card = 971,
    staff_servers = 972,

    // The game modes: one step a row of the modes table, and the end.
    modes = 500,
    modes_takeback = 510,
    modes_ctc = 520,
    modes_captain = 530,
    modes_horror = 540,
    modes_horror2 = 550,
    modes_slayer = 560,
    modes_occupy = 570,
    modes_pirate = 580,
    modes_sniper = 590,
    modes_end = 600,

    // Movement: the ladder, the stairs, the snow, a bot's steps and the spread; then the end.
    movement = 700,
    movement_stairs = 710,
    movement_snow = 720,
    movement_bot = 730,
    movement_end = 740,

    // Kill marks: the room, its match, and one photograph a mark.
    kill_marks = 950,
    kill_marks_room = 951,
    kill_marks_match = 952,
    kill_mark_shown = 953,

    // The cannon: the room, its match, the views round cannon 2, manning and firing it.
    cannon_match = 1201,
    cannon_behind = 1202,
    cannon_beside = 1203,
    cannon_manned = 1204,
    cannon_ball = 1205,
    cannon_side = 1206,

    // The knife: the kit, the room, the match and the timeline.
    knife_match = 1301,
    knife_timeline = 1302,
    knife_room = 1303,

    // The throws: the kit, the room, the match and the timeline.
    throws_match = 1401,
    throws_timeline = 1402,
    throws_room = 1403,

    // The first steps of the other scenarios that are chosen in the lobby.
    social = 900,
    shop_scenario = 1000,
    wear = 1100,
    cannon = 1200,
    knife = 1300,
    throws = 1400,
    games = 1500,
    hitreg = 1600,
    emblem = 300,
};

constexpr int step_number(Step step) {
    return static_cast<int>(step);
}

}  // namespace brn
