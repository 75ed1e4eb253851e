// The settings record to and from the keys of its file.
#pragma once

#include "Engine/Core/Ini.h"
#include "Game/Settings/Settings.h"

namespace brn {

void read_setting_keys(const eng::ini::Section& section, Settings& settings);
void write_setting_keys(const Settings& settings, eng::ini::Section& section);

}  // namespace brn
