// The frame of a picture test that runs the whole game against a real game server and the local account service over
// loopback: a launch that photographs into an emptied folder, a machine of stages driven from the game's autotest step
// with each stage bounded in time, and the steps that bring the game's own Session into a server's lobby.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Text.h"
#include "Game/App/App.h"
#include "Tests/Game/Session/SessionRig.h"
#include "Tests/Support/Photos/PhotoRun.h"

namespace test {

// 1280 x 720 on the sample data, photographs into `folder` (emptied first), signing in at `service`.
inline brn::LaunchOptions live_launch(const std::filesystem::path& folder, const LocalService& service) {
    brn::LaunchOptions options = brn::photo_launch(folder, BRANNOCH_SAMPLE_DATA);
    options.plas_url = service.url();
    return options;
}

// Which stage a live test is at, since when, and for how many frames of it.
template <class Stage>
struct LiveStages {
    explicit LiveStages(double seconds_limit) : seconds_limit(seconds_limit) {}

    void next(Stage to) {
        stage = to;
        began = eng::now_seconds();
        frames = 0;
    }

    // Whether the test takes its step in this frame: not before the game has loaded, and never again once a stage has
    // lasted too long, which ends the run.
    bool may_step(brn::App& app) {
        if (timed_out || !app.loading_status().ready || app.navigation.screen() == brn::Screen::boot) return false;
        if (eng::now_seconds() - began > seconds_limit) {
            timed_out = true;
            app.navigation.quit();
            return false;
        }
        return true;
    }

    // The last stage: once `settle` frames have let the screen settle, its photograph (none when empty), and the
    // game ends.
    void finish(brn::App& app, const std::string& photo, int settle) {
        if (++frames < settle) return;
        if (!photo.empty()) app.request_screenshot(photo);
        app.navigation.quit();
    }

    // A line of what the run saw, told with a stage that ran out of time.
    void note(const std::string& line) {
        notes += eng::stringf("%.2f s, stage %d: ", eng::now_seconds() - began, static_cast<int>(stage)) + line + "\n";
    }

    // After the run: it ended at `last`, with no stage out of time.
    void expect_ended_at(Stage last) const {
        ASSERT_FALSE(timed_out) << "stuck at stage " << static_cast<int>(stage) << "\n" << notes;
        EXPECT_EQ(stage, last);
    }

    const double seconds_limit;
    Stage stage{};
    double began = eng::now_seconds();
    int frames = 0;
    bool timed_out = false;
    std::string notes;
};

// Signs the game's Session in to a new account, chooses its code name and connects to a server, a step each frame
// as the answers come in. `before_join` runs once, between the code name and the connection.
struct LiveEntry {
    enum class Step { sign_in, code_name, join, connected, refused };

    // True once the connection has been asked for.
    bool advance(brn::Session& session, const LocalServer& server) {
        switch (step) {
            case Step::sign_in:
                session.account.pl_sign_in(username, "password1", true, false);
                step = Step::code_name;
                return false;
            case Step::code_name:
                if (session.account.signing_in || !session.account.signed_in) return false;
                session.account.set_code_name(code_name, 0);
                step = Step::join;
                return false;
            case Step::join:
                if (session.account.code_name != code_name) return false;
                if (before_join) before_join();
                step = session.connect(server.address(), eng::now_seconds(), server.id, "") ? Step::connected
                                                                                            : Step::refused;
                EXPECT_EQ(step, Step::connected) << "the connection to the server was refused";
                return step == Step::connected;
            case Step::connected: return true;
            case Step::refused: return false;
        }
        return false;
    }

    std::string username;
    std::string code_name;
    std::function<void()> before_join;
    Step step = Step::sign_in;
};

// Checks that each named screenshot stands in `folder`.
inline void expect_photo_files(const std::filesystem::path& folder, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        EXPECT_TRUE(std::filesystem::exists(folder / (std::string(name) + ".png"))) << name;
    }
}

}  // namespace test
