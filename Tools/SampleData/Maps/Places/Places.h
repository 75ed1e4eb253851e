// The plans of the sample maps, one file each. The built-in test run asks for all of them by name, and some for exact
// places; a plan says so where it must not move something.
#pragma once

#include "Tools/SampleData/Maps/Maps.h"

namespace sample::maps {

void crossroad(Scene& scene);
void killhouse(Scene& scene);
void missile(Scene& scene);
void nervegas(Scene& scene);
void train(Scene& scene);
void satellite(Scene& scene);
void basecamp(Scene& scene);
void silo(Scene& scene);
void nuclear(Scene& scene);
void snowcamp(Scene& scene);
void pirateship(Scene& scene);
void nervegashorror(Scene& scene);
void villagehorror(Scene& scene);

inline constexpr Plan all_places[] = {crossroad,  killhouse,      missile,      nervegas, train,
                                      satellite,  basecamp,       silo,         nuclear,  snowcamp,
                                      pirateship, nervegashorror, villagehorror};

}  // namespace sample::maps
