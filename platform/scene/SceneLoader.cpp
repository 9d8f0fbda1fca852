/*
 * Keeps a registry of scene builders and a list of loaded scenes, and changes scenes at the end of
 * a frame. Load, LoadAsync and UnloadAsync only check the request and queue it; EndOfFrame then
 * carries out unloads first and loads after them, through UnloadNow and Activate. The active scene
 * is also where the world puts new objects, except while a builder runs, so a change of `active_`
 * has to reach the world too. The persistent scene stays outside `loaded_`, out of reach of single
 * loads and unloads by name.
 */
#include "platform/scene/SceneLoader.h"

#include <algorithm>

#include "platform/app/Debug.h"
#include "platform/app/Trace.h"
#include "platform/scene/World.h"

namespace rp {

namespace {
// Frames a background load takes to reach 0.9: long enough for a loading bar to move.
constexpr float kLoadStepPerFrame = 0.3f;
// A background load waits at this value until `allowSceneActivation` lets it through; Finish sets
// the last step to 1.
constexpr float kHeldProgress = 0.9f;
}  // namespace

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (done_) {
        callback(*this);
        return;
    }
    completed_.push_back(std::move(callback));
}

// The state is set and the list moved out before any callback runs. A callback that registers
// another one therefore has it called at once, without changing the list being walked.
void AsyncOperation::Finish() {
    progress_ = 1.0f;
    done_ = true;
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& cb : callbacks) cb(*this);
}

SceneLoader::SceneLoader(World& world) : world_(world) {
    persistent_ = std::make_unique<Scene>(world, "DontDestroyOnLoad", -1, 0);
    persistent_->loaded_ = true;
    // Objects created before any load have a home until the first single load replaces it.
    loaded_.push_back(std::make_unique<Scene>(world, "Untitled", -1, nextHandle_++));
    loaded_.back()->loaded_ = true;
    active_ = loaded_.back().get();
    world_.SetCreationScene(active_);
}

// The scenes are freed with the loader, so the world must not keep a pointer to one.
SceneLoader::~SceneLoader() { world_.SetCreationScene(nullptr); }

// The build index is the position in the registry. With a repeated name, lookups by name find the
// first entry.
int SceneLoader::Register(std::string name, SceneBuilder build) {
    registry_.push_back(Entry{std::move(name), std::move(build)});
    return static_cast<int>(registry_.size()) - 1;
}

bool SceneLoader::IsRegistered(std::string_view name) const { return FindEntry(name, nullptr) != nullptr; }

std::string SceneLoader::NameOf(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= buildCount()) return {};
    return registry_[static_cast<std::size_t>(buildIndex)].name;
}

const SceneLoader::Entry* SceneLoader::FindEntry(std::string_view name, int* buildIndex) const {
    for (std::size_t i = 0; i < registry_.size(); ++i) {
        if (registry_[i].name == name) {
            if (buildIndex) *buildIndex = static_cast<int>(i);
            return &registry_[i];
        }
    }
    return nullptr;
}

// True means queued, not loaded: the present scenes stay until EndOfFrame.
bool SceneLoader::Load(std::string_view name) {
    int index = -1;
    const Entry* entry = FindEntry(name, &index);
    if (!entry) {
        Debug::LogError("Scene '{}' is not registered; the load is ignored", name);
        return false;
    }
    loads_.push_back(PendingLoad{std::make_shared<AsyncOperation>(), entry, index, LoadSceneMode::Single, true});
    return true;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(std::string_view name, LoadSceneMode mode) {
    int index = -1;
    const Entry* entry = FindEntry(name, &index);
    if (!entry) {
        Debug::LogError("Scene '{}' is not registered; the load is ignored", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    loads_.push_back(PendingLoad{op, entry, index, mode, false});
    return op;
}

std::shared_ptr<AsyncOperation> SceneLoader::UnloadAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Debug::LogError("Scene '{}' is not loaded; nothing to unload", name);
        return nullptr;
    }
    if (loaded_.size() == 1) {
        Debug::LogError("Scene '{}' is the only loaded scene and stays loaded", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // Kept by name rather than pointer, since an earlier request may have freed the scene before
    // this one's turn.
    unloads_.push_back(PendingUnload{op, scene->name()});
    return op;
}

bool SceneLoader::SetActiveScene(Scene& scene) {
    if (!scene.isLoaded() || &scene == persistent_.get()) return false;
    active_ = &scene;
    world_.SetCreationScene(active_);
    return true;
}

Scene* SceneLoader::GetSceneByName(std::string_view name) const {
    for (const auto& s : loaded_) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

void SceneLoader::KeepAcrossLoads(SceneObject& root) { world_.MoveToScene(root, *persistent_); }

// `scene` must be in `loaded_`. Its name is copied first because the erase frees the scene while
// the log lines still need it, and its objects go before it does.
void SceneLoader::UnloadNow(Scene& scene) {
    std::string name = scene.name();
    world_.DestroySceneObjects(scene);
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == &scene; });
    bool wasActive = active_ == &scene;
    loaded_.erase(it);
    if (wasActive) {
        // The scene loaded longest ago takes over. With none left both pointers become null, which
        // happens midway through a single load.
        active_ = loaded_.empty() ? nullptr : loaded_.front().get();
        world_.SetCreationScene(active_);
    }
    Debug::Log("Unloaded scene '{}'", name);
    Trace::Event("scene_unloaded", {{"scene", name}});
}

void SceneLoader::Activate(PendingLoad& load) {
    if (load.mode == LoadSceneMode::Single) {
        while (!loaded_.empty()) UnloadNow(*loaded_.back());
    }
    loaded_.push_back(std::make_unique<Scene>(world_, load.entry->name, load.buildIndex, nextHandle_++));
    Scene& scene = *loaded_.back();
    // Set before the builder runs, because SetActiveScene refuses a scene that isn't loaded.
    scene.loaded_ = true;
    if (load.mode == LoadSceneMode::Single || !active_) active_ = &scene;

    // Objects made by the builder belong to the new scene even when an additive load leaves
    // another one active. Afterwards `active_` is read afresh, so a builder's own SetActiveScene
    // call holds.
    world_.SetCreationScene(&scene);
    world_.BeginBatch();
    if (load.entry->build) load.entry->build(scene);
    world_.EndBatch();
    world_.SetCreationScene(active_);

    Debug::Log("Loaded scene '{}'{}", scene.name(), load.mode == LoadSceneMode::Additive ? " (additive)" : "");
    Trace::Event("scene_loaded", {{"scene", scene.name()}, {"additive", load.mode == LoadSceneMode::Additive}});
    load.op->Finish();
}

void SceneLoader::EndOfFrame() {
    // Moved out first, so an unload requested by a completion callback waits for the next call.
    auto unloads = std::move(unloads_);
    unloads_.clear();
    for (auto& u : unloads) {
        if (Scene* s = GetSceneByName(u.name)) {
            // Checked again because earlier unloads in this pass may have left only one scene. The
            // operation finishes either way, so nobody waits on it forever.
            if (loaded_.size() > 1) UnloadNow(*s);
        }
        u.op->Finish();
    }

    // Loads activate in the order they were asked for; a held one holds those behind it.
    for (std::size_t i = 0; i < loads_.size(); ++i) {
        PendingLoad& load = loads_[i];
        if (load.immediate) continue;
        // Held loads advance too, even behind others. From 0 the steps are 0.3, 0.6 and 0.9, so a
        // background load can activate in its third call.
        load.op->progress_ = std::min(kHeldProgress, load.op->progress_ + kLoadStepPerFrame);
    }
    while (!loads_.empty()) {
        PendingLoad& front = loads_.front();
        bool ready = front.immediate || (front.op->progress_ >= kHeldProgress && front.op->allowSceneActivation);
        if (!ready) break;
        // Taken off the queue before activation, since a builder or callback may queue more loads.
        // An immediate one queued that way can still activate in this same loop.
        PendingLoad load = std::move(front);
        loads_.pop_front();
        Activate(load);
    }
}

}  // namespace rp
