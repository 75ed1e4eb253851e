// Who is talking, as a column of labels at the top left, over every screen.
#pragma once

#include <span>
#include <string>

namespace brn::ui {

// The lines are those of VoiceChat::overlay_lines.
void draw_voice_overlay(std::span<const std::string> lines);

}  // namespace brn::ui
