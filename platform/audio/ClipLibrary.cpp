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
    /// For the long clips: their shape, known before they are made, and their samples alone.
    MusicLoops::LoopShape (*shape)() = nullptr;
    std::vector<float> (*samples)() = nullptr;
};

// The music comes first: it takes longest, so the workers start on it and the short effects fill
// in around it. It is also the one clip a scene asks for as it is built, so its length is known
// ahead and the scene never waits for its samples.
const std::vector<Entry>& Entries() {
    namespace fx = SoundEffects;
    using L = ClipLibrary;
    static const std::vector<Entry> entries{
        {L::kMusicNormal, MusicLoops::Normal, MusicLoops::NormalShape, MusicLoops::NormalSamples},
        {L::kMusicIntense, MusicLoops::Intense, MusicLoops::IntenseShape, MusicLoops::IntenseSamples},
        {L::kPistolShot, fx::PistolShot},
        {L::kRifleShot, fx::RifleShot},
        {L::kShotgunShot, fx::ShotgunShot},
        {L::kHeavyShot, fx::HeavyShot},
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
        {L::kCarImpact, fx::CarImpact},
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
// recipe from a shared counter and write only their own result. A clip of known shape is handed
// out at once and its samples follow; any other is collected into the library when it is asked
// for, so the library's map is never touched off the main thread.
struct ClipLibrary::Batch {
    struct Item {
        const Entry* entry = nullptr;
        std::promise<std::shared_ptr<const AudioClip>> clip;  ///< a clip of unknown shape
        std::future<std::shared_ptr<const AudioClip>> result;
        std::promise<std::vector<float>> samples;  ///< a clip handed out ahead
        bool ahead = false;
    };
    std::vector<Item> items;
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
        // Every item is claimed by exactly one worker, so a clip handed out ahead always gets its
        // samples, silent ones if the library went before anyone made them.
        for (std::size_t i = next++; i < items.size(); i = next++) {
            Item& item = items[i];
            if (stop) {
                // A clip already handed out keeps its promised length, in silence: the library
                // is going away, and a holder that outlives it still reads what it was told.
                if (item.ahead) {
                    const MusicLoops::LoopShape shape = item.entry->shape();
                    item.samples.set_value(std::vector<float>(static_cast<std::size_t>(shape.frames) * shape.channels));
                }
                continue;
            }
            if (item.ahead) {
                item.samples.set_value(item.entry->samples());
            } else {
                item.clip.set_value(item.entry->make(std::string(item.entry->name)));
            }
        }
    }

    Item* Find(std::string_view name) {
        auto it =
            std::find_if(items.begin(), items.end(), [&](const Item& i) { return !i.ahead && i.entry->name == name; });
        return it == items.end() ? nullptr : &*it;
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
    if (Batch::Item* item = batch_ ? batch_->Find(name) : nullptr) {
        auto clip = item->result.get();
        clips_.emplace(std::string(name), clip);
        return clip;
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
    std::size_t count = 0;
    for (const Entry& e : Entries()) count += clips_.contains(std::string(e.name)) ? 0 : 1;
    if (count == 0) return;
    batch->items.resize(count);
    std::size_t i = 0;
    for (const Entry& e : Entries()) {
        if (clips_.contains(std::string(e.name))) continue;
        Batch::Item& item = batch->items[i++];
        item.entry = &e;
        if (e.shape) {
            const MusicLoops::LoopShape shape = e.shape();
            item.ahead = true;
            clips_.emplace(std::string(e.name),
                           AudioClip::CreatePending(std::string(e.name), shape.channels, shape.frequency, shape.frames,
                                                    item.samples.get_future().share()));
        } else {
            item.result = item.clip.get_future();
        }
    }
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min<unsigned>(threads, static_cast<unsigned>(count));
    for (unsigned t = 0; t < threads; ++t) batch->workers.emplace_back([b = batch.get()] { b->Work(); });
    batch_ = std::move(batch);
}

double ClipLibrary::GenerateAll(unsigned threads) {
    const auto begin = std::chrono::steady_clock::now();
    MakeAllInBackground(threads);
    for (const Entry& e : Entries()) Get(e.name)->data();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace rp
