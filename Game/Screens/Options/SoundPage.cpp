// The Sound tab: the volumes, the radio's language, the lobby's music and voice chat. What it sets is heard at once.
#include <cmath>

#include "Engine/Core/Text.h"
#include "Game/Audio/SoundPlayer.h"
#include "Game/Audio/VoiceChat.h"
#include "Game/Screens/Context/ScreenState.h"
#include "Game/Screens/Options/OptionPages.h"
#include "Game/Screens/Options/OptionRows.h"
#include "Game/Screens/Options/SoundPreview.h"

namespace brn {
namespace {

// Ids must differ between controls that are drawn together.
constexpr int master_id = 9200;
constexpr int effects_id = 9201;
constexpr int music_id = 9202;
constexpr int interface_id = 9203;
constexpr int radio_voice_id = 9204;
constexpr int lobby_music_id = 9205;
constexpr int voice_id = 9206;
constexpr int talk_by_id = 9207;
constexpr int voices_id = 9208;
constexpr int microphone_id = 9209;
constexpr int threshold_id = 9210;
constexpr int mic_test_id = 9211;

constexpr float radio_gap = 28;
constexpr float voice_heading_gap = 14;

// Both tables are indexed by the VoiceMode value and must keep its order.
constexpr const char* talk_by_labels[] = {"Push to talk", "Voice activation", "Open microphone"};
constexpr const char* talk_by_help[] = {"Sent while you hold Push to talk (V; it can be changed under Controls).",
                                        "Sent while you speak louder than the threshold below.",
                                        "Always sent while you are in a room."};

// The rows write straight into the window's copy through the pointers they are given. y runs down
// the column, so a row added here moves those after it.
void volume_column(Settings& copy, float x0, float x1, float y) {
    sprite_heading("sound_text", x0, y, x1);
    y += first_row_below_heading;
    volume_row(master_id, x0, y, x1, "Master", &copy.master_volume, "Everything the game plays.");
    y += row_pitch;
    volume_row(effects_id, x0, y, x1, "Effects", &copy.effects_volume, "The match: shots, steps, blasts, the radio.");
    y += row_pitch;
    volume_row(music_id, x0, y, x1, "Music", &copy.music_volume, "The lobby's music.");
    y += row_pitch;
    volume_row(interface_id, x0, y, x1, "Interface", &copy.ui_volume, "The menus' clicks and chimes.");
    y += radio_gap;

    // Clamped for the label and for stepping alone; an unknown value stays in the copy until an
    // arrow is clicked.
    const int voice = std::clamp(static_cast<int>(copy.radio_voice), 0, radio_voice_count - 1);
    if (const int step = selector_row(radio_voice_id, x0, y, x1, "Radio voice",
                                      radio_voice_label(static_cast<RadioVoice>(voice)), true,
                                      "The original's radio language: the Z, X and C lines in English, German, Korean "
                                      "or Spanish. A man's voice or a woman's, as the soldier speaking is.")) {
        copy.radio_voice = stepped(static_cast<RadioVoice>(voice), step, radio_voice_count);
    }
}

void voice_column(ScreenContext& context, Settings& copy, float x0, float x1, float y) {
    // The microphone test belongs to the window's state and not to the settings, so Confirm
    // neither saves it nor puts it in force.
    bool& mic_test = context.state.options.mic_test;
    ui::kit::section_title(x0, y, x1, "LOBBY");
    const float master_row = y + first_row_below_heading;
    ui::kit::checkbox(lobby_music_id, x0, master_row, "Music in the lobby", &copy.lobby_music, true,
                      "The lobby's sound switch: its music on or off.");

    // The second heading stands 24 + 22 + 18 + 14 = 78 units below the first: at 316 when the
    // column starts at 238.
    y = master_row + row_pitch + row_height + voice_heading_gap;
    ui::kit::section_title(x0, y, x1, "VOICE CHAT");
    y += first_row_below_heading;
    ui::kit::checkbox(voice_id, x0, y, "Voice chat", &copy.voice, true,
                      "Talk to your room, or to your side in a team game. Off: you neither hear nor send voice. A "
                      "soldier's menu (right click their name) mutes just them.");
    y += row_pitch;

    // Here the clamped value is written back, because the mode indexes the two tables and is also
    // compared further down to decide on the threshold row.
    const int mode = std::clamp(static_cast<int>(copy.voice_mode), 0, voice_mode_count - 1);
    copy.voice_mode = static_cast<VoiceMode>(mode);
    // The label and the help are those of the mode before the click, and the new ones appear in
    // the next frame. The threshold row below follows the new mode at once.
    if (const int step = selector_row(talk_by_id, x0, y, x1, "Talk by", talk_by_labels[mode], true, talk_by_help[mode]))
        copy.voice_mode = stepped(copy.voice_mode, step, voice_mode_count);
    y += row_pitch;
    volume_row(voices_id, x0, y, x1, "Voices", &copy.voice_volume);
    y += row_pitch;

    // The slider works in percent on a local value, while the setting is a factor from 0 to 2: 1.5
    // is shown as 150%. It is written back on a change alone, so merely drawing the row cannot
    // alter it by rounding.
    float gain = copy.mic_volume * 100;
    if (slider_row(microphone_id, x0, y, x1, "Microphone", &gain, 0, 200, "%.0f%%")) copy.mic_volume = gain / 100;
    y += row_pitch;
    // The threshold matters to voice activation alone. In the other modes the row is left out and
    // what follows moves up by 22 units.
    if (copy.voice_mode == VoiceMode::activation) {
        slider_row(threshold_id, x0, y, x1, "Threshold", &copy.voice_threshold, 0.01f, 0.9f, "%.2f", true,
                   "How loud you must be to be sent. Tick Test my microphone to see your level beside it.");
        y += row_pitch;
    }
    ui::kit::checkbox(mic_test_id, x0, y, "Test my microphone", &mic_test, true,
                      "Hear yourself as others would: on a server your voice goes to it and back; off one, straight "
                      "back.");
    y += row_pitch;
    // The note depends on the copy and on the test switch, so it is asked for after both have been
    // drawn and may have changed. An empty text takes no line.
    const std::string line = microphone_note(context.voice, copy, mic_test);
    if (!line.empty()) note(x0, y, x1, line);
}

}  // namespace

// The volumes are applied in every frame the tab is drawn, and after both columns, so that a
// slider moved in this frame is already heard. The settings in force are read here but not
// changed; the options window applies them again when it closes, which ends the preview after a
// cancel.
void sound_page(ScreenContext& context, Settings& copy, const PageColumns& columns) {
    volume_column(copy, columns.left_x0, columns.left_x1, columns.top);
    voice_column(context, copy, columns.right_x0, columns.right_x1, columns.top);
    context.sounds.apply_volumes(previewed_volumes(context.settings, copy));
}

}  // namespace brn
