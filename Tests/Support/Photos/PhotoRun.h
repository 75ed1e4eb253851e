// Runs the game on a data folder at 1280 x 720 and photographs it in a list of set-ups, for the picture tests that
// leave their screenshots in a folder to be looked at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "Game/App/App.h"

namespace brn {

// The launch of a picture test: the window's size, the data, and the folder that the screenshots go to, emptied first.
LaunchOptions photo_launch(const std::filesystem::path& folder, const std::filesystem::path& data_folder);

struct ScreenPhoto {
    const char* name;
    Screen screen;
    std::function<void(App&)> set_up;
};

// A left click, pressed and let go, at a point of the design space; the UI takes it in the next frame.
void click_at(float x, float y);

// Once the game has loaded, sets up each photo in turn, goes to its screen, lets it settle for `settle_frames` and
// takes the screenshot; then quits. Returns how many were taken.
size_t take_photos(App& app, std::span<const ScreenPhoto> photos, int settle_frames);

// Checks that a screenshot file stands in `folder` for every photo of a list, whatever else its photos hold.
template <class Photos>
void expect_photos(const std::filesystem::path& folder, const Photos& photos) {
    for (const auto& photo : photos) {
        EXPECT_TRUE(std::filesystem::exists(folder / (std::string(photo.name) + ".png"))) << photo.name;
    }
}

}  // namespace brn
