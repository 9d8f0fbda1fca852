#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Scene.h"

namespace rp {

class World;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

/// Builds a scene's objects. Scene data lives in these builders.
using SceneBuilder = std::function<void(Scene&)>;

/// Progress of a background scene load or unload. A load climbs to 0.9 and waits there while
/// `allowSceneActivation` is false; activation builds the scene and brings progress to 1.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    /// Called once when the operation is done (at once if it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class SceneLoader;
    void Finish();
    float progress_ = 0.0f;
    bool done_ = false;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

/// The registry of scene builders and the loaded scenes. Loads and unloads happen at the end of a
/// frame, never in the middle of the update loops.
class SceneLoader {
public:
    explicit SceneLoader(World& world);
    ~SceneLoader();

    /// Registers a builder under `name`; returns its build index (registration order from 0).
    int Register(std::string name, SceneBuilder build);
    bool IsRegistered(std::string_view name) const;
    int buildCount() const { return static_cast<int>(registry_.size()); }
    /// Name registered at `buildIndex`, or empty.
    std::string NameOf(int buildIndex) const;

    /// Replaces every loaded scene with `name` at the end of this frame.
    bool Load(std::string_view name);
    /// Null (and one log line) when `name` is not registered; the loaded scenes stay as they are.
    std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name, LoadSceneMode mode);
    /// Null when no such scene is loaded, or when it is the last one.
    std::shared_ptr<AsyncOperation> UnloadAsync(std::string_view name);

    Scene& activeScene() { return *active_; }
    bool SetActiveScene(Scene& scene);
    Scene* GetSceneByName(std::string_view name) const;
    /// Loaded scenes, not counting the one that holds objects kept across loads.
    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    Scene& GetSceneAt(int index) { return *loaded_.at(static_cast<std::size_t>(index)); }
    /// Moves a root object into the scene that survives single loads.
    void KeepAcrossLoads(SceneObject& root);

    /// Advances pending operations; called by the engine once per frame after destruction.
    void EndOfFrame();

private:
    struct Entry {
        std::string name;
        SceneBuilder build;
    };
    struct PendingLoad {
        std::shared_ptr<AsyncOperation> op;
        const Entry* entry;
        int buildIndex;
        LoadSceneMode mode;
        bool immediate;
    };
    struct PendingUnload {
        std::shared_ptr<AsyncOperation> op;
        std::string name;
    };
    const Entry* FindEntry(std::string_view name, int* buildIndex) const;
    void Activate(PendingLoad& load);
    void UnloadNow(Scene& scene);

    World& world_;
    std::vector<Entry> registry_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::deque<PendingLoad> loads_;
    std::vector<PendingUnload> unloads_;
    int nextHandle_ = 1;
};

}  // namespace rp
