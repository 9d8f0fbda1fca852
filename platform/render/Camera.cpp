/*
 * Converts points and rays between world, viewport and screen space, and tracks which cameras are
 * enabled. Going out, a world point passes through the view and projection matrices; coming back,
 * LineThrough rebuilds the line by hand from the same fields. The two must change together, or
 * round trips stop matching.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/app/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
// Enabled cameras in enabling order; each leaves when disabled, and engines destroy their
// objects before they go, so no stale camera stays behind.
std::vector<Camera*>& EnabledCameras() {
    // One list serves all engines, so its readers filter it with InCurrentEngine.
    static std::vector<Camera*> cameras;
    return cameras;
}

bool InCurrentEngine(const Camera& c) {
    Engine* e = Engine::TryCurrent();
    return e && &c.gameObject().world() == &e->world();
}
}  // namespace

Camera* Camera::main() {
    // Enabling order decides between several tagged cameras; depth plays no part.
    for (Camera* c : EnabledCameras()) {
        if (c->CompareTag("MainCamera") && InCurrentEngine(*c)) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : EnabledCameras()) {
        if (InCurrentEngine(*c)) out.push_back(c);
    }
    // The stable sort keeps cameras of equal depth in enabling order.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Rect Camera::pixelRect() const {
    // rect holds fractions of the target: x 0.5 and width 0.5 on a 1920 pixel wide screen give x
    // 960 and width 960.
    float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
    float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // A target with no height would divide by zero, so it counts as square.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::View(transform().position(), transform().rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        // orthographicSize is half the visible height: 5 at aspect 2 shows 20 by 10 units.
        float h = orthographicSize;
        float w = h * aspect();
        return Matrix4x4::Orthographic(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Frustum Camera::frustum() const { return Frustum::FromMatrix(projectionMatrix() * worldToCameraMatrix()); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    auto clip = (projectionMatrix() * worldToCameraMatrix()).MultiplyHomogeneous(world);
    float depthAlong = Vector3::Dot(world - transform().position(), transform().forward());
    // Behind the eye w is negative; dividing by its magnitude keeps x and y on the side a
    // caller expects for an off-screen marker, and z < 0 tells them it is behind.
    float w = std::abs(clip[3]) > 1e-12f ? std::abs(clip[3]) : 1e-12f;
    // Maps -1..1 to 0..1. The z returned is the distance along the camera's forward axis in world
    // units, which ViewportToWorldPoint takes back.
    return {clip[0] / w * 0.5f + 0.5f, clip[1] / w * 0.5f + 0.5f, depthAlong};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = pixelRect();
    return {r.width > 0.0f ? (s.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// In perspective the direction is not normalized: its forward part is 1, so multiplying by z lands
// exactly at depth z. With a 90 degree field of view and aspect 1, viewport (1, 0.5) gives (1, 0,
// 1) before rotation, and depth 10 gives (10, 0, 10).
void Camera::LineThrough(float vx, float vy, Vector3& origin, Vector3& direction) const {
    Quaternion r = transform().rotation();
    float sx = vx * 2.0f - 1.0f;
    float sy = vy * 2.0f - 1.0f;
    if (orthographic) {
        origin = transform().position() + r * Vector3{sx * orthographicSize * aspect(), sy * orthographicSize, 0.0f};
        direction = transform().forward();
        return;
    }
    float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    origin = transform().position();
    direction = r * Vector3{sx * tanHalf * aspect(), sy * tanHalf, 1.0f};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    Vector3 origin;
    Vector3 direction;
    LineThrough(v.x, v.y, origin, direction);
    return origin + direction * v.z;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    Vector3 origin;
    Vector3 direction;
    LineThrough(v.x, v.y, origin, direction);
    // The ray starts on the near plane, not at the eye.
    return Ray(origin + direction * nearClipPlane, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace rp
