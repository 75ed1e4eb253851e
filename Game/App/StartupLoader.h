// Reads the slower parts of Quorvale's data on a thread of its own, while the boot screen shows how far it is.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Data/Lobby/MapNames.h"
#include "Data/Maps/MapCatalog.h"

namespace qv {
class ClanMarks;
}

namespace brn {

namespace ui {
class ImageStore;
}
class SoundPlayer;

// Notice.txt without its version line and its "endl" marks.
std::string clean_notice(std::string_view text);

class StartupLoader {
public:
    // What it fills besides its own results. They must outlive it.
    struct Targets {
        const qv1::data::AssetManager& assets;
        ui::ImageStore& images;
        SoundPlayer& sounds;
        qv::ClanMarks& clan_marks;
    };

    void start(Targets targets);
    void wait();

    const char* status_text() const { return status_text_; }
    float loader_progress() const { return loader_progress_; }
    bool loader_done() const { return loader_done_; }

    // Not to be touched before loader_done().
    std::vector<qv::MapEntry> maps;
    std::vector<qv::MapName> map_names;
    std::string notice_text;

private:
    void load_in_background(Targets targets);
    void begin_stage(const char* text, float progress);

    std::atomic<const char*> status_text_ = "Starting";
    std::atomic<float> loader_progress_ = 0;
    std::atomic<bool> loader_done_ = false;
    std::jthread thread_;
};

}  // namespace brn
