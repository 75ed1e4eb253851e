// The patterns that textures are painted in. A remark names what the texture's second colour is used for.
#pragma once

#include "Tools/SampleData/Maps/Textures/Texture.h"

namespace sample::maps::paint {

// Masonry.cpp
eng::Image plaster(const Texture& texture);     // stains
eng::Image bricks(const Texture& texture);      // mortar
eng::Image ashlar(const Texture& texture);      // mortar
eng::Image flagstones(const Texture& texture);  // joints
eng::Image cobbles(const Texture& texture);     // joints
eng::Image panels(const Texture& texture);      // streaks
eng::Image chequers(const Texture& texture);    // every other tile
eng::Image roof_tiles(const Texture& texture);  // weathered tiles

// Terrain.cpp
eng::Image earth(const Texture& texture);   // patches
eng::Image gravel(const Texture& texture);  // what lies between the stones
eng::Image turf(const Texture& texture);    // dry patches
eng::Image drifts(const Texture& texture);  // the lee of the ripples
eng::Image strata(const Texture& texture);  // the darker layers
eng::Image leaves(const Texture& texture);  // the depths
eng::Image water(const Texture& texture);   // crests

// Wares.cpp
eng::Image planks(const Texture& texture);      // grain
eng::Image boarding(const Texture& texture);    // grain; upright boards
eng::Image plywood(const Texture& texture);     // grain
eng::Image crate(const Texture& texture);       // the frame
eng::Image corrugated(const Texture& texture);  // rust
eng::Image plates(const Texture& texture);      // rust
eng::Image tread(const Texture& texture);       // dirt
eng::Image enamel(const Texture& texture);      // wear
eng::Image drum(const Texture& texture);        // the middle band
eng::Image chevrons(const Texture& texture);    // every other stripe
eng::Image cloth(const Texture& texture);       // blotches
eng::Image stripes(const Texture& texture);     // every other stripe
eng::Image sacks(const Texture& texture);       // the gaps

// Fittings.cpp
eng::Image shuttered_window(const Texture& texture);  // the panes
eng::Image works_window(const Texture& texture);      // the panes
eng::Image door(const Texture& texture);              // the frame
eng::Image roller_door(const Texture& texture);       // the frame
eng::Image sign(const Texture& texture);              // the letters
eng::Image roundel(const Texture& texture);           // the letter
eng::Image clock(const Texture& texture);             // the hands
eng::Image target(const Texture& texture);            // the figure
eng::Image flag(const Texture& texture);              // the device

// CutOuts.cpp
eng::Image chain_link(const Texture& texture);
eng::Image frond(const Texture& texture);  // the tips
eng::Image shrub(const Texture& texture);  // the tips
eng::Image glass(const Texture& texture);
eng::Image halo(const Texture& texture);
eng::Image shaft(const Texture& texture);
eng::Image flame(const Texture& texture);  // the core

}  // namespace sample::maps::paint
