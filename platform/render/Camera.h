#pragma once

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Frustum.h"
#include "platform/scene/Component.h"

namespace rp {

class RenderTexture;

/// What a camera's picture starts from before the world is drawn over it.
enum class CameraClearFlags {
    Skybox,     ///< the sky of the render environment
    SolidColor  ///< `backgroundColor`; with alpha 0 a picture for the UI shows only what it saw
};

/// An eye at its object's pose, looking along its forward axis. Screen points are
/// pixels from the bottom-left corner of the screen; viewport points run 0..1 over the camera's
/// rect. In both, z is the distance in metres in front of the camera. A camera with a target
/// texture draws into it and not onto the screen; its pixels are then the texture's.
class Camera : public Component {
public:
    Camera() { receivesFrameCalls_ = false; }

    float fieldOfView = 60.0f;          ///< vertical, degrees
    float nearClipPlane = 0.3f;         ///< metres
    float farClipPlane = 1000.0f;       ///< metres
    float depth = 0.0f;                 ///< cameras draw in increasing depth; later ones on top
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  ///< part of the screen drawn into, 0..1
    /// Parallel projection (a top-down map view) instead of perspective.
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< metres from the centre to the top edge when orthographic
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 0.0f};  ///< for SolidColor
    /// Drawn into instead of the screen when set; cameras with a target draw before the screen's.
    std::shared_ptr<RenderTexture> targetTexture;

    /// The enabled camera tagged "MainCamera" of the current engine, or nullptr.
    static Camera* main();
    /// Enabled cameras of the current engine, in increasing depth.
    static std::vector<Camera*> allCameras();

    /// The camera's rect on the screen, or on its target texture, in pixels.
    Rect pixelRect() const;
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Frustum frustum() const;
    /// True when some of the box lies inside the view volume.
    bool TestBox(const Bounds& worldBox) const { return frustum().TestBox(worldBox); }

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// Ray from the near plane through the point (z is ignored).
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3{screen.x, screen.y, 0.0f}); }

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Where the line through a viewport point starts at the eye plane, and its direction with
    /// unit length along the camera's forward axis.
    void LineThrough(float vx, float vy, Vector3& origin, Vector3& direction) const;
};

}  // namespace rp
