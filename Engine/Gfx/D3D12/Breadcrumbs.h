// Direct3D 12's record of what the card was doing when the device was lost (DRED).
#pragma once

#include <unknwn.h>

namespace eng {

// Before the device is made. Silent where the system does not have it.
void enable_breadcrumbs();
void log_breadcrumbs(IUnknown* device);

}  // namespace eng
