// What the Sound tab plays and shows before its changes are confirmed.
#pragma once

#include <string>

#include "Game/Settings/Settings.h"

namespace brn {

class VoiceChat;

// The settings in force with the copy's volumes and voice values, for the sound player while the tab is shown.
Settings previewed_volumes(const Settings& in_force, const Settings& copy);

// "Level  |||||||.............  sent  (Opus)": twenty marks of the microphone's level at the copy's gain.
std::string microphone_level_line(float microphone_level, const Settings& copy, const char* codec);

// The line under "Test my microphone": why the microphone will not start, else its level while the test runs.
// Empty on a machine with no microphone.
std::string microphone_note(const VoiceChat& voice, const Settings& copy, bool mic_test);

}  // namespace brn
