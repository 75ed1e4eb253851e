// The back ends' factories, for create_device.
#pragma once

#include "Engine/Gfx/Device.h"

namespace eng {

std::unique_ptr<Device> create_device_gles();

// On Windows only.
std::unique_ptr<Device> create_device11();
std::unique_ptr<Device> create_device12();
// Whether some card, not counting software ones, can make a Direct3D 12 device.
bool d3d12_supported();

}  // namespace eng
