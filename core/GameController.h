#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace rp {

class Component;

/// Where any component finds the current player and the cameras, and how every scene change
/// starts: through the loading screen. The entries outlive scenes; one whose object was
/// destroyed reads as absent.
class GameController {
public:
    static void AddPlayer(SceneObject* player) { State().Player = player; }
    static SceneObject* GetPlayer() { return State().Player.get(); }
    static void AddVehicleCamera(SceneObject* camera) { State().VehicleCamera = camera; }
    static void AddPlayerCamera(SceneObject* camera) { State().PlayerCam = camera; }
    static void AddPlayerAimCamera(SceneObject* camera) { State().PlayerAimCamera = camera; }
    /// The on-screen objective marker's rectangle (its widget's component).
    static void AddCrosshair(Component* rect) { State().ObjectiveTracker = rect; }

    static Ref<SceneObject>& Player() { return State().Player; }
    static Ref<Component>& ObjectiveTracker() { return State().ObjectiveTracker; }
    static Ref<SceneObject>& VehicleCamera() { return State().VehicleCamera; }
    static Ref<SceneObject>& PlayerAimCamera() { return State().PlayerAimCamera; }
    static Ref<SceneObject>& PlayerCam() { return State().PlayerCam; }

    /// Sets the loading screen's target to `sceneName` and loads "Loading" in place of every scene.
    static void LoadScene(std::string_view sceneName);

private:
    struct Entries {
        Ref<SceneObject> Player;
        Ref<Component> ObjectiveTracker;
        Ref<SceneObject> VehicleCamera;
        Ref<SceneObject> PlayerAimCamera;
        Ref<SceneObject> PlayerCam;
    };
    static Entries& State();
};

}  // namespace rp
