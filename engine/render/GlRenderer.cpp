/*
 * Draws whole frames with OpenGL: drawUi queues interface lists, and renderFrame turns them and
 * the scene's cameras into passes, then orders interface, scene and sky so that hidden pixels are
 * mostly not shaded. Interface and scene share one depth buffer, split at kUiDepth. Meshes and
 * textures are copied to the GPU on first use, keyed by id, until meshGone or textureGone drops
 * them. The drawing methods share GL state, the programs and the quad index buffer, so their order
 * and the state they restore matter. The calls need the GL context to be current.
 */
#include "engine/render/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace eng::render {
namespace {

// The light is worked out per vertex: the materials are flat pastel colours on smooth low-poly shapes, where
// per-pixel lighting looks the same and costs a software rasteriser most of a pixel's shading. Built
// twice: with TEXTURED for textured materials, and without for plain ones, which then read no texture
// and carry no texture coordinates (llvmpipe runs both sides of a branch on a uniform, so a switch would
// not save the fetch).
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uOffset;
uniform vec2 uTiling;
uniform vec4 uColor;
uniform bool uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
  gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
  vColor = uColor;
  if (uLit) {
    float facing = max(dot(normalize(aNormalMatrix * aNormal), -uLightDirection), 0.0);
    vColor.rgb *= uAmbient + uLightColor * facing;
  }
#ifdef TEXTURED
  vUv = aUv * uTiling + uOffset;
#endif
}
)";

// Has no #version line of its own, nor has the vertex source: MeshProgram::build puts it in front,
// together with the define. Lighting is already in vColor.
constexpr const char* kMeshFragment = R"(
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  fragColor = vColor * texture(uTexture, vUv);
#else
  fragColor = vColor;
#endif
}
)";

// Positions arrive in world space, so there is no model matrix, only the camera's.
constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

// Also linked with the interface's vertex shader, so vUv and vColor must keep the same names and
// types in both vertex sources.
constexpr const char* kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// The UI's vertices, in screen pixels. Each quad gets a depth of its own from its place in the frame's
// lists, nearer for those drawn later, so that opaque quads drawn first hide what lies under them. The
// sky uses the same program for one quad over the camera's view in clip space, its gradient in the
// vertex colours.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform float uDepthBase;
uniform float uDepthStep;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uViewProjection * vec4(aPosition, 0.0, 1.0);
  gl_Position.z = uDepthBase - float(gl_VertexID / 4) * uDepthStep;
  vUv = aUv;
  vColor = aColor;
}
)";

// Plain UI runs read no texture: on a software rasteriser the fetch is most of a pixel's cost.
constexpr const char* kUiPlainFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Returns the shader even when it does not compile; linking then fails and Program::build reports
// that to its caller.
unsigned compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    log::error(std::string("shader does not compile: ") + info);
  }
  return shader;
}

struct Program {
  GLuint id = 0;
  bool build(const char* vertex, const char* fragment) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex), fs = compile(GL_FRAGMENT_SHADER, fragment);
    id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // Only marks the shaders: GL frees them once the program they are attached to is gone.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char info[1024] = {};
      glGetProgramInfoLog(id, sizeof info, nullptr, info);
      log::error(std::string("shaders do not link: ") + info);
    }
    return ok != 0;
  }
  // Gives -1 for a uniform the linked program does not use, and GL ignores values set at -1. The
  // plain mesh program relies on this, having no uTexture, uTiling or uOffset.
  GLint at(const char* name) const { return glGetUniformLocation(id, name); }
};

// The interface's depths take [0, kUiDepth) of the depth buffer and the scene's [kUiDepth, 1]: every
// interface pixel is nearer than any of the scene's.
constexpr double kUiDepth = 1.0 / 64.0;

void setColor(GLint location, Color c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

void setScissor(const ui::RectF& clip) {
  // The pixels whose centres lie inside the clip rectangle.
  const auto x0 = static_cast<GLint>(std::lround(clip.x)), y0 = static_cast<GLint>(std::lround(clip.y));
  // Both edges are rounded and then subtracted, so neighbouring clips meet without a gap: 10.4 to
  // 20.6 becomes x 10, width 11. A negative width would be a GL error, hence the 0.
  glScissor(x0, y0, std::max(static_cast<GLint>(std::lround(clip.xMax())) - x0, 0),
            std::max(static_cast<GLint>(std::lround(clip.yMax())) - y0, 0));
}
void setRgb(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }

} // namespace

// Carries no version, unlike a texture's copy: geometry that changes under the same id is sent
// again only after meshGone has dropped this entry.
struct GlRenderer::GpuMesh {
  GLuint array = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
};

struct GlRenderer::GpuTexture {
  GLuint id = 0;
  std::uint64_t version = 0;
  int width = 0, height = 0;  // a texture whose size changed is made again
};

// The mesh program's uniforms; the frame-wide ones (the camera's and the light's) are set once a pass.
struct MeshProgram {
  Program program;
  GLint viewProjection, offset, tiling, color, lit, lightDirection, lightColor, ambient, texture;
  // Compared with Programs::pass, which drawPass raises before it draws; the first pass is
  // therefore 1 and the starting 0 never counts as prepared.
  std::uint64_t preparedForPass = 0;

  bool build(const char* defines) {
    // GLSL wants #version before anything else, so the define follows it and the shared source
    // comes last.
    const std::string head = std::string("#version 330 core\n") + defines;
    if (!program.build((head + kMeshVertex).c_str(), (head + kMeshFragment).c_str())) return false;
    viewProjection = program.at("uViewProjection");
    offset = program.at("uOffset");
    tiling = program.at("uTiling");
    color = program.at("uColor");
    lit = program.at("uLit");
    lightDirection = program.at("uLightDirection");
    lightColor = program.at("uLightColor");
    ambient = program.at("uAmbient");
    texture = program.at("uTexture");
    return true;
  }
};

struct GlRenderer::Programs {
  MeshProgram meshTextured, meshPlain;
  Program quad, uiPlain, uiTextured;
  GLint quadViewProjection, quadTexture;
  GLint uiPlainViewProjection, uiPlainDepthBase, uiPlainDepthStep;
  GLint uiTexturedViewProjection, uiTexturedDepthBase, uiTexturedDepthStep, uiTexture;
  std::uint64_t pass = 0;                   // counts the camera passes drawn
  // Any method that binds another program must null this; otherwise drawMeshBatch skips
  // glUseProgram and sets its uniforms on the wrong program.
  const MeshProgram* meshInUse = nullptr;   // the mesh program bound last, while no other program is
};

// Null when the context is too old or a program does not build; init has logged the reason.
std::unique_ptr<GlRenderer> GlRenderer::create() {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  if (!r->init()) return nullptr;
  return r;
}

bool GlRenderer::init() {
  // The version comes as major * 10 + minor: 33 is 3.3.
  if (epoxy_gl_version() < 33) {
    log::error("OpenGL 3.3 is needed; the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
               std::to_string(epoxy_gl_version() % 10));
    return false;
  }
  programs_ = std::make_unique<Programs>();
  Programs& p = *programs_;
  if (!p.meshTextured.build("#define TEXTURED\n") || !p.meshPlain.build("") ||
      !p.quad.build(kQuadVertex, kQuadFragment) || !p.uiPlain.build(kUiVertex, kUiPlainFragment) ||
      !p.uiTextured.build(kUiVertex, kQuadFragment))
    return false;
  p.quadViewProjection = p.quad.at("uViewProjection");
  p.quadTexture = p.quad.at("uTexture");
  p.uiPlainViewProjection = p.uiPlain.at("uViewProjection");
  p.uiPlainDepthBase = p.uiPlain.at("uDepthBase");
  p.uiPlainDepthStep = p.uiPlain.at("uDepthStep");
  p.uiTexturedViewProjection = p.uiTextured.at("uViewProjection");
  p.uiTexturedDepthBase = p.uiTextured.at("uDepthBase");
  p.uiTexturedDepthStep = p.uiTextured.at("uDepthStep");
  p.uiTexture = p.uiTextured.at("uTexture");

  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &quadArray_);
  glGenBuffers(1, &quadBuffer_);
  glGenBuffers(1, &quadIndices_);
  glBindVertexArray(quadArray_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
  const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
  glEnableVertexAttribArray(0);
  // The attribute numbers here and in the lambda below repeat the layout locations of the quad and
  // interface vertex shaders; change them together.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, color)));
  // The UI's and the sky's vertex arrays share the quads' index buffer.
  const auto uiVertexArray = [this](unsigned& array, unsigned& buffer) {
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &buffer);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // The index buffer binding is part of the vertex array, so each array has to bind the shared
    // buffer itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    const auto uiStride = static_cast<GLsizei>(sizeof(ui::UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(ui::UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(ui::UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(ui::UiVertex, color)));
  };
  uiVertexArray(uiArray_, uiBuffer_);
  uiVertexArray(skyArray_, skyBuffer_);
  // Must stay the last of the three: the upload below goes to whichever buffer is bound, and that
  // has to be stretchBuffer_.
  uiVertexArray(stretchArray_, stretchBuffer_);
  const Color white{1.0f, 1.0f, 1.0f, 1.0f};
  const ui::UiVertex window[4] = {{Vec2(-1, -1), Vec2(0, 0), white}, {Vec2(-1, 1), Vec2(0, 1), white},
                                  {Vec2(1, 1), Vec2(1, 1), white}, {Vec2(1, -1), Vec2(1, 0), white}};
  glBufferData(GL_ARRAY_BUFFER, sizeof window, window, GL_STATIC_DRAW);
  // Room for one quad from the start, because the sky and the stretched scene draw one even in a
  // frame without interface quads. The vertex array still bound directs the upload into
  // quadIndices_.
  ensureQuadIndices(1);
  glBindVertexArray(0);
  setGpuCopies(this);
  glFrontFace(GL_CW);  // see Mesh.h: outward faces wind clockwise once the left-handed world is on screen
  glCullFace(GL_BACK);
  // The blend function and the winding are set only here; the passes merely switch blending and
  // culling on and off.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  return true;
}

GlRenderer::~GlRenderer() {
  // Undoes the registration made in init before the copies go, so that no pointer to this renderer
  // stays behind.
  setGpuCopies(nullptr);
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m->array);
    glDeleteBuffers(1, &m->vertices);
    glDeleteBuffers(1, &m->indices);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t->id);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &quadBuffer_);
  glDeleteBuffers(1, &quadIndices_);
  glDeleteVertexArrays(1, &quadArray_);
  glDeleteVertexArrays(1, &skyArray_);
  glDeleteBuffers(1, &skyBuffer_);
  glDeleteBuffers(1, &uiBuffer_);
  glDeleteVertexArrays(1, &uiArray_);
  glDeleteBuffers(1, &stretchBuffer_);
  glDeleteVertexArrays(1, &stretchArray_);
  // These three stay 0 when no frame was drawn at a smaller scale, and GL ignores 0 in its delete
  // calls.
  glDeleteFramebuffers(1, &sceneFramebuffer_);
  glDeleteTextures(1, &sceneColor_);
  glDeleteRenderbuffers(1, &sceneDepth_);
  if (countQuery_ != 0) glDeleteQueries(1, &countQuery_);
  if (programs_)
    for (const Program* p : {&programs_->meshTextured.program, &programs_->meshPlain.program, &programs_->quad,
                             &programs_->uiPlain, &programs_->uiTextured})
      glDeleteProgram(p->id);
}

// A texture that was never drawn has no copy here and is passed over.
void GlRenderer::textureGone(std::uint64_t id) {
  const auto it = textures_.find(id);
  if (it == textures_.end()) return;
  glDeleteTextures(1, &it->second->id);
  textures_.erase(it);
}

void GlRenderer::meshGone(std::uint64_t id) {
  const auto it = meshes_.find(id);
  if (it == meshes_.end()) return;
  glDeleteVertexArrays(1, &it->second->array);
  glDeleteBuffers(1, &it->second->vertices);
  glDeleteBuffers(1, &it->second->indices);
  meshes_.erase(it);
}

// The first call for an id uploads the mesh and records its attribute layout; later calls only
// look it up.
const GlRenderer::GpuMesh& GlRenderer::gpuMesh(const Mesh& mesh) {
  // The lookup inserts an empty slot for a new id, which is filled below.
  auto& slot = meshes_[mesh.id()];
  if (slot) return *slot;
  slot = std::make_unique<GpuMesh>();
  GpuMesh& g = *slot;
  glGenVertexArrays(1, &g.array);
  glGenBuffers(1, &g.vertices);
  glGenBuffers(1, &g.indices);
  glBindVertexArray(g.array);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
               mesh.vertices().data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  // The model and normal matrices come from the shared instance buffer, one pair per instance.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // An attribute remembers the buffer that was bound when its pointer was set. The three above
  // therefore keep reading the mesh's vertices, while those below read the instance buffer, even
  // after drawMeshBatch gives it new storage.
  const auto instanceStride = static_cast<GLsizei>(sizeof(Instance));
  // A mat4 attribute takes four locations, one per column: 3 to 6 here, and the mat3 takes 7 to 9.
  // The divisor of 1 moves them on once per instance instead of once per vertex.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(3 + column);
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, instanceStride,
                          reinterpret_cast<void*>(offsetof(Instance, model) + sizeof(Vec4) * column));
    glVertexAttribDivisor(3 + column, 1);
  }
  for (GLuint column = 0; column < 3; ++column) {
    glEnableVertexAttribArray(7 + column);
    glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, instanceStride,
                          reinterpret_cast<void*>(offsetof(Instance, normal) + sizeof(glm::vec3) * column));
    glVertexAttribDivisor(7 + column, 1);
  }
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(mesh.indices().size());
  return g;
}

// Leaves the texture bound to the active unit, whether or not anything was uploaded. Callers rely
// on that and choose the unit beforehand.
unsigned GlRenderer::gpuTexture(const Texture& texture) {
  auto& slot = textures_[texture.id()];
  if (!slot) {
    slot = std::make_unique<GpuTexture>();
    glGenTextures(1, &slot->id);
  }
  glBindTexture(GL_TEXTURE_2D, slot->id);
  if (slot->version == texture.version()) return slot->id;
  slot->version = texture.version();
  const Image& image = texture.image();
  // True for a new copy, whose size is still 0 by 0, and after a size change such as the glyph
  // texture growing. Storage is then made anew and all rows are sent; otherwise only the changed
  // ones are.
  const bool fresh = slot->width != image.width || slot->height != image.height;
  slot->width = image.width;
  slot->height = image.height;
  Texture::RowSpan rows = texture.takeChangedRows();
  if (fresh) rows = {0, image.height};
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (fresh) {
    // Only reserves storage; the bands below fill it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const GLint wrap = texture.wrap() == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint filter = texture.filter() == Texture::Filter::Linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  }
  // GL's first row is the bottom one; ours is the top. The rows go flipped a band at a time: a flipped copy
  // of a whole atlas would cost its size again at the peak.
  constexpr int kBandRows = 64;
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> band(rowBytes * static_cast<std::size_t>(std::min(rows.count, kBandRows)));
  for (int done = 0; done < rows.count; done += kBandRows) {
    const int count = std::min(kBandRows, rows.count - done);
    const int first = rows.first + done;  // the band's top row in our order
    for (int y = 0; y < count; ++y)
      std::memcpy(&band[static_cast<std::size_t>(count - 1 - y) * rowBytes],
                  &image.rgba[static_cast<std::size_t>(first + y) * rowBytes], rowBytes);
    // With a height of 256 and 100 changed rows from row 10, the first band holds rows 10 to 73
    // and goes to GL row 256 - 10 - 64 = 182; the second holds 36 rows and goes to 146, ending
    // where the first begins.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, image.height - first - count, image.width, count, GL_RGBA,
                    GL_UNSIGNED_BYTE, band.data());
  }
  texture.pixelsCopied();
  return slot->id;
}

// Keeps the address only: the list must stay alive and in place until renderFrame has drawn it.
void GlRenderer::drawUi(const ui::UiDrawList& list) { ui_.push_back(&list); }

void GlRenderer::drawSky(const Material& sky) {
  // After the opaque meshes and interface, at the far plane behind them: only the pixels they left empty
  // are shaded, most of a full factory's view being walls.
  glEnable(GL_DEPTH_TEST);
  // The sky lies at exactly the depth an empty pixel was cleared to, so GL_LESS would reject all
  // of it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  const Programs& p = *programs_;
  programs_->meshInUse = nullptr;
  // A quad of four vertices with attributes: llvmpipe fills a full-view triangle made from gl_VertexID
  // alone several times slower.
  const ui::UiVertex quad[4] = {{Vec2(-1, -1), Vec2(0, 0), sky.bottomColor}, {Vec2(-1, 1), Vec2(0, 1), sky.color},
                                {Vec2(1, 1), Vec2(1, 1), sky.color}, {Vec2(1, -1), Vec2(1, 0), sky.bottomColor}};
  // drawPass has left culling on, so the corners must run clockwise as listed: bottom left, top
  // left, top right, bottom right.
  glBindVertexArray(skyArray_);
  glBindBuffer(GL_ARRAY_BUFFER, skyBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
  const Mat4 clipSpace(1.0f);
  const Program& program = sky.texture ? p.uiTextured : p.uiPlain;
  glUseProgram(program.id);
  glUniformMatrix4fv(sky.texture ? p.uiTexturedViewProjection : p.uiPlainViewProjection, 1, GL_FALSE,
                     glm::value_ptr(clipSpace));
  // Base 1 and step 0 put all four corners on the far plane.
  glUniform1f(sky.texture ? p.uiTexturedDepthBase : p.uiPlainDepthBase, 1.0f);
  glUniform1f(sky.texture ? p.uiTexturedDepthStep : p.uiPlainDepthStep, 0.0f);
  if (sky.texture) {
    glActiveTexture(GL_TEXTURE0);
    gpuTexture(*sky.texture);
    glUniform1i(p.uiTexture, 0);
  }
  counting(nullptr, 2, [] { glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr); });
  glDepthMask(GL_TRUE);
  ++stats_.drawCalls;
}

// Runs the draw as it is, or, in a frame that is being counted, inside a query for the samples
// that pass the depth test. Reading the result makes the CPU wait for the GPU, so such a frame is
// slow. Only meshes and the sky come through here; the sky is entered with a null renderer.
template <class Draw>
void GlRenderer::counting(const MeshRenderer* renderer, std::size_t triangles, Draw draw) {
  if (!counting_) {
    draw();
    return;
  }
  if (countQuery_ == 0) glGenQueries(1, &countQuery_);
  glBeginQuery(GL_SAMPLES_PASSED, countQuery_);
  draw();
  glEndQuery(GL_SAMPLES_PASSED);
  GLuint64 fragments = 0;
  glGetQueryObjectui64v(countQuery_, GL_QUERY_RESULT, &fragments);
  counted_.push_back({renderer, triangles, fragments});
}

// Draws all instances of one mesh and material in one call. Blending, culling and depth state are
// the caller's business, and drawPass sets them.
void GlRenderer::drawMeshBatch(const MeshBatch& batch, const Mat4& viewProjection, const FrameLight& light) {
  Programs& p = *programs_;
  const Material& m = *batch.material;
  MeshProgram& mp = m.texture ? p.meshTextured : p.meshPlain;
  if (p.meshInUse != &mp) {
    glUseProgram(mp.program.id);
    p.meshInUse = &mp;
  }
  // Uniform values belong to a program, so the textured and the plain one each need the camera and
  // light once per pass. Later batches of the pass find them in place.
  if (mp.preparedForPass != p.pass) {
    mp.preparedForPass = p.pass;
    glUniformMatrix4fv(mp.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(mp.lightDirection, 1, glm::value_ptr(light.direction));
    setRgb(mp.lightColor, light.color);
    setRgb(mp.ambient, light.ambient);
    glUniform1i(mp.texture, 0);
  }
  // Only the fraction matters to a repeating texture, and it keeps a long-scrolled offset precise.
  glUniform2f(mp.offset, m.textureOffset.x - std::floor(m.textureOffset.x),
              m.textureOffset.y - std::floor(m.textureOffset.y));
  glUniform2f(mp.tiling, m.textureTiling.x, m.textureTiling.y);
  setColor(mp.color, m.color);
  glUniform1i(mp.lit, m.lit ? 1 : 0);
  if (m.texture) {
    glActiveTexture(GL_TEXTURE0);
    gpuTexture(*m.texture);
  }
  // Fetched before the binds below, because uploading a new mesh changes the bound buffer and
  // leaves no vertex array bound.
  const GpuMesh& g = gpuMesh(*batch.mesh);
  instances_.clear();
  // The inverse transpose keeps normals perpendicular to stretched surfaces: a scale of 2 along x
  // halves a normal's x. The shader restores the length.
  for (const Mat4& model : batch.models)
    instances_.push_back({model, glm::transpose(glm::inverse(glm::mat3(model)))});  // normals under any scale
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBindVertexArray(g.array);
  if (counting_) {
    // One instance at a time, each under its own query.
    for (std::size_t i = 0; i < instances_.size(); ++i) {
      glBufferData(GL_ARRAY_BUFFER, sizeof(Instance), &instances_[i], GL_STREAM_DRAW);
      // A batch may name fewer sources than it has models; the rest are counted under a null
      // renderer.
      counting(i < batch.sources.size() ? batch.sources[i] : nullptr, batch.mesh->triangleCount(),
               [&] { glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, 1); });
    }
  } else {
    const auto bytes = static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance));
    // Replacing the whole storage lets the driver hand out fresh memory while the GPU may still be
    // reading the previous batch's.
    glBufferData(GL_ARRAY_BUFFER, bytes, instances_.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.models.size()));
  }
  // One batch counts as one call, even when counting has split it into instances.
  ++stats_.drawCalls;
  stats_.meshInstances += batch.models.size();
}

// Quad q always uses vertices 4q to 4q + 3, so one index buffer serves all quad drawing. The
// upload goes through the bound vertex array, so one that holds quadIndices_ must be bound first.
// Capacity at least doubles: with room for 100, asking for 120 makes 200. Quad 1 gets 4, 5, 6, 4,
// 6, 7.
void GlRenderer::ensureQuadIndices(std::size_t quads) {
  if (quads <= quadCapacity_) return;
  quadCapacity_ = std::max(quads, quadCapacity_ * 2);
  std::vector<std::uint32_t> indices;
  indices.reserve(quadCapacity_ * 6);
  for (std::uint32_t q = 0; q < quadCapacity_; ++q)
    indices.insert(indices.end(), {4 * q, 4 * q + 1, 4 * q + 2, 4 * q, 4 * q + 2, 4 * q + 3});
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
}

// Draws one batch of world-space quads. The vertex array is bound before ensureQuadIndices, which
// may upload through it.
void GlRenderer::drawQuads(const QuadBatch& batch, const Mat4& viewProjection) {
  const std::size_t quads = batch.quadCount();
  if (quads == 0) return;
  glBindVertexArray(quadArray_);
  ensureQuadIndices(quads);
  glUseProgram(programs_->quad.id);
  programs_->meshInUse = nullptr;
  glUniformMatrix4fv(programs_->quadViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glActiveTexture(GL_TEXTURE0);
  gpuTexture(*batch.texture);
  glUniform1i(programs_->quadTexture, 0);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(QuadVertex)),
               batch.vertices.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  stats_.quads += quads;
}

// Lays the lists end to end in one buffer and returns the total of quads. It also records where
// each list starts and which run is the last opaque one, both of which drawUiRuns reads, so it
// must run first in each frame, even when the vertices need no upload.
std::size_t GlRenderer::uploadUi(const std::vector<const ui::UiDrawList*>& lists) {
  std::size_t quads = 0, runs = 0;
  uiFirstQuads_.clear();
  uiLastOpaqueRun_.reset();
  for (const ui::UiDrawList* list : lists) {
    // Lists of 3 and 5 quads start at quads 0 and 3, so the second begins at vertex 12.
    uiFirstQuads_.push_back(quads);
    quads += list->quadCount();
    for (const ui::UiDraw& run : list->draws) {
      // Runs are numbered straight through all lists, empty ones included; the blended pass in
      // drawUiRuns counts in the same way.
      if (!run.blended) uiLastOpaqueRun_ = runs;
      ++runs;
    }
  }
  glBindVertexArray(uiArray_);
  ensureQuadIndices(quads);
  // One list that has not changed since it was sent is there already.
  if (lists.size() == 1 && lists[0] == uploaded_ && lists[0]->version == uploadedVersion_ && uploadedVersion_ != 0)
    return quads;
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
  // Reserves room for all the lists; each is then written at its own offset.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads * 4 * sizeof(ui::UiVertex)), nullptr, GL_STREAM_DRAW);
  for (std::size_t i = 0; i < lists.size(); ++i)
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(uiFirstQuads_[i] * 4 * sizeof(ui::UiVertex)),
                    static_cast<GLsizeiptr>(lists[i]->vertices.size() * sizeof(ui::UiVertex)), lists[i]->vertices.data());
  // Only a single list can be recognised next time. After several, the null and the version 0
  // force the next upload.
  uploaded_ = lists.size() == 1 ? lists[0] : nullptr;
  uploadedVersion_ = lists.size() == 1 ? lists[0]->version : 0;
  return quads;
}

// Draws either the opaque or the blended runs of the frame; renderFrame calls it for the opaque
// ones first. Both calls need the same total of quads, since it fixes each quad's depth.
void GlRenderer::drawUiRuns(const std::vector<const ui::UiDrawList*>& lists, std::size_t quads, bool opaque) {
  const Programs& p = *programs_;
  programs_->meshInUse = nullptr;
  glViewport(0, 0, static_cast<GLsizei>(drawable_.x), static_cast<GLsizei>(drawable_.y));
  glDepthRange(0.0, kUiDepth);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Blended quads are tested against the opaque ones but leave no depth, since what lies under
  // them still shows through.
  glDepthMask(opaque ? GL_TRUE : GL_FALSE);
  glDisable(GL_CULL_FACE);
  if (opaque) glDisable(GL_BLEND);
  else glEnable(GL_BLEND);
  // Blended runs after the last opaque one (which nothing opaque can cover) skip the depth test:
  // llvmpipe fills untested quads much faster.
  bool tested = true;
  glBindVertexArray(uiArray_);
  // Quad q of the frame lies at 1 - 2 (q + 1) / (quads + 1) in normalised depth: strictly inside the range.
  const Mat4 screen = glm::ortho(0.0f, drawable_.x, 0.0f, drawable_.y, -1.0f, 1.0f);
  // With 3 quads the step is 0.5 and the depths are 0.5, 0 and -0.5, later quads being nearer.
  const float step = 2.0f / static_cast<float>(quads + 1);
  const auto prepare = [&](const Program& program, GLint viewProjection, GLint depthBase, GLint depthStep) {
    glUseProgram(program.id);
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(screen));
    glUniform1f(depthBase, 1.0f - step);
    glUniform1f(depthStep, step);
  };
  prepare(p.uiPlain, p.uiPlainViewProjection, p.uiPlainDepthBase, p.uiPlainDepthStep);
  // Prepared last, so it is the bound program when its sampler is set and when the first run is
  // drawn; the starting value of material below says the same.
  prepare(p.uiTextured, p.uiTexturedViewProjection, p.uiTexturedDepthBase, p.uiTexturedDepthStep);
  glUniform1i(p.uiTexture, 0);
  glActiveTexture(GL_TEXTURE0);
  ui::UiMaterial material = ui::UiMaterial::Textured;
  const auto drawRun = [&](const ui::UiDraw& draw, std::size_t firstQuad, std::size_t runIndex) {
    if (draw.blended == opaque || draw.quadCount == 0) return;
    // With runs 0 to 4 and the last opaque one at 2, blended run 1 is tested while 3 and 4 are
    // not. Run numbers only rise, so the test never has to come back on within this call. Without
    // opaque runs it goes off at the first blended one.
    if (!opaque && tested && !(uiLastOpaqueRun_ && runIndex < *uiLastOpaqueRun_)) {
      tested = false;
      glDisable(GL_DEPTH_TEST);
    }
    if (draw.material == ui::UiMaterial::Textured) {
      // Runs name their texture by id and it is looked up at each draw, because it may have gone
      // since the list was made. An id of 0 means plain white.
      const Texture* texture = draw.texture ? Texture::find(draw.texture) : &whiteTexture();
      if (!texture) return;  // its owner has let it go
      gpuTexture(*texture);
    }
    if (draw.material != material) {
      material = draw.material;
      glUseProgram(material == ui::UiMaterial::Plain ? p.uiPlain.id : p.uiTextured.id);
    }
    if (draw.clipped) {
      glEnable(GL_SCISSOR_TEST);
      setScissor(draw.clip);
    }
    // The last argument is a byte offset into the index buffer. The indices themselves stay
    // frame-wide, so gl_VertexID / 4 in the shader is the quad's place in the whole frame, which
    // its depth depends on.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>((firstQuad + draw.firstQuad) * 6 * sizeof(std::uint32_t)));
    if (draw.clipped) glDisable(GL_SCISSOR_TEST);
    ++stats_.drawCalls;
    stats_.quads += draw.quadCount;
  };
  // Opaque runs front to back, so that each pixel is shaded once; blended ones back to front, over them.
  std::size_t runIndex = 0;
  if (opaque) {
    for (std::size_t l = lists.size(); l-- > 0;)
      for (auto run = lists[l]->draws.rbegin(); run != lists[l]->draws.rend(); ++run) drawRun(*run, uiFirstQuads_[l], 0);
  } else {
    for (std::size_t l = 0; l < lists.size(); ++l)
      for (const ui::UiDraw& run : lists[l]->draws) drawRun(run, uiFirstQuads_[l], runIndex++);
  }
  glDepthRange(0.0, 1.0);
  // glClear obeys the depth mask: left off, a later depth clear would do nothing.
  glDepthMask(GL_TRUE);
}

// Tells whether the opaque interface may be drawn before the scene. The first camera's own clear
// can be left out, as the frame's clear replaces it, but a clear by any later camera would wipe
// the interface's depths. Without cameras there is nothing to wait for.
bool GlRenderer::uiFirst(const std::vector<const CameraPass*>& under) const {
  if (under.empty()) return true;
  if (under.front()->pixelRect != Vec4(0.0f, 0.0f, drawable_.x, drawable_.y)) return false;
  for (std::size_t i = 1; i < under.size(); ++i)
    if (under[i]->camera->clear != Camera::Clear::None) return false;
  return true;
}

// Makes or resizes the texture and depth buffer the scene is drawn into at a smaller scale. A size
// already in place is reused, and after one failure it stays false, so later frames do not try
// again.
bool GlRenderer::ensureSceneTarget(int width, int height) {
  if (sceneTargetFailed_) return false;
  if (sceneFramebuffer_ != 0 && width == sceneWidth_ && height == sceneHeight_) return true;
  if (sceneFramebuffer_ == 0) {
    glGenFramebuffers(1, &sceneFramebuffer_);
    glGenTextures(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
  }
  sceneWidth_ = width;
  sceneHeight_ = height;
  glBindTexture(GL_TEXTURE_2D, sceneColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Linear, because drawSceneTarget stretches this image over the window.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Leaves the window's framebuffer bound; renderFrame binds the target itself when it draws into
  // it.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    log::error("the scene cannot be drawn at a smaller scale here; it draws at the window's size");
    sceneTargetFailed_ = true;
  }
  return complete;
}

void GlRenderer::drawSceneTarget() {
  // At the far plane, depth-tested: the pixels the interface's opaque quads cover are not shaded twice.
  glViewport(0, 0, static_cast<GLsizei>(drawable_.x), static_cast<GLsizei>(drawable_.y));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // The alpha the scene left in its target must not mix it with the window's clear colour.
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  const Programs& p = *programs_;
  programs_->meshInUse = nullptr;
  glUseProgram(p.uiTextured.id);
  const Mat4 clipSpace(1.0f);
  // Identity, since the quad filled in init already has its corners in clip space.
  glUniformMatrix4fv(p.uiTexturedViewProjection, 1, GL_FALSE, glm::value_ptr(clipSpace));
  glUniform1f(p.uiTexturedDepthBase, 1.0f);
  glUniform1f(p.uiTexturedDepthStep, 0.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneColor_);
  glUniform1i(p.uiTexture, 0);
  glBindVertexArray(stretchArray_);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  glDepthMask(GL_TRUE);
  ++stats_.drawCalls;
}

// Draws one camera: clear, opaque meshes, sky, then transparent draws. clearedAlready means the
// frame's clear has stood in for this camera's; scale maps window pixels to those of the target
// being drawn into.
void GlRenderer::drawPass(const CameraPass& pass, const FrameLight& light, bool firstPass, bool clearedAlready,
                          Vec2 scale) {
  ++programs_->pass;
  const Camera& camera = *pass.camera;
  const auto x = static_cast<GLint>(std::lround(pass.pixelRect.x * scale.x));
  const auto y = static_cast<GLint>(std::lround(pass.pixelRect.y * scale.y));
  // The far edge is rounded and the near one subtracted, so views side by side share an edge. At
  // scale 0.5, views 0 to 333 and 333 to 666 become 0 to 167 and 167 to 333; rounding the widths
  // alone would give 167 twice and overlap.
  const auto w = static_cast<GLsizei>(std::lround((pass.pixelRect.x + pass.pixelRect.z) * scale.x)) - x;
  const auto h = static_cast<GLsizei>(std::lround((pass.pixelRect.y + pass.pixelRect.w) * scale.y)) - y;
  glViewport(x, y, w, h);
  glDepthRange(kUiDepth, 1.0);
  // glClear ignores the viewport but obeys the scissor, which keeps this camera's clear inside its
  // own rectangle.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  const Material* sky = camera.clear == Camera::Clear::Sky ? skyMaterial() : nullptr;
  // When the interface was drawn first, clearing here would erase its colours and depths. The sky
  // is still drawn below.
  if (!clearedAlready) {
    switch (camera.clear) {
    case Camera::Clear::Color:
      glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::Clear::Sky:
      // The colour is left alone when there is a sky, which fills each pixel the opaque meshes
      // leave empty.
      glClear(GL_DEPTH_BUFFER_BIT);
      if (!sky) {
        glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
        glClear(GL_COLOR_BUFFER_BIT);
      }
      break;
    case Camera::Clear::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::Clear::None:
      // Later cameras of this kind keep the depths of those before them, so their objects hide
      // each other properly.
      if (firstPass) glClear(GL_DEPTH_BUFFER_BIT);
      break;
    }
  }
  glDisable(GL_SCISSOR_TEST);
  const Mat4 viewProjection = pass.projection * pass.view;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  for (const MeshBatch& batch : pass.opaque) drawMeshBatch(batch, viewProjection, light);
  if (sky) drawSky(*sky);

  glEnable(GL_BLEND);
  // Transparent surfaces are hidden by opaque ones but do not hide each other; they blend in the
  // order the list gives.
  glDepthMask(GL_FALSE);
  for (const TransparentDraw& draw : pass.transparent) {
    if (const auto* mesh = std::get_if<MeshBatch>(&draw)) {
      // The list mixes meshes and quads, so each draw sets culling for itself.
      glEnable(GL_CULL_FACE);
      drawMeshBatch(*mesh, viewProjection, light);
    } else {
      glDisable(GL_CULL_FACE);  // sprites and text show from both sides
      drawQuads(std::get<QuadBatch>(draw), viewProjection);
    }
  }
  glDepthMask(GL_TRUE);
  glDepthRange(0.0, 1.0);
}

// Uses up the queued interface lists and draws everything for one window size. The steps are:
// choose the order, clear, upload the interface, draw its opaque runs and the scene, then its
// blended runs, then the cameras over it.
void GlRenderer::renderFrame(Vec2 drawableSize) {
  drawable_ = drawableSize;
  stats_ = {};
  // A request to count holds for one frame only.
  counting_ = std::exchange(countNext_, false);
  counted_.clear();
  const RenderFrame frame = buildRenderFrame(drawableSize, std::move(ui_));
  // The list was moved from; clearing gives it a known empty state for the next frame's drawUi
  // calls.
  ui_.clear();
  // Cameras over the interface come after it; the others under it, in their depth order.
  std::vector<const CameraPass*> under, over;
  for (const CameraPass& pass : frame.passes) (pass.camera->overInterface ? over : under).push_back(&pass);
  // When the first camera under it covers the window and no later one clears, the interface's opaque
  // quads go first: the scene under them then fails the depth test instead of being shaded and covered.
  // The frame's clear stands in for that camera's. Otherwise the interface follows those cameras.
  const bool interfaceFirst = uiFirst(under);
  Color background{0.0f, 0.0f, 0.0f, 1.0f};  // what no camera covers is black, not last frame's leftovers
  if (interfaceFirst && !under.empty()) {
    const Camera& camera = *under.front()->camera;
    if (camera.clear == Camera::Clear::Color || (camera.clear == Camera::Clear::Sky && !skyMaterial()))
      background = camera.background;
  }
  const Vec2 full(1.0f);
  // A 1280 by 720 window at scale 0.75 gives 960 by 540. At least 1 keeps the target valid for a
  // tiny window.
  const int sceneWidth = std::max(static_cast<int>(std::lround(drawableSize.x * sceneScale())), 1);
  const int sceneHeight = std::max(static_cast<int>(std::lround(drawableSize.y * sceneScale())), 1);
  // The target is made only once the other conditions hold, and if it cannot be made the scene
  // falls back to full size.
  const bool scaled = !under.empty() && sceneScale() < 1.0f && sceneWidth < static_cast<int>(drawableSize.x) &&
                      ensureSceneTarget(sceneWidth, sceneHeight);
  glDepthMask(GL_TRUE);
  glClearColor(background.r, background.g, background.b, background.a);
  if (scaled) {
    // The scene into its own smaller target first, then the window: the interface's opaque quads, the
    // scene stretched under them, and the rest of the interface over it.
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
    glViewport(0, 0, sceneWidth, sceneHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Taken from the rounded sizes and not from sceneScale(), so a view that fills the window also
    // fills the target to its last pixel.
    const Vec2 scale(static_cast<float>(sceneWidth) / drawableSize.x, static_cast<float>(sceneHeight) / drawableSize.y);
    for (std::size_t i = 0; i < under.size(); ++i)
      drawPass(*under[i], frame.light, i == 0, interfaceFirst && i == 0, scale);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(0, 0, static_cast<GLsizei>(drawableSize.x), static_cast<GLsizei>(drawableSize.y));
  // When the interface goes first and the scene is not scaled, this is also the first camera's
  // clear.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const std::size_t uiQuads = uploadUi(frame.ui);
  const bool occluding = uiLastOpaqueRun_.has_value();
  // A scaled scene always allows this order, because its cameras cleared their own target and
  // cannot touch the window's depths.
  if ((scaled || interfaceFirst) && occluding) drawUiRuns(frame.ui, uiQuads, true);
  if (scaled) drawSceneTarget();
  else
    for (std::size_t i = 0; i < under.size(); ++i)
      drawPass(*under[i], frame.light, i == 0, interfaceFirst && i == 0, full);
  if (!scaled && !interfaceFirst && occluding) {
    glViewport(0, 0, static_cast<GLsizei>(drawableSize.x), static_cast<GLsizei>(drawableSize.y));
    glClear(GL_DEPTH_BUFFER_BIT);
    drawUiRuns(frame.ui, uiQuads, true);
  }
  // Always after the scene, whose colours these runs mix with.
  drawUiRuns(frame.ui, uiQuads, false);
  if (!over.empty()) {
    // The interface's depths are no wall for what is drawn over it.
    glViewport(0, 0, static_cast<GLsizei>(drawableSize.x), static_cast<GLsizei>(drawableSize.y));
    glClear(GL_DEPTH_BUFFER_BIT);
    // Neither first nor cleared already: each of these cameras applies its own clear mode inside
    // its rectangle. They draw at full size even when the scene below was scaled.
    for (const CameraPass* pass : over) drawPass(*pass, frame.light, false, false, full);
  }
  glBindVertexArray(0);
  // Asked once per frame, so the error may come from any GL call since the last check, uploads
  // included.
  if (const GLenum error = glGetError(); error != GL_NO_ERROR)
    log::error("OpenGL error " + std::to_string(error) + " while drawing a frame");
}

// Copies the window's last frame into out, top row first. Call it after renderFrame and before the
// buffers are swapped, as the back buffer's content is undefined after that. An empty drawable
// gives false and leaves out untouched.
bool GlRenderer::readPixels(Image& out) {
  const int w = static_cast<int>(drawable_.x), h = static_cast<int>(drawable_.y);
  if (w <= 0 || h <= 0) return false;
  std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  out.width = w;
  out.height = h;
  out.rgba.resize(bottomUp.size());
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  // GL returns the bottom row first: with a height of 720, its row 0 lands in row 719.
  for (int y = 0; y < h; ++y)
    std::memcpy(&out.rgba[static_cast<std::size_t>(h - 1 - y) * row], &bottomUp[static_cast<std::size_t>(y) * row], row);
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // the window shows no transparency
  return true;
}

} // namespace eng::render
