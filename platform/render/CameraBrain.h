#pragma once

#include "platform/render/CameraState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class VirtualCamera;

/// Sits on the main camera and moves it to the live virtual camera each frame. When the live
/// camera changes it blends from where the camera was to the new one over `blendTime`.
class CameraBrain : public Component {
public:
    float blendTime = 1.0f;        ///< seconds; 0 cuts
    bool ignoreTimeScale = false;  ///< blend in real time, through pauses and slow motion

    VirtualCamera* activeVirtualCamera() const { return live_.get(); }
    bool isBlending() const { return blending_; }

    /// Puts the camera where the live camera (or the blend) wants it now, without moving the
    /// blend on. The render service calls it after every LateUpdate, so targets moved late in
    /// the frame are not drawn a frame behind.
    void Place();

    void LateUpdate() override;
    void OnDisable() override;

private:
    void Apply(const CameraState& s);
    /// Hides the live camera's character while the camera is too near it, shows it again after.
    void HideCloseCharacter();
    void ShowHidden();

    Ref<VirtualCamera> live_;
    Ref<VirtualCamera> fromCamera_;
    Ref<SceneObject> hidden_;
    CameraState from_;
    float elapsed_ = 0.0f;
    bool blending_ = false;
    bool hasLive_ = false;
};

}  // namespace rp
