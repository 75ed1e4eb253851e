// All the building blocks, for the plans in Places/.
#pragma once

#include "Tools/SampleData/Maps/Blocks/Buildings.h"
#include "Tools/SampleData/Maps/Blocks/Cover.h"
#include "Tools/SampleData/Maps/Blocks/Fixtures.h"
#include "Tools/SampleData/Maps/Blocks/Industry.h"
#include "Tools/SampleData/Maps/Blocks/Nature.h"
#include "Tools/SampleData/Maps/Blocks/Vehicles.h"
