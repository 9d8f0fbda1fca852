/*
 * Turns the registered mesh renderers into a sun shadow map and one instanced pass per camera, and
 * owns the window and GL objects that takes. AfterLateUpdate places the camera brains, Render
 * draws, and EndOfFrame serves a capture request, expires debug lines and swaps buffers. Render
 * works out world bounds once; the shadow pass and each camera pass then refill the same batches_,
 * so one pass must be drawn before the next clears them. Renderers are held as raw pointers and
 * store their own index, so both sides must change together in Register and Unregister.
 */
#include "platform/render/RenderService.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/app/Engine.h"
#include "platform/app/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraAnimationView.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBatches.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

/// The sun's view: an orthographic box around the first `distance` metres of `cam`'s view,
/// moved in whole shadow-map texels so shadow edges stand still while the camera moves.
Matrix4x4 SunViewProjection(const Light& sun, const Camera& cam, float distance, int mapSize) {
    float d = std::min(distance, cam.farClipPlane);
    float tanHalf = std::tan(cam.fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Radius of a sphere around the view's first d metres, centred halfway along it, reaching the
    // far corners. It doesn't change as the camera turns, so neither does the texel size. With d
    // 60, a 60 degree field of view and aspect 16:9 it is about 76.8 m, which makes a texel of a
    // 2048 map about 7.5 cm.
    float radius = std::sqrt(0.25f * d * d + (d * tanHalf) * (d * tanHalf) * (1.0f + cam.aspect() * cam.aspect()));
    Vector3 centre = cam.transform().position() + cam.transform().forward() * (d * 0.5f);
    Quaternion rot = sun.transform().rotation();
    // The snap happens in the sun's own frame because the map's texel grid lies along its x and y
    // axes; z only shifts depth and stays as it is.
    Vector3 local = Quaternion::Inverse(rot) * centre;
    float texel = 2.0f * radius / static_cast<float>(mapSize);
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = rot * local;
    // Casters up to 200 m towards the sun still land in the map.
    constexpr float kCasterReach = 200.0f;
    return Matrix4x4::Orthographic(-radius, radius, -radius, radius, -(radius + kCasterReach), radius) *
           Matrix4x4::View(centre, rot);
}

}  // namespace

RenderService* RenderService::Open(Engine& engine, const WindowSettings& settings, std::string& error) {
    std::unique_ptr<Window> window = Window::Open(settings, error);
    if (!window) return nullptr;
    // The window comes first because the shaders need its GL context to compile. If they fail, the
    // window closes on return and the engine gets no service.
    std::unique_ptr<GlRenderer> gl = GlRenderer::Create(error);
    if (!gl) {
        error = "the OpenGL driver rejects the game's shaders (" + error + "): update Mesa or the GPU driver";
        return nullptr;
    }
    return &engine.AddService<RenderService>(std::move(window), std::move(gl));
}

RenderService::RenderService(std::unique_ptr<Window> window, std::unique_ptr<GlRenderer> gl)
    : window_(std::move(window)),
      gl_(std::move(gl)),
      batches_(std::make_unique<RenderBatches>()),
      animationView_(std::make_shared<CameraAnimationView>()) {
    // Renderers enabled before the service came have nobody to register with; take them now.
    if (Engine* engine = Engine::TryCurrent()) {
        for (MeshRenderer* r : engine->world().FindObjectsOfType<MeshRenderer>()) {
            if (r->isActiveAndEnabled()) Register(*r);
        }
    }
}

RenderService::~RenderService() {
    // Leaves no renderer pointing at a destroyed service.
    for (MeshRenderer* r : renderers_) r->service_ = nullptr;
    // GL objects go while the context still stands.
    batches_.reset();
    gl_.reset();
}

// Keeps the rule that renderers_[r.slot_] is &r: the slot is read before the push, and a second
// registration does nothing.
void RenderService::Register(MeshRenderer& r) {
    if (r.service_ == this) return;
    r.service_ = this;
    r.slot_ = renderers_.size();
    renderers_.push_back(&r);
}

// Removes in constant time by moving the last renderer into the gap, so order is not kept: taking
// A out of A, B, C leaves C, B. Removing the last one just writes it over itself before the pop.
void RenderService::Unregister(MeshRenderer& r) {
    if (r.service_ != this) return;
    MeshRenderer* last = renderers_.back();
    renderers_[r.slot_] = last;
    last->slot_ = r.slot_;
    renderers_.pop_back();
    r.service_ = nullptr;
}

// Zero or negative seconds give an expiry equal to now, which the <= test in EndOfFrame drops at
// the end of this frame.
void RenderService::AddDebugLine(const Vector3& from, const Vector3& to, const Color& color, float seconds) {
    double now = Engine::Current().clock().unscaledTime;
    debugLines_.push_back({{from, to, color}, now + std::max(0.0f, seconds)});
}

void RenderService::AfterLateUpdate() {
    for (Camera* cam : Camera::allCameras()) {
        CameraBrain* brain = cam->GetComponent<CameraBrain>();
        if (brain && brain->isActiveAndEnabled()) brain->Place();
    }
    bool held = !window_->headless() && window_->FullscreenKeyPressed();
    // Acts only on the frame the key goes down, so holding it doesn't flip the mode again and
    // again.
    if (held && !fullscreenKeyHeld_) window_->SetFullscreen(!window_->fullscreen());
    fullscreenKeyHeld_ = held;
}

// Offered every frame rather than once: the animation service may be added after this one.
void RenderService::OfferAnimationView() {
    Engine* engine = Engine::TryCurrent();
    AnimationSystem* animation = engine ? engine->GetService<AnimationSystem>() : nullptr;
    // A view that is already set stays, so repeating the offer changes nothing.
    if (animation && !animation->hasView()) animation->SetView(animationView_);
}

void RenderService::SyncScreenSize(int& width, int& height) {
    int dw = 0;
    int dh = 0;
    window_->DrawableSize(dw, dh);
    if (window_->headless()) {
        // Offscreen, the game's screen size is the truth (tests set it); the surface follows.
        if (dw != Screen::width() || dh != Screen::height()) {
            window_->SetSize(Screen::width(), Screen::height());
            // Read again because the window may not have taken exactly the size asked for.
            window_->DrawableSize(dw, dh);
        }
    } else if (dw != drawableWidth_ || dh != drawableHeight_) {
        // A resize or a fullscreen switch; the input service reports the same through its
        // events, this covers runs without it. The same size keeps the safe area set with it.
        if (dw != Screen::width() || dh != Screen::height()) Screen::SetSize(dw, dh);
    }
    drawableWidth_ = dw;
    drawableHeight_ = dh;
    // The smaller of surface and screen, so drawing and pixel reads stay inside both: a 1280x720
    // surface with a 1920x1080 screen gives 1280x720.
    width = std::min(dw, Screen::width());
    height = std::min(dh, Screen::height());
}

void RenderService::Render() {
    stats_ = {};
    OfferAnimationView();
    SyncScreenSize(frameWidth_, frameHeight_);
    gl_->BeginFrame(frameWidth_, frameHeight_);
    // Cleared ahead of all passes, since the camera loop only ever sets it; with no cameras every
    // renderer ends up unseen.
    for (MeshRenderer* r : renderers_) r->visible_ = false;

    linesToDraw_.clear();
    for (const TimedLine& l : debugLines_) linesToDraw_.push_back(l.line);

    std::vector<Camera*> cameras = Camera::allCameras();
    // Pictures for the interface first, so the screen's passes end the frame on the screen.
    std::stable_partition(cameras.begin(), cameras.end(), [](const Camera* c) { return c->targetTexture != nullptr; });
    stats_.cameras = static_cast<int>(cameras.size());
    if (cameras.empty()) return;

    std::vector<Bounds> bounds;
    bounds.reserve(renderers_.size());
    // bounds[i] belongs to renderers_[i] in both loops below, so the renderer list must not change
    // until Render returns.
    for (MeshRenderer* r : renderers_) bounds.push_back(r->bounds());

    SunLighting sun;
    if (Light* light = Light::sun()) {
        sun.present = true;
        sun.direction = light->transform().forward();
        sun.color = light->color * light->intensity;
        // The shadows are fitted to the view the player sees most of: the main camera, else the
        // first that draws on the screen.
        Camera* shadowCam = Camera::main();
        if (!shadowCam) {
            auto onScreen =
                std::find_if(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->targetTexture; });
            shadowCam = onScreen != cameras.end() ? *onScreen : cameras.front();
        }
        sun.shadows = light->shadows && environment_.shadowDistance > 0.0f;
        if (sun.shadows) {
            // The same clamped size must go to the projection and the map, or the texel snap would
            // not match the real texels. A setting of 0 becomes 256, which also keeps the texel
            // division valid.
            int mapSize = std::clamp(environment_.shadowMapSize, 256, 8192);
            sun.lightViewProjection = SunViewProjection(*light, *shadowCam, environment_.shadowDistance, mapSize);
            Frustum reach = Frustum::FromMatrix(sun.lightViewProjection);
            const Vector3 eye = shadowCam->transform().position();
            batches_->Clear();
            for (std::size_t i = 0; i < renderers_.size(); ++i) {
                MeshRenderer& r = *renderers_[i];
                // drawnInViews is not tested here, so a body hidden from the cameras still casts
                // its shadow.
                if (!r.castShadows || !r.mesh() || !reach.TestBox(bounds[i])) continue;
                // Detail follows the distance to the shadow camera, not to the sun, so that camera
                // sees a shadow cast by the same mesh it draws.
                const float d2 = (bounds[i].center - eye).sqrMagnitude();
                batches_->Add(r.MeshAt(d2), r.transform().localToWorldMatrix(), Color::white(), Color::black());
            }
            gl_->DrawShadowMap(sun, batches_->batches(), mapSize, stats_);
        }
    }

    for (Camera* cam : cameras) {
        Matrix4x4 viewProjection = cam->projectionMatrix() * cam->worldToCameraMatrix();
        Frustum view = Frustum::FromMatrix(viewProjection);
        const Vector3 eye = cam->transform().position();
        batches_->Clear();
        for (std::size_t i = 0; i < renderers_.size(); ++i) {
            MeshRenderer& r = *renderers_[i];
            if (!r.mesh() || !r.drawnInViews || !view.TestBox(bounds[i])) continue;
            r.visible_ = true;
            const Material& m = *r.material();
            const float d2 = (bounds[i].center - eye).sqrMagnitude();
            batches_->Add(r.MeshAt(d2), r.transform().localToWorldMatrix(), m.color, m.emission);
            // Counts once per camera: a renderer seen by two cameras adds 2.
            ++stats_.renderersDrawn;
        }
        if (cam->targetTexture) gl_->BeginTarget(cam->targetTexture);
        const ViewPass pass{viewProjection, cam->transform().position(), cam->pixelRect(),
                            cam->clearFlags == CameraClearFlags::Skybox, cam->backgroundColor};
        gl_->DrawView(pass, sun, environment_, batches_->batches(), linesToDraw_, stats_);
        if (cam->targetTexture) gl_->EndTarget();
    }
}

void RenderService::EndOfFrame() {
    // Must run before the swap, after which the back buffer's contents are undefined. With no
    // frame size yet, the request is still used up and capture_ keeps its old picture.
    if (captureRequested_ && frameWidth_ > 0 && frameHeight_ > 0) capture_ = gl_->ReadPixels(frameWidth_, frameHeight_);
    captureRequested_ = false;
    double now = Engine::Current().clock().unscaledTime;
    std::erase_if(debugLines_, [now](const TimedLine& l) { return l.until <= now; });
    window_->SwapBuffers();
    // Every 600 frames, about 10 seconds at 60 frames a second.
    if (++frames_ % 600 == 0) gl_->ReleaseUnusedMeshes();
}

}  // namespace rp
