#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/app/Debug.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/MusicLoops.h"
#include "platform/audio/SoundEffects.h"

namespace rp {

namespace {

using Recipe = std::shared_ptr<const AudioClip> (*)(std::string);

struct Entry {
    std::string_view name;
    Recipe make;
};

// The music comes first: it takes longest, so the workers start on it and the short effects fill
// in around it.
const std::vector<Entry>& Entries() {
    namespace fx = SoundEffects;
    using L = ClipLibrary;
    static const std::vector<Entry> entries{
        {L::kMusicNormal, MusicLoops::Normal},
        {L::kMusicIntense, MusicLoops::Intense},
        {L::kPistolShot, fx::PistolShot},
        {L::kRifleShot, fx::RifleShot},
        {L::kShotgunShot, fx::ShotgunShot},
        {L::kEmptyClick, fx::EmptyClick},
        {L::kPunch1, [](std::string n) { return fx::Punch(std::move(n), 0); }},
        {L::kPunch2, [](std::string n) { return fx::Punch(std::move(n), 1); }},
        {L::kKick1, [](std::string n) { return fx::Kick(std::move(n), 0); }},
        {L::kKick2, [](std::string n) { return fx::Kick(std::move(n), 1); }},
        {L::kFootstep1, [](std::string n) { return fx::Footstep(std::move(n), 0); }},
        {L::kFootstep2, [](std::string n) { return fx::Footstep(std::move(n), 1); }},
        {L::kFootstep3, [](std::string n) { return fx::Footstep(std::move(n), 2); }},
        {L::kFootstep4, [](std::string n) { return fx::Footstep(std::move(n), 3); }},
        {L::kJump, fx::Jump},
        {L::kLanding, fx::Landing},
        {L::kHurt, fx::HurtCry},
        {L::kDeath, fx::DeathCry},
        {L::kCashPickup, fx::CashPickup},
        {L::kButtonClick, fx::ButtonClick},
        {L::kPopupIn, fx::PopupIn},
        {L::kPopupOut, fx::PopupOut},
        {L::kPhoneRing, fx::PhoneRing},
        {L::kMissionComplete, fx::MissionComplete},
        {L::kCarEngine, fx::CarEngineLoop},
    };
    return entries;
}

const Entry* FindEntry(std::string_view name) {
    for (const Entry& e : Entries()) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

}  // namespace

// One pass of the workers over the clips that were missing when it started. Workers take the next
// recipe from a shared counter and write only their own result; the main thread collects a result
// into the library when it is asked for, so the library's map is never touched off it.
struct ClipLibrary::Batch {
    std::vector<const Entry*> todo;
    std::vector<std::promise<std::shared_ptr<const AudioClip>>> made;
    std::vector<std::future<std::shared_ptr<const AudioClip>>> results;
    std::size_t collected = 0;  ///< main thread only
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::vector<std::jthread> workers;

    ~Batch() {
        // A library dropped early (a short test, a quick quit) does not wait for the clips nobody
        // has started; the ones under way finish, since a recipe cannot be interrupted.
        stop = true;
        workers.clear();
    }

    void Work() {
        for (std::size_t i = next++; i < todo.size() && !stop; i = next++) {
            made[i].set_value(todo[i]->make(std::string(todo[i]->name)));
        }
    }

    std::size_t IndexOf(std::string_view name) const {
        auto it = std::find_if(todo.begin(), todo.end(), [&](const Entry* e) { return e->name == name; });
        return static_cast<std::size_t>(it - todo.begin());
    }
};

ClipLibrary::ClipLibrary() = default;
ClipLibrary::~ClipLibrary() = default;

const std::vector<std::string_view>& ClipLibrary::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Entry& e : Entries()) out.push_back(e.name);
        return out;
    }();
    return names;
}

std::shared_ptr<const AudioClip> ClipLibrary::Get(std::string_view name) {
    if (auto it = clips_.find(std::string(name)); it != clips_.end()) return it->second;
    if (batch_) {
        if (std::size_t i = batch_->IndexOf(name); i < batch_->todo.size()) {
            auto clip = batch_->results[i].get();
            clips_.emplace(std::string(name), clip);
            // The last one in lets the workers go.
            if (++batch_->collected == batch_->todo.size()) batch_.reset();
            return clip;
        }
    }
    const Entry* entry = FindEntry(name);
    if (!entry) {
        if (std::find(warnedUnknown_.begin(), warnedUnknown_.end(), name) == warnedUnknown_.end()) {
            warnedUnknown_.emplace_back(name);
            Debug::LogWarning("Audio: there is no clip named '{}'", name);
        }
        return nullptr;
    }
    auto clip = entry->make(std::string(name));
    clips_.emplace(std::string(name), clip);
    return clip;
}

void ClipLibrary::MakeAllInBackground(unsigned threads) {
    // Every clip missing when a pass started is on its way or already collected.
    if (batch_) return;
    auto batch = std::make_unique<Batch>();
    for (const Entry& e : Entries()) {
        if (!clips_.contains(std::string(e.name))) batch->todo.push_back(&e);
    }
    if (batch->todo.empty()) return;
    batch->made.resize(batch->todo.size());
    for (auto& promise : batch->made) batch->results.push_back(promise.get_future());
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min<unsigned>(threads, static_cast<unsigned>(batch->todo.size()));
    for (unsigned t = 0; t < threads; ++t) batch->workers.emplace_back([b = batch.get()] { b->Work(); });
    batch_ = std::move(batch);
}

double ClipLibrary::GenerateAll(unsigned threads) {
    const auto begin = std::chrono::steady_clock::now();
    MakeAllInBackground(threads);
    for (const Entry& e : Entries()) Get(e.name);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace rp
