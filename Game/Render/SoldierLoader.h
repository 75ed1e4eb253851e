// The model stage's worker: builds soldiers from the archives on a thread of its own, in the order they were asked for.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "Data/Models/Model.h"
#include "Data/Models/ModelCatalog.h"

namespace brn {

class SoldierLoader {
public:
    struct Job {
        std::string key;
        uint8_t force = 0;
        std::vector<uint16_t> parts;
    };

    // Without a model when it could not be built, which is logged; without a motion he stands in the bind pose.
    struct Soldier {
        std::optional<qv::Model> model;
        std::optional<qv::ModelAnimation> motion;
    };

    // `pose` names a motion to try before the usual ones; it may be empty.
    SoldierLoader(const qv1::data::AssetManager& assets, std::string pose);
    ~SoldierLoader() { stop(); }

    void request(Job job);
    // Hands a finished soldier over, once.
    std::optional<Soldier> take(const std::string& key);
    // Waits for the job in hand and drops the rest.
    void stop();

private:
    void worker();
    Soldier build(const Job& job);

    const qv1::data::AssetManager& assets_;
    const std::string pose_;
    std::optional<std::vector<qv::CharacterFiles>> characters_;  // the worker's alone

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::map<std::string, Soldier> loaded_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace brn
