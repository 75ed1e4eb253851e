// The worker never touches the device.
#include "Game/Render/SoldierLoader.h"

#include <algorithm>

#include "Common/Rules/PackRegistry.h"
#include "Common/Rules/Parts.h"
#include "Data/Models/Motions.h"
#include "Data/Models/SoldierModel.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

namespace brn {
namespace {

// Builds soldiers on one worker thread, which the constructor starts. request() queues a job and
// wakes the worker, which builds it with the lock released and files the result under the job's
// key, where take() collects it. mutex_ guards the queue, the results and the stop flag while the
// thread runs. A build that fails is filed too, without a model, so the caller can tell it from
// one that is still under way.
constexpr const char* menu_motion = "a_interface_01";
constexpr const char* idle_motion = "u_01_wait";

std::vector<std::string> worn_model_names(const SoldierLoader::Job& job) {
    std::vector<std::string> names;
    for (const uint16_t id : job.parts) {
        const PartDef* part = part_def(id);
        // Parts that are unknown, not worn or made for another force are passed over, and he is
        // built without them.
        if (part && part->kind == PartKind::worn && part->force == job.force)
            names.push_back(eng::lower_ascii(part->model));
    }
    return names;
}

}  // namespace

// thread_ is the last member declared, so the others are ready when the worker starts to use them.
SoldierLoader::SoldierLoader(const qv1::data::AssetManager& assets, std::string pose)
    : assets_(assets), pose_(std::move(pose)), thread_(&SoldierLoader::worker, this) {}

void SoldierLoader::request(Job job) {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
    wake_.notify_one();
}

std::optional<SoldierLoader::Soldier> SoldierLoader::take(const std::string& key) {
    const std::lock_guard lock(mutex_);
    // The node is empty while the job is waiting or being built.
    auto finished = loaded_.extract(key);
    return finished ? std::optional(std::move(finished.mapped())) : std::nullopt;
}

void SoldierLoader::stop() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing the condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    // A second call, such as the destructor's after an earlier stop(), finds nothing to join.
    if (thread_.joinable()) thread_.join();
    queue_.clear();
    loaded_.clear();
}

void SoldierLoader::worker() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Tested before the queue, so jobs still waiting are dropped.
        if (stopping_) return;
        const Job job = std::move(queue_.front());
        queue_.pop_front();
        // Building is slow; request() and take() must not wait for it.
        lock.unlock();
        Soldier soldier = build(job);
        lock.lock();
        loaded_[job.key] = std::move(soldier);
    }
}

SoldierLoader::Soldier SoldierLoader::build(const Job& job) {
    const pack::Hold pack_content;  // the main thread may mount other packs meanwhile
    const ForceDef* force = force_def(job.force);
    if (!force) return {};
    if (!characters_) characters_ = qv::list_characters(assets_);
    const auto character = std::ranges::find(*characters_, force->key, &qv::CharacterFiles::name);
    if (character == characters_->end()) {
        eng::log_print(eng::LogLevel::warn, "Model stage: no model for %s", force->display_name.c_str());
        return {};
    }

    std::string error;
    Soldier soldier{qv::build_soldier(assets_, *character, "", worn_model_names(job), &error)};
    if (!soldier.model) {
        eng::log_print(eng::LogLevel::warn, "Model stage: %s: %s", force->display_name.c_str(), error.c_str());
        return {};
    }
    // The first motion that loads wins: the caller's pose, then the menu's, then the idle one.
    for (const std::string_view name : {pose_.c_str(), menu_motion, idle_motion}) {
        if (!soldier.motion && !name.empty()) soldier.motion = qv::load_motion(assets_, *soldier.model, name);
    }
    return soldier;
}

}  // namespace brn
