#include "platform/audio/ClipLibrary.h"

#include <algorithm>
#include <atomic>
#include <chrono>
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

double ClipLibrary::GenerateAll(unsigned threads) {
    const auto begin = std::chrono::steady_clock::now();
    std::vector<const Entry*> todo;
    for (const Entry& e : Entries()) {
        if (!clips_.contains(std::string(e.name))) todo.push_back(&e);
    }
    std::vector<std::shared_ptr<const AudioClip>> made(todo.size());
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min<unsigned>(threads, static_cast<unsigned>(todo.size()));
    // Workers take the next recipe from a shared counter and write only their own result slots;
    // the map is filled here on the calling thread once they have all finished.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < todo.size(); i = next++) made[i] = todo[i]->make(std::string(todo[i]->name));
    };
    std::vector<std::jthread> workers;
    for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    workers.clear();
    for (std::size_t i = 0; i < todo.size(); ++i) clips_.emplace(std::string(todo[i]->name), made[i]);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace rp
