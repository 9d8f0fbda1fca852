#pragma once

#include <string>
#include <vector>

namespace rp {

class SceneObject;
class World;

/// A loaded scene: a name, its build index (-1 for scenes made at run time) and its objects.
class Scene {
public:
    Scene(World& world, std::string name, int buildIndex, int handle)
        : world_(&world), name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    /// Root objects in creation order.
    std::vector<SceneObject*> GetRootGameObjects() const;
    bool operator==(const Scene& o) const { return handle_ == o.handle_; }

private:
    friend class SceneLoader;
    World* world_;
    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = false;
};

}  // namespace rp
