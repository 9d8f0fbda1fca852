#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class AIContoller;
class Renderer;
class SceneObject;

/// Destroys a far object nobody is looking at: once `myRoot` is farther than `clearDistance` from
/// the player and `myBody` shows in no camera, it goes, and the traffic manager counts one
/// person (`human`) or car (`vehicle`) fewer. For what the city makes once and never pools.
class DestroyObject : public Component {
public:
    /// Metres from the player beyond which the object may go.
    float clearDistance = 150.0f;
    /// What is destroyed.
    Ref<SceneObject> myRoot;
    /// Whose visibility keeps it alive: nothing vanishes in front of a camera.
    Ref<Renderer> myBody;
    bool human = false;
    bool vehicle = false;
    Ref<SceneObject> player;
    /// The traffic manager whose counters a removal lowers; taken before the first frame.
    Ref<AIContoller> manager;

    static constexpr float kCheckPeriod = 3.0f;

    DestroyObject() { receivesFrameCalls_ = false; }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The distance and sight check, as the repeating timer runs it.
    void Check();

private:
    void OnPlayerSpawned(SceneObject* spawned);
    void StartChecking();

    bool started_ = false;
};

}  // namespace rp
