#pragma once

#include <memory>
#include <vector>

#include "platform/app/EngineService.h"

namespace rp {

class Canvas;
class Font;
class UiMesh;
struct UiVertex;

/// Draws every active canvas over the 3D frame, lowest sorting order first. Register it after the
/// 3D renderer: both draw in Render and the window is presented at the end of the frame. Without a
/// GL context (tests, servers) it draws nothing; layout and pointer hit tests work regardless.
class UiRenderer : public EngineService {
public:
    UiRenderer();
    ~UiRenderer() override;

    /// Fills `mesh` with the triangles of `canvas`, in draw order.
    void BuildCanvasMesh(const Canvas& canvas, UiMesh& mesh);
    /// The faces text is drawn in; loaded on first use, nullptr when the font files are missing.
    const Font* regularFont();
    const Font* boldFont();

    void Render() override;

private:
    struct Gpu;
    struct SavedState {
        bool depth = false;
        bool cull = false;
        bool blend = false;
    };
    static bool HasContext();
    void LoadFonts();
    /// The program, buffers and font atlases; false, logged once, when the driver refuses them.
    bool MakeGpu();
    SavedState BeginDraw();
    void DrawVertices(const std::vector<UiVertex>& vertices);
    void DrawMesh(const UiMesh& mesh);
    void EndDraw(const SavedState& saved);
    std::unique_ptr<Gpu> gpu_;
    std::unique_ptr<Font> regular_;
    std::unique_ptr<Font> bold_;
    bool fontsTried_ = false;
    bool gpuFailed_ = false;
};

}  // namespace rp
