#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/render/DebugLine.h"
#include "platform/render/RenderBatches.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/RgbaImage.h"

namespace rp {

class RenderTexture;

/// The sun as one frame's passes see it.
struct SunLighting {
    bool present = false;
    Vector3 direction{0, -1, 0};  ///< the way the light travels
    Color color = Color::black();
    bool shadows = false;
    Matrix4x4 lightViewProjection;
};

/// One camera's view for a pass.
struct ViewPass {
    Matrix4x4 viewProjection;
    Vector3 eye;
    Rect pixelRect;
    bool sky = true;  ///< false: the view starts from `background` instead
    Color background = Color::black();
};

/// The OpenGL side of the render service: programs, GPU copies of meshes, the shadow map and
/// the draw calls. It needs a current GL 3.3 context; only the render service uses it.
class GlRenderer {
public:
    /// Compiles the programs and draws each pass once, so the first scene frame finds them ready;
    /// null with the reason in `error` when the driver refuses them.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void BeginFrame(int width, int height);
    void DrawShadowMap(const SunLighting& sun, const std::vector<RenderBatch>& casters, int size, RenderStats& stats);
    void DrawView(const ViewPass& view, const SunLighting& sun, const RenderEnvironment& env,
                  const std::vector<RenderBatch>& batches, const std::vector<DebugLine>& lines, RenderStats& stats);
    /// Sends the passes that follow into `target` until EndTarget, starting from a cleared picture.
    void BeginTarget(const std::shared_ptr<RenderTexture>& target);
    void EndTarget();
    /// The frame drawn so far, rows from the top.
    RgbaImage ReadPixels(int width, int height) const;
    /// Frees GPU copies of meshes that nothing draws any more, and targets nobody holds.
    void ReleaseUnusedMeshes();

private:
    struct GpuMesh;
    struct GpuTarget;
    struct Programs;
    GlRenderer();
    void WarmUp();
    GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
    void DrawBatches(const std::vector<RenderBatch>& batches, RenderStats& stats);
    void DrawLines(const Matrix4x4& viewProjection, const std::vector<DebugLine>& lines, RenderStats& stats);

    std::unique_ptr<Programs> programs_;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuTarget>> targets_;
    std::uint32_t instanceBuffer_ = 0;
    std::uint32_t skyVao_ = 0;
    std::uint32_t lineVao_ = 0;
    std::uint32_t lineBuffer_ = 0;
    std::uint32_t shadowFbo_ = 0;
    std::uint32_t shadowTexture_ = 0;
    int shadowSize_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace rp
