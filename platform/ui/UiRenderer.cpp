/*
 * Draws the active canvases with one shader program and one vertex buffer. Each canvas becomes a
 * UiMesh on the CPU, is uploaded whole and drawn in order without a depth test. GL objects are
 * made once, in the constructor or in the first Render that has both a context and a canvas; a
 * failed shader link turns drawing off for good. Drawing happens between BeginDraw, which needs
 * gpu_ to exist, and EndDraw.
 */
#include "platform/ui/UiRenderer.h"

#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/app/Debug.h"
#include "platform/app/Screen.h"
#include "platform/render/DriverAllocations.h"
#include "platform/render/GlProgram.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiMesh.h"

namespace rp {

namespace {

// Maps pixels from the bottom-left corner to clip space: on a screen 1920 wide, x 480 becomes 480
// / 1920 * 2 - 1 = -0.5. Half size and shape are flat because a triangle's vertices share them,
// and the kind must arrive without interpolation.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec2 aHalf;
layout(location = 4) in vec3 aShape;
layout(location = 5) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec3 vShape;
out vec4 vColor;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vHalf = aHalf;
    vShape = aShape;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The distance functions match ShapeDistance on the CPU, which the hit tests use.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec3 vShape;
in vec4 vColor;
uniform sampler2D uRegular;
uniform sampler2D uBold;
uniform sampler2D uImage;
out vec4 fragColor;
float roundedBox(vec2 p, vec2 h, float r) {
    r = clamp(r, 0.0, min(h.x, h.y));
    vec2 q = abs(p) - h + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float ellipse(vec2 p, vec2 h) {
    h = max(h, vec2(1e-4));
    return (length(p / h) - 1.0) * min(h.x, h.y);
}
void main() {
    int kind = int(vShape.z + 0.5);
    if (kind == 6) {
        fragColor = texture(uImage, vUv) * vColor;
        return;
    }
    float cover = 1.0;
    if (kind == 4) {
        cover = texture(uRegular, vUv).r;
    } else if (kind == 5) {
        cover = texture(uBold, vUv).r;
    } else if (kind != 0) {
        float d;
        if (kind == 1) d = roundedBox(vLocal, vHalf, vShape.x);
        else if (kind == 2) d = ellipse(vLocal, vHalf);
        else { float t = max(vShape.y, 0.0) * 0.5; d = abs(ellipse(vLocal, vHalf) + t) - t; }
        float aa = max(fwidth(d), 1e-3);
        cover = clamp(0.5 - d / aa, 0.0, 1.0);
    }
    fragColor = vec4(vColor.rgb, vColor.a * cover);
}
)";

GLuint UploadAtlas(const Font& font) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // The atlas has one byte a pixel and rows without padding; GL's default alignment of 4 would
    // skew an atlas whose width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasSize(), font.atlasSize(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.atlas().data());
    // The default minifying filter reads mipmaps, and none are made here, so without this line the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

}  // namespace

/// GL objects, made as the service starts if a window is open, else on the first frame with a
/// context, and freed with the service.
struct UiRenderer::Gpu {
    GLuint program = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint regularTex = 0;
    GLuint boldTex = 0;
    GLint screenLoc = -1;
    // Kept between canvases and frames, as Clear leaves the vectors' memory in place for the next
    // build.
    UiMesh mesh;

    ~Gpu() {
        // The context may already be gone when the engine shuts down after the window.
        if (!SDL_GL_GetCurrentContext()) return;
        // GL ignores the name 0, so this also works for a Gpu dropped before it was filled, as
        // when the shader fails to link.
        glDeleteTextures(1, &regularTex);
        glDeleteTextures(1, &boldTex);
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program);
    }
};

UiRenderer::UiRenderer() {
    // With the window already open, the program, the font atlases and the driver's code for a
    // first draw (some drivers, Mesa's software one among them, make it only then) are all made
    // while the game starts, not in the first frame that shows a canvas, a stall in its fade-in.
    if (!HasContext() || !MakeGpu()) return;
    SavedState saved = BeginDraw();
    DriverAllocations driver;
    DrawVertices(std::vector<UiVertex>(3));  // transparent, so it leaves no mark
    EndDraw(saved);
}
// Defined here, where Gpu and Font are complete, since unique_ptr needs the full type to delete.
UiRenderer::~UiRenderer() = default;

void UiRenderer::LoadFonts() {
    if (fontsTried_) return;
    // Set before loading, so missing files are tried and logged once, not at each call.
    fontsTried_ = true;
    std::string error;
    regular_ = Font::Load(Font::kRegularPath, error);
    if (!regular_) Debug::LogError("UI text cannot be drawn: {}", error);
    bold_ = Font::Load(Font::kBoldPath, error);
    if (!bold_ && regular_) Debug::LogWarning("bold UI text falls back to regular: {}", error);
}

const Font* UiRenderer::regularFont() {
    LoadFonts();
    return regular_.get();
}

const Font* UiRenderer::boldFont() {
    LoadFonts();
    return bold_ ? bold_.get() : regular_.get();
}

void UiRenderer::BuildCanvasMesh(const Canvas& canvas, UiMesh& mesh) {
    mesh.Clear();
    mesh.regular = regularFont();
    mesh.bold = boldFont();
    mesh.pixelsPerUnit = canvas.scaleFactor();
    for (const Graphic* g : canvas.GraphicsInDrawOrder()) g->BuildMesh(mesh);
}

bool UiRenderer::HasContext() { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GL_GetCurrentContext(); }

bool UiRenderer::MakeGpu() {
    auto gpu = std::make_unique<Gpu>();
    std::string error;
    gpu->program = LinkGlProgram(kVertexShader, kFragmentShader, error);
    if (!gpu->program) {
        Debug::LogError("the UI is not drawn: {}", error);
        gpuFailed_ = true;
        return false;
    }
    gpu->screenLoc = glGetUniformLocation(gpu->program, "uScreen");
    // glUniform writes to the program in use, hence this call first. The program keeps its sampler
    // units, so setting them once is enough; 0, 1 and 2 match the units bound in BeginDraw and
    // DrawMesh.
    glUseProgram(gpu->program);
    glUniform1i(glGetUniformLocation(gpu->program, "uRegular"), 0);
    glUniform1i(glGetUniformLocation(gpu->program, "uBold"), 1);
    glUniform1i(glGetUniformLocation(gpu->program, "uImage"), 2);

    glGenVertexArrays(1, &gpu->vao);
    glGenBuffers(1, &gpu->vbo);
    glBindVertexArray(gpu->vao);
    // The vertex array records the buffer bound when glVertexAttribPointer runs, so this binding
    // has to come before the attributes.
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    auto attrib = [](GLuint index, GLint count, GLenum type, GLboolean norm, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, type, norm, sizeof(UiVertex), reinterpret_cast<const void*>(offset));
    };
    // Each attribute reads neighbouring fields of UiVertex, so their order matters: attribute 4
    // takes radius, thickness and kind as aShape's x, y and z.
    attrib(0, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, x));
    attrib(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, u));
    attrib(2, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, lx));
    attrib(3, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, hx));
    attrib(4, 3, GL_FLOAT, GL_FALSE, offsetof(UiVertex, radius));
    attrib(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, rgba));
    glBindVertexArray(0);

    if (const Font* f = regularFont()) gpu->regularTex = UploadAtlas(*f);
    // A missing bold face uploads the regular atlas a second time, so each texture name is deleted
    // once.
    if (const Font* f = boldFont()) gpu->boldTex = UploadAtlas(*f);
    // Handed over last, so a non-null gpu_ is a complete one.
    gpu_ = std::move(gpu);
    return true;
}

void UiRenderer::Render() {
    if (gpuFailed_ || !HasContext()) return;
    std::vector<Canvas*> canvases = Canvas::ActiveInDrawOrder();
    if (canvases.empty()) return;
    // A renderer made before the window had a context draws its first canvas here, and the
    // driver makes its draw code then (the loading screen has no 3D camera to do it first).
    const bool firstDraw = !gpu_;
    if (firstDraw && !MakeGpu()) return;
    std::optional<DriverAllocations> driver;
    if (firstDraw) driver.emplace();

    SavedState saved = BeginDraw();
    for (const Canvas* canvas : canvases) {
        BuildCanvasMesh(*canvas, gpu_->mesh);
        DrawMesh(gpu_->mesh);
    }
    EndDraw(saved);
}

UiRenderer::SavedState UiRenderer::BeginDraw() {
    SavedState saved{glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, glIsEnabled(GL_CULL_FACE) == GL_TRUE,
                     glIsEnabled(GL_BLEND) == GL_TRUE};
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that the UI does not thin the frame's alpha: half-transparent
    // over opaque gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, Screen::width(), Screen::height());
    glUseProgram(gpu_->program);
    glUniform2f(gpu_->screenLoc, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu_->regularTex);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, gpu_->boldTex);
    glBindVertexArray(gpu_->vao);
    // The vertex array does not restore this binding, and glBufferData writes to whatever is bound
    // here.
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->vbo);
    return saved;
}

void UiRenderer::DrawVertices(const std::vector<UiVertex>& v) {
    if (v.empty()) return;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex)), v.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
}

void UiRenderer::DrawMesh(const UiMesh& mesh) {
    const std::vector<UiVertex>& v = mesh.vertices;
    if (v.empty()) return;
    // This replaces the buffer's store; draws already issued keep the old data, so canvases can
    // share one buffer.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex)), v.data(), GL_STREAM_DRAW);
    // One upload; the draw breaks only around the textured quads, each with its picture bound.
    auto draw = [](std::size_t from, std::size_t to) {
        if (to > from) glDrawArrays(GL_TRIANGLES, static_cast<GLint>(from), static_cast<GLsizei>(to - from));
    };
    // With 30 vertices and a textured quad at 12, the draws cover 0 to 12, 12 to 18 and 18 to 30.
    // Quads must be listed in rising order, as AddTexture leaves them; between two adjacent ones
    // the empty range is skipped.
    std::size_t drawn = 0;
    for (const UiMesh::TexturedQuad& quad : mesh.texturedQuads) {
        draw(drawn, quad.firstVertex);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, quad.texture);
        draw(quad.firstVertex, quad.firstVertex + 6);
        drawn = quad.firstVertex + 6;
    }
    draw(drawn, v.size());
    if (!mesh.texturedQuads.empty()) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

void UiRenderer::EndDraw(const SavedState& saved) {
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    // BeginDraw turned depth and cull off and blend on, so each needs undoing in one direction
    // only. The viewport, program and blend function stay as the UI set them.
    if (saved.depth) glEnable(GL_DEPTH_TEST);
    if (saved.cull) glEnable(GL_CULL_FACE);
    if (!saved.blend) glDisable(GL_BLEND);
}

}  // namespace rp
