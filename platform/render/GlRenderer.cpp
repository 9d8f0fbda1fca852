/*
 * Draws instanced meshes, a sky, a sun shadow map and debug lines with OpenGL, into the window or
 * into render textures. Mesh and target copies on the GPU are made on first use, kept by id, and
 * dropped by ReleaseUnusedMeshes once their source is gone. BeginFrame records the window size
 * that the other passes restore when they finish. The shadow map must be drawn before the views
 * that use it, and outside a BeginTarget and EndTarget pair, because it ends by binding the window
 * again. Everything here, destruction included, needs the GL context to be current.
 */
#include "platform/render/GlRenderer.h"

#include <cstddef>

#include <epoxy/gl.h>

#include "platform/render/DriverAllocations.h"
#include "platform/render/GlProgram.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ShaderSources.h"

namespace rp {

namespace {

// The setters write to the program in use, so glUseProgram must come first. A name the program
// lacks gives location -1, which GL ignores without an error.
void SetVec3(GLuint program, const char* name, const Vector3& v) {
    glUniform3f(glGetUniformLocation(program, name), v.x, v.y, v.z);
}
// Alpha is not sent, and `scale` multiplies the three channels without clamping, so results above
// 1 reach the shader.
void SetColor(GLuint program, const char* name, const Color& c, float scale = 1.0f) {
    glUniform3f(glGetUniformLocation(program, name), c.r * scale, c.g * scale, c.b * scale);
}
void SetMatrix(GLuint program, const char* name, const Matrix4x4& m) {
    // GL_FALSE means no transpose: GL takes the array as it lies, column after column.
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, m.m.data());
}

// Attributes 0 to 2 are the mesh's own position, normal and colour; the nine instance attributes
// take 3 to 11. The vertex shaders' locations have to agree with these.
constexpr GLuint kInstanceFirstAttribute = 3;

}  // namespace

// The GPU copy of one mesh. It holds the source weakly, so being cached here does not keep a mesh
// alive, and an expired source is the sign that the copy can go.
struct GlRenderer::GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    int triangles = 0;
    ~GpuMesh() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vertices);
        glDeleteBuffers(1, &indices);
    }
};

// The GPU side of one render texture: a framebuffer with a colour texture to sample later and a
// depth buffer used only while drawing. The source is held weakly, as for meshes.
struct GlRenderer::GpuTarget {
    std::weak_ptr<RenderTexture> source;
    GLuint fbo = 0;
    GLuint color = 0;
    GLuint depth = 0;
    ~GpuTarget() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &color);
        glDeleteRenderbuffers(1, &depth);
        // A texture still held somewhere must not show a GL name that is gone.
        if (auto texture = source.lock()) texture->native_ = 0;
    }
};

// Ids left at 0 are ignored by glDeleteProgram, so a set that was only partly linked can be
// destroyed as well.
struct GlRenderer::Programs {
    GLuint lit = 0;
    GLuint depth = 0;
    GLuint sky = 0;
    GLuint line = 0;
    ~Programs() {
        glDeleteProgram(line);
        glDeleteProgram(lit);
        glDeleteProgram(depth);
        glDeleteProgram(sky);
    }
};

GlRenderer::GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    DriverAllocations driver;
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    r->programs_ = std::make_unique<Programs>();
    Programs& p = *r->programs_;
    p.lit = LinkGlProgram(shaders::kLitVertex, shaders::kLitFragment, error);
    // Each program is linked only if the one before it succeeded. A non-zero `line` therefore
    // proves all four are there, and `error` holds the first failure.
    if (p.lit) p.depth = LinkGlProgram(shaders::kDepthVertex, shaders::kDepthFragment, error);
    if (p.depth) p.sky = LinkGlProgram(shaders::kSkyVertex, shaders::kSkyFragment, error);
    if (p.sky) p.line = LinkGlProgram(shaders::kLineVertex, shaders::kLineFragment, error);
    // Dropping `r` here runs the destructor with buffer and texture names still unset, which GL's
    // delete calls accept as 0.
    if (!p.line) return nullptr;
    glGenBuffers(1, &r->instanceBuffer_);
    glGenVertexArrays(1, &r->skyVao_);
    glGenVertexArrays(1, &r->lineVao_);
    glGenBuffers(1, &r->lineBuffer_);
    glBindVertexArray(r->lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, r->lineBuffer_);
    glEnableVertexAttribArray(0);
    // Seven floats a vertex, 28 bytes: position at byte 0, colour at byte 12. The vertex array
    // remembers the buffer bound at this call, so DrawLines can refill that buffer without
    // describing the layout again.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    glFrontFace(GL_CW);  // our left-handed meshes wind clockwise seen from the front
    // Comes last because it draws with all the programs, buffers and the winding set above.
    r->WarmUp();
    return r;
}

void GlRenderer::WarmUp() {
    // Drivers may turn a linked program into machine code only when it first draws, for the state
    // it draws with (Mesa's software rasteriser does, for tens of milliseconds): left to the first
    // scene frame, that is a stall in the fade-in. So every pass draws a quad once now, with the
    // targets and states the frames use, lit with and without the shadow map, and the picture is
    // cleared again. The shadow map is made at the size scenes use unless they choose another:
    // its first clear touches every one of its pages, a cost of its own (a shadow pass four times
    // its usual length) that also belongs before the first frame.
    RenderBatches batches;
    batches.Add(PrimitiveMesh(PrimitiveType::Quad), Matrix4x4::identity(), Color::white(), Color::black());
    const std::vector<DebugLine> lines{{{-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, Color::white()}};
    const RenderEnvironment environment;
    // With an identity matrix, world coordinates are clip coordinates, so the line at z = 0.5 from
    // x = -0.5 to 0.5 falls inside the view. The one-pixel rect keeps the drawing small.
    const ViewPass view{Matrix4x4::identity(), {0.0f, 0.0f, -1.0f}, Rect(0.0f, 0.0f, 1.0f, 1.0f)};
    SunLighting sun;
    sun.present = true;
    RenderStats stats;
    BeginFrame(1, 1);
    // No shadow texture exists yet, so this pass is lit without shadows; the one after
    // DrawShadowMap is lit with them.
    DrawView(view, sun, environment, batches.batches(), lines, stats);
    sun.shadows = true;
    DrawShadowMap(sun, batches.batches(), environment.shadowMapSize, stats);
    DrawView(view, sun, environment, batches.batches(), lines, stats);
    BeginFrame(1, 1);
    // Waits until the driver has carried out all of this, so the cost falls here and not in the
    // first real frame.
    glFinish();
}

// The programs are deleted by their own member after this body has run, so the context has to stay
// current until the whole object is gone.
GlRenderer::~GlRenderer() {
    DriverAllocations driver;
    meshes_.clear();
    targets_.clear();
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteBuffers(1, &lineBuffer_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTexture_);
}

// Returns the GPU copy of a mesh, making it the first time its id is seen. Later calls return the
// cached copy without looking at the mesh's data again. The mesh needs a normal for each position;
// colours may be empty, which means white, or must also match the positions.
GlRenderer::GpuMesh& GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    auto& slot = meshes_[mesh->id()];
    if (slot) return *slot;
    slot = std::make_unique<GpuMesh>();
    GpuMesh& g = *slot;
    g.source = mesh;
    // Interleaved position, normal, colour.
    const auto& pos = mesh->positions();
    const auto& nrm = mesh->normals();
    const auto& col = mesh->colors();
    std::vector<float> data;
    data.reserve(pos.size() * 10);
    for (std::size_t i = 0; i < pos.size(); ++i) {
        Color c = col.empty() ? Color::white() : col[i];
        data.insert(data.end(), {pos[i].x, pos[i].y, pos[i].z, nrm[i].x, nrm[i].y, nrm[i].z, c.r, c.g, c.b, c.a});
    }
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // 40 bytes a vertex: position at byte 0, normal at 12, colour at 24.
    constexpr GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glGenBuffers(1, &g.indices);
    // The index buffer binding is stored in the vertex array, so it has to be bound while `g.vao`
    // is, and the vertex array released before any other index buffer is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
    // The per-instance attributes read the shared instance buffer, refilled before each draw.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    constexpr GLsizei istride = sizeof(InstanceData);
    // Four columns of the world matrix, three of the normal matrix, then colour and emission.
    for (GLuint k = 0; k < 9; ++k) {
        GLuint loc = kInstanceFirstAttribute + k;
        // Each attribute is four floats. For k = 5, the second normal column, the location is 8
        // and the offset is 16 bytes into `normal`.
        std::size_t offset = k < 4   ? offsetof(InstanceData, model) + k * 4 * sizeof(float)
                             : k < 7 ? offsetof(InstanceData, normal) + (k - 4) * 4 * sizeof(float)
                                     : (k == 7 ? offsetof(InstanceData, color) : offsetof(InstanceData, emission));
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(offset));
        // Advances once per instance instead of once per vertex.
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh->indices().size());
    g.triangles = mesh->triangleCount();
    return g;
}

// Frees the GPU copies whose mesh or render texture no longer exists. Until it is called they stay
// in the maps, holding GPU memory.
void GlRenderer::ReleaseUnusedMeshes() {
    DriverAllocations driver;
    std::erase_if(meshes_, [](const auto& entry) { return entry.second->source.expired(); });
    std::erase_if(targets_, [](const auto& entry) { return entry.second->source.expired(); });
}

// Makes a render texture the place the following views draw into, creating its GL objects on first
// use, and clears it to transparent black. EndTarget has to follow before drawing to the window
// again.
void GlRenderer::BeginTarget(const std::shared_ptr<RenderTexture>& target) {
    DriverAllocations driver;
    auto& slot = targets_[target->id()];
    if (!slot) {
        slot = std::make_unique<GpuTarget>();
        slot->source = target;
        glGenTextures(1, &slot->color);
        glBindTexture(GL_TEXTURE_2D, slot->color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target->width(), target->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &slot->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, slot->depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target->width(), target->height());
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &slot->fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, slot->fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, slot->color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, slot->depth);
        // Publishes the GL texture name on the render texture; it goes back to 0 when this slot is
        // destroyed first.
        target->native_ = slot->color;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, slot->fbo);
    glViewport(0, 0, target->width(), target->height());
    // glClear obeys both the scissor box and the depth mask, so either one left over from earlier
    // drawing would leave part of the target uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Uses the size from the latest BeginFrame, so that must have been called for the viewport to fit
// the window.
void GlRenderer::EndTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
}

void GlRenderer::BeginFrame(int width, int height) {
    DriverAllocations driver;
    width_ = width;
    height_ = height;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws each batch with one instanced call. The caller has already chosen the program, its
// uniforms and the depth and culling state, which lets the shadow pass and the lit pass share this
// code. Batches with no instances or an empty mesh are skipped and not counted.
void GlRenderer::DrawBatches(const std::vector<RenderBatch>& batches, RenderStats& stats) {
    for (const RenderBatch& b : batches) {
        if (b.instances.empty() || b.mesh->empty()) continue;
        GpuMesh& g = Upload(b.mesh);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // glBufferData gives the buffer fresh storage, so the previous batch's draw can still read
        // its own data.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.instances.size() * sizeof(InstanceData)),
                     b.instances.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        ++stats.drawCalls;
        // Counts what is submitted: 50 instances of a 12-triangle mesh add one draw call and 600
        // triangles.
        stats.triangles += g.triangles * static_cast<int>(b.instances.size());
    }
    glBindVertexArray(0);
}

// Draws the casters' depth as seen from the sun into a square texture that DrawView samples
// afterwards. It finishes with the window bound, so calling it after BeginTarget would send the
// target's views to the window.
void GlRenderer::DrawShadowMap(const SunLighting& sun, const std::vector<RenderBatch>& casters, int size,
                               RenderStats& stats) {
    DriverAllocations driver;
    // Storage is allocated again only when the size changes; the texture and framebuffer names are
    // kept and reused.
    if (size != shadowSize_) {
        if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling then returns the result of comparing a reference depth with the stored one, 1
        // where the reference is not farther away, instead of the depth itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
        // The framebuffer has no colour attachment; without these two calls desktop GL may treat
        // it as incomplete and draw nothing.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        shadowSize_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, size, size);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces cast, so open shapes (planes, quads) still throw shadows; the offset keeps lit
    // faces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light by 1.5 times the face's depth slope plus three of
    // the smallest depth steps, so steep faces get more.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(programs_->depth);
    SetMatrix(programs_->depth, "uViewProjection", sun.lightViewProjection);
    DrawBatches(casters, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
}

// Draws one camera's picture into its pixel rect of the bound framebuffer: background, then
// meshes, then debug lines. State is set at the start of each step, because the steps need
// different depth and culling settings.
void GlRenderer::DrawView(const ViewPass& view, const SunLighting& sun, const RenderEnvironment& env,
                          const std::vector<RenderBatch>& batches, const std::vector<DebugLine>& lines,
                          RenderStats& stats) {
    DriverAllocations driver;
    GLint x = static_cast<GLint>(view.pixelRect.x);
    GLint y = static_cast<GLint>(view.pixelRect.y);
    GLsizei w = static_cast<GLsizei>(view.pixelRect.width);
    GLsizei h = static_cast<GLsizei>(view.pixelRect.height);
    // Leaves before any GL state is touched, so there is nothing to restore. A rect under one
    // pixel wide is cut to 0 and ends here too.
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // The viewport does not limit glClear, but the scissor box does. Without it, clearing for a
    // small camera would wipe the pictures already drawn around it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    if (view.sky) {
        // The sky covers every pixel of the rect, so clearing colour would be wasted. The depth
        // clear relies on depth writes being on, as BeginFrame, BeginTarget and the mesh step
        // below leave them.
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Without a sun the shaders still get a unit direction, and the black colour removes its
    // light.
    Vector3 sunDir = sun.present ? sun.direction : Vector3{0, -1, 0};
    Color sunColor = sun.present ? sun.color : Color::black();

    if (view.sky) {
        // The sky fills the view first, without touching depth.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        GLuint sky = programs_->sky;
        glUseProgram(sky);
        SetMatrix(sky, "uInverseViewProjection", view.viewProjection.inverse());
        SetVec3(sky, "uEye", view.eye);
        SetColor(sky, "uZenith", env.skyZenith);
        SetColor(sky, "uHorizon", env.skyHorizon);
        SetColor(sky, "uGround", env.groundAmbient);
        SetVec3(sky, "uSunDirection", sunDir);
        SetColor(sky, "uSunColor", sunColor);
        // This vertex array has no attributes set up, yet a core profile needs one bound to draw.
        // The sky's vertex shader has to place the three corners without vertex data.
        glBindVertexArray(skyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        ++stats.triangles;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The sky step turned depth writes off; without this the meshes would not hide one another
    // properly.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    GLuint lit = programs_->lit;
    glUseProgram(lit);
    SetMatrix(lit, "uViewProjection", view.viewProjection);
    SetMatrix(lit, "uLightViewProjection", sun.lightViewProjection);
    SetVec3(lit, "uSunDirection", sunDir);
    SetColor(lit, "uSunColor", sunColor);
    // Light from above is the colour halfway between horizon and zenith: a channel of 0.8 and 0.2
    // gives 0.5, and an intensity of 0.6 makes it 0.3.
    SetColor(lit, "uSkyAmbient", Color::Lerp(env.skyHorizon, env.skyZenith, 0.5f), env.ambientIntensity);
    SetColor(lit, "uGroundAmbient", env.groundAmbient, env.ambientIntensity);
    SetVec3(lit, "uEye", view.eye);
    SetColor(lit, "uFogColor", env.skyHorizon);
    // Fog has no switch of its own in the shader's inputs; a range of 0 to 0 is what it receives
    // when fog is off.
    glUniform2f(glGetUniformLocation(lit, "uFogRange"), env.fog ? env.fogStart : 0.0f, env.fog ? env.fogEnd : 0.0f);
    // A sun may ask for shadows before any map has been drawn, so the texture is checked as well.
    bool shadows = sun.present && sun.shadows && shadowTexture_ != 0;
    glUniform1i(glGetUniformLocation(lit, "uShadows"), shadows ? 1 : 0);
    // The width of one shadow map pixel in texture coordinates: a size of 2048 gives about
    // 0.00049.
    glUniform1f(glGetUniformLocation(lit, "uShadowTexel"),
                shadowSize_ > 0 ? 1.0f / static_cast<float>(shadowSize_) : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : 0);
    glUniform1i(glGetUniformLocation(lit, "uShadowMap"), 0);
    DrawBatches(batches, stats);
    glDisable(GL_CULL_FACE);
    // Comes after the meshes with the depth test still on, so the lines are tested against the
    // depth the meshes left.
    DrawLines(view.viewProjection, lines, stats);

    // Leave the state the user interface expects to draw over us: full screen, no depth test.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glUseProgram(0);
}

// Packs the segments into one buffer and draws them in a single call. Each line is two vertices of
// seven floats, so 3 lines make 42 floats and 6 vertices. It adds a draw call to the stats but no
// triangles.
void GlRenderer::DrawLines(const Matrix4x4& viewProjection, const std::vector<DebugLine>& lines, RenderStats& stats) {
    if (lines.empty()) return;
    std::vector<float> data;
    data.reserve(lines.size() * 14);
    for (const DebugLine& l : lines) {
        // The overlay is not lit, so its colours go to the screen as they are, like the UI's.
        for (const Vector3& p : {l.from, l.to})
            data.insert(data.end(), {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
    }
    glUseProgram(programs_->line);
    SetMatrix(programs_->line, "uViewProjection", viewProjection);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() * 2));
    glBindVertexArray(0);
    ++stats.drawCalls;
}

// Copies the window's picture into an image whose first row is the top one. It reads the back
// buffer, whose contents are undefined after a buffer swap, so it has to run before the swap.
RgbaImage GlRenderer::ReadPixels(int width, int height) const {
    DriverAllocations driver;
    RgbaImage img;
    img.width = width;
    img.height = height;
    img.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> bottomUp(img.rgba.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int r = 0; r < height; ++r) {
        // GL returns the bottom row first: with a height of 3, image row 0 is taken from row 2 of
        // the buffer.
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - r) * row), row,
                    img.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(r) * row));
    }
    // The window's alpha is whatever the driver left; a screenshot is opaque.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

}  // namespace rp
