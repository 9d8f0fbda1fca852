#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/EngineService.h"
#include "platform/render/DebugLine.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/RgbaImage.h"
#include "platform/render/Window.h"

namespace rp {

class CameraAnimationView;
class Engine;
class GlRenderer;
class MeshRenderer;
class RenderBatches;

/// Draws the 3D world each frame: the sun's shadow map, then for every enabled camera the sky
/// and the mesh renderers it sees, instanced by mesh. It draws in Render() and presents in
/// EndOfFrame(), so services registered after it can draw the user interface on top.
class RenderService : public EngineService {
public:
    /// Opens the window and adds the service to `engine`; null, with one line in `error` naming
    /// the problem and its remedy, when no GL 3.3 context can be made.
    static RenderService* Open(Engine& engine, const WindowSettings& settings, std::string& error);

    RenderService(std::unique_ptr<Window> window, std::unique_ptr<GlRenderer> gl);
    ~RenderService() override;

    Window& window() { return *window_; }
    RenderEnvironment& environment() { return environment_; }
    /// What the last frame's 3D pass cost.
    const RenderStats& stats() const { return stats_; }

    /// Keeps this frame's picture (3D and anything drawn after it) in lastCapture().
    void RequestCapture() { captureRequested_ = true; }
    const RgbaImage& lastCapture() const { return capture_; }

    /// A line for DebugLines; it lasts `seconds` of real time, or this frame when 0.
    void AddDebugLine(const Vector3& from, const Vector3& to, const Color& color, float seconds);
    std::size_t debugLineCount() const { return debugLines_.size(); }

    void Register(MeshRenderer& renderer);
    void Unregister(MeshRenderer& renderer);
    std::size_t rendererCount() const { return renderers_.size(); }

    void AfterLateUpdate() override;
    void Render() override;
    void EndOfFrame() override;

private:
    void SyncScreenSize(int& width, int& height);
    void OfferAnimationView();

    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> gl_;
    std::unique_ptr<RenderBatches> batches_;
    /// Lets the animation pass animate far and unseen characters less often.
    std::shared_ptr<CameraAnimationView> animationView_;
    std::vector<MeshRenderer*> renderers_;
    struct TimedLine {
        DebugLine line;
        double until;  ///< real time in seconds
    };
    std::vector<TimedLine> debugLines_;
    std::vector<DebugLine> linesToDraw_;
    RenderEnvironment environment_;
    RenderStats stats_;
    RgbaImage capture_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    long frames_ = 0;
    bool captureRequested_ = false;
    bool fullscreenKeyHeld_ = false;
};

}  // namespace rp
