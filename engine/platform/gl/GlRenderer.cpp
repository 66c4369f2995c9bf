/*
 * Draws the views of a render queue with OpenGL and caches the GPU copies of the meshes and
 * textures they use. RenderFrame builds the queue and passes each view to Submit, which renders
 * the shadow map, then opaque batches, transparent batches and world text. Both mesh passes share
 * one path: FillInstances packs per-object data, Upload supplies the mesh and DrawInstanced issues
 * the call. Init must succeed with a context current before the first frame, and that context must
 * be current again when the renderer is destroyed. The render target is separate and can read its
 * pixels back.
 */
#include "engine/platform/gl/GlRenderer.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MipLevels.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TextMesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace engine::gl {

// ---- [SECTION] shaders ---------------------------------------------------------------------
// The bodies are written for both GLSL 3.30 core and GLSL ES 3.00; only the header differs.
namespace {

// The locations must agree with the attribute pointers set in Upload. A matrix takes one location
// per column, so iModel fills 3 to 6 and iNormal 9 to 11. The normal matrix arrives ready-made
// from FillInstances, which saves inverting the model matrix at each vertex.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;     // per instance (locations 3 to 6)
layout(location = 7) in vec4 iTint;
layout(location = 8) in float iReceive;
layout(location = 9) in mat3 iNormal;    // locations 9 to 11
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uUvST;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPos;
out vec3 vWorld;
// Per instance, so not interpolated (cheaper triangle set-up on a software rasteriser).
flat out vec4 vTint;
flat out float vReceive;
void main() {
  vec4 world = iModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = iNormal * aNormal;
  vTint = iTint;
  vReceive = iReceive;
  vUv = aUv * uUvST.xy + uUvST.zw;
  vLightPos = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// Needs SHADOWS, FOG and LOCAL_LIGHTS defined as 0 or 1 ahead of it, which Lit does. Emission
// blends from the lit colour (0) back to the plain one (1). Local light falls off with the square
// of the remaining range: range 10 at distance 5 gives 0.5 squared, 0.25. A spot with edge cosine
// 0.8 fades in up to 0.84, a fifth of the way to 1. Fog from 20 to 60 is half mixed in at distance
// 40.
const char* kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPos;
in vec3 vWorld;
flat in vec4 vTint;
flat in float vReceive;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform highp sampler2DShadow uShadow;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
uniform float uEmission;
uniform float uShadowStrength;
uniform vec2 uShadowBias;  // constant and slope parts, in map depth units
uniform float uShadowScale;  // the part of the map the view uses, from its corner
uniform vec3 uCameraPos;
uniform vec4 uFog;        // start, end, unused, unused
uniform vec3 uFogColor;
uniform int uLocalCount;
uniform vec4 uLocalPos[4];    // position, range
uniform vec4 uLocalColor[4];  // colour x intensity, 1 for a spot light
uniform vec4 uLocalDir[4];    // spot: direction, cosine of the cone's edge
out vec4 fragColor;

float ShadowFactor(vec3 n) {
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float slope = clamp(1.0 - dot(n, uToLight), 0.0, 1.0);
  float z = p.z - (uShadowBias.x + uShadowBias.y * slope);
  p.xy *= uShadowScale;
  // One bilinear comparison tap (a 2x2 filter, edges a texel soft; the map has about a texel
  // per screen pixel). Four taps around it looked the same in screenshots (under 0.02 % of the
  // pixels differ by more than 16 of 255) and cost 15 % of the frame on a software rasteriser.
  return texture(uShadow, vec3(p.xy, z));
}

#if LOCAL_LIGHTS
vec3 LocalLights(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < uLocalCount; ++i) {
    vec3 d = uLocalPos[i].xyz - vWorld;
    float dist = length(d);
    vec3 l = d / max(dist, 0.0001);
    float fall = clamp(1.0 - dist / uLocalPos[i].w, 0.0, 1.0);
    fall *= fall;
    if (uLocalColor[i].w > 0.5) {
      float edge = uLocalDir[i].w;
      fall *= smoothstep(edge, mix(edge, 1.0, 0.2), dot(-l, uLocalDir[i].xyz));
    }
    sum += uLocalColor[i].rgb * max(dot(n, l), 0.0) * fall;
  }
  return sum;
}
#endif

void main() {
  vec4 albedo = texture(uTex, vUv) * uColor * vTint;
  vec3 rgb = albedo.rgb;
  if (uLit > 0.5) {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    // A face turned from the light gets none of it: no shadow lookup there.
    float shadow = 1.0;
#if SHADOWS
    if (diffuse > 0.0 && vReceive > 0.5 && uShadowStrength > 0.0)
      shadow = mix(1.0, ShadowFactor(n), uShadowStrength);
#endif
    // A soft sky-to-ground ambient keeps faces turned away from the light readable.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 light = ambient + uLightColor * diffuse * shadow;
#if LOCAL_LIGHTS
    light += LocalLights(n);
#endif
    vec3 lit = rgb * light;
    rgb = mix(lit, rgb, uEmission);
  }
#if FOG
  float d = distance(vWorld, uCameraPos);
  float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  rgb = mix(rgb, uFogColor, f);
#endif
  fragColor = vec4(rgb, albedo.a);
}
)";

// Position and model matrix sit at the same locations as in the lit shader, so the vertex arrays
// made by Upload serve the shadow pass too.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * iModel * vec4(aPos, 1.0); }
)";

// The shadow framebuffer has no colour buffer, so this output goes nowhere; only the depth is
// kept.
const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// One matrix carries the whole placement, which lets the same program draw flat overlays and text
// standing in the world.
const char* kUiVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// Returns 0 on failure, with the start of the driver's log in `error`; the failed shader object is
// deleted here, so the caller has nothing to free.
GLuint Compile(GLenum kind, const std::string& source, std::string* error) {
  GLuint s = glCreateShader(kind);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("shader compile failed: ") + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// The header goes in front of both bodies because #version has to precede everything else in a
// shader. Returns 0 on failure and leaves no shader or program behind.
GLuint Link(const std::string& header, const char* vs, const char* fs, std::string* error) {
  GLuint v = Compile(GL_VERTEX_SHADER, header + vs, error);
  if (!v) return 0;
  // GLSL ES has no default float precision in fragment shaders, so one is declared; GLSL 3.30
  // accepts the statement as well.
  GLuint f = Compile(GL_FRAGMENT_SHADER, header + "precision mediump float;\n" + fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader only marks it, so both live on until the program is deleted.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("shader link failed: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Gives -1 for a uniform that the compiler dropped, for example the fog values in a variant
// without fog. GL ignores writes to -1, so Submit can set the full list whatever the variant.
GLint U(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace

// ---- [SECTION] render target ---------------------------------------------------------------

GlRenderTarget::GlRenderTarget(int width, int height, int samples) : _w(width), _h(height), _samples(samples) {
  // Multisampled renderbuffers cannot be read with glReadPixels. With samples above 0 a second,
  // single-sample framebuffer is therefore made, and Resolve copies the averaged colour into it.
  glGenFramebuffers(1, &_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glGenRenderbuffers(1, &_color);
  glBindRenderbuffer(GL_RENDERBUFFER, _color);
  if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  else glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
  glGenRenderbuffers(1, &_depth);
  glBindRenderbuffer(GL_RENDERBUFFER, _depth);
  // Colour and depth must have the same sample count, or the framebuffer is incomplete.
  if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
  else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
  _ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (samples > 0) {
    glGenFramebuffers(1, &_resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
    glGenRenderbuffers(1, &_resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, _resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveColor);
    // Both framebuffers have to be complete for ok() to hold; callers check it, as the constructor
    // reports nothing itself.
    _ok = _ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlRenderTarget::~GlRenderTarget() {
  glDeleteFramebuffers(1, &_fbo);
  glDeleteRenderbuffers(1, &_color);
  glDeleteRenderbuffers(1, &_depth);
  if (_resolveFbo) glDeleteFramebuffers(1, &_resolveFbo);
  if (_resolveColor) glDeleteRenderbuffers(1, &_resolveColor);
}

// Without multisampling this does nothing. Otherwise it leaves the two framebuffers bound for
// reading and drawing, so callers bind what they need next.
void GlRenderTarget::Resolve() {
  if (_samples <= 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
  // Source and destination rectangles are equal because a multisample blit may not scale.
  glBlitFramebuffer(0, 0, _w, _h, 0, 0, _w, _h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Resolves if needed, reads the pixels and flips them. Framebuffer 0 is bound afterwards, so a
// caller that goes on drawing to the target has to bind it again.
std::vector<uint8_t> GlRenderTarget::ReadRgbaTopDown() {
  GLuint from = _fbo;
  if (_samples > 0) {
    Resolve();
    from = _resolveFbo;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The cast comes first so that the product is computed in size_t rather than int. A 640 by 360
  // target takes 921600 bytes.
  std::vector<uint8_t> px(static_cast<size_t>(_w) * _h * 4);
  glReadPixels(0, 0, _w, _h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL gives the bottom row first.
  const size_t row = static_cast<size_t>(_w) * 4;
  std::vector<uint8_t> tmp(row);
  // Rows are swapped in pairs from the outside in. With 5 rows, 0 and 4 then 1 and 3 change
  // places, and the middle row stays.
  for (int y = 0; y < _h / 2; ++y) {
    std::memcpy(tmp.data(), &px[y * row], row);
    std::memcpy(&px[y * row], &px[(_h - 1 - y) * row], row);
    std::memcpy(&px[(_h - 1 - y) * row], tmp.data(), row);
  }
  return px;
}

// ---- [SECTION] set-up and caches -----------------------------------------------------------

GlRenderer::GlRenderer() = default;

// Deletes the cached objects and the programs by name, which acts on whichever context is current
// at that moment.
GlRenderer::~GlRenderer() {
  for (auto& [k, m] : _meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [k, t] : _textures) glDeleteTextures(1, &t.id);
  for (const LitProgram& lit : _lit)
    if (lit.program) glDeleteProgram(lit.program);
  if (_depthProgram) glDeleteProgram(_depthProgram);
  if (_uiProgram) glDeleteProgram(_uiProgram);
  if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
  if (_shadowTex) glDeleteTextures(1, &_shadowTex);
  if (_uiVao) glDeleteVertexArrays(1, &_uiVao);
  if (_uiVbo) glDeleteBuffers(1, &_uiVbo);
  if (_instanceVbo) glDeleteBuffers(1, &_instanceVbo);
}

bool GlRenderer::Init(std::string* error) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // GL returns no version string without a current context, so this doubles as the test for one.
  if (!version) {
    if (error) *error = "no current OpenGL context";
    return false;
  }
  _gles = std::strstr(version, "OpenGL ES") != nullptr;
  std::string header = _gles ? "#version 300 es\n" : "#version 330 core\n";
  _header = header;
  // The variant most frames draw with (the sun's shadow, no fog, no local lights) is ready
  // before the first frame; the others are compiled when a view first needs them.
  _depthProgram = Link(header, kDepthVertex, kDepthFragment, error);
  _uiProgram = Link(header, kUiVertex, kUiFragment, error);
  // A depth, UI or basic lit program that cannot be built ends Init, since the frame code relies
  // on them.
  if (!_depthProgram || !_uiProgram || !Lit(kLitShadows, error)) return false;
  _depthViewProj = U(_depthProgram, "uViewProj");
  glUseProgram(_uiProgram);
  // Sampler numbers are stored in the program, so setting them once is enough; textures for this
  // program go to unit 0.
  glUniform1i(U(_uiProgram, "uTex"), 0);
  _uiMvp = U(_uiProgram, "uMvp");
  // The instance buffer must exist before the first Upload, which records its name in the vertex
  // array of the mesh.
  glGenBuffers(1, &_instanceVbo);
  glGenVertexArrays(1, &_uiVao);
  glGenBuffers(1, &_uiVbo);
  glBindVertexArray(_uiVao);
  // A UI vertex is read as 3 floats of position, 2 of texture coordinates and 4 of colour, at
  // offsets 0, 3 and 5. AppendQuad fills its vertices in that order.
  glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(5 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

// Returns the program for a set of features, building it at the first request. Null means that the
// variant failed to build. It makes the new program current, so callers select their program
// afterwards.
const GlRenderer::LitProgram* GlRenderer::Lit(unsigned features, std::string* error) {
  // The mask keeps the index inside the table whatever bits are passed.
  LitProgram& lit = _lit[features & (kLitVariants - 1)];
  if (lit.program || lit.failed) return lit.program ? &lit : nullptr;
  // What a view does not use is left out of its program, not skipped by a branch: a software
  // rasteriser runs both sides of a branch (and every iteration of the lights loop).
  const auto start = std::chrono::steady_clock::now();
  std::string defines = std::string("#define SHADOWS ") + ((features & kLitShadows) ? "1" : "0") + "\n#define FOG " +
                        ((features & kLitFog) ? "1" : "0") + "\n#define LOCAL_LIGHTS " +
                        ((features & kLitLocalLights) ? "1" : "0") + "\n";
  std::string why;
  const GLuint p = Link(_header + defines, kLitVertex, kLitFragment, &why);
  if (!p) {
    // Remembering the failure stops the variant from being compiled, and its error logged, again
    // at each frame.
    lit.failed = true;
    Debug::LogError("GlRenderer: the lit shader (" + defines.substr(0, defines.size() - 1) + ") failed: " + why);
    if (error) *error = why;
    return nullptr;
  }
  glUseProgram(p);
  glUniform1i(U(p, "uTex"), 0);
  glUniform1i(U(p, "uShadow"), 1);
  lit.program = p;
  // The values are matched to the struct by position, so their order has to follow the declaration
  // of LitUniforms.
  lit.u = LitUniforms{U(p, "uViewProj"), U(p, "uLightViewProj"), U(p, "uUvST"), U(p, "uColor"), U(p, "uToLight"),
                      U(p, "uLightColor"), U(p, "uAmbient"), U(p, "uLit"), U(p, "uEmission"), U(p, "uShadowStrength"),
                      U(p, "uShadowBias"), U(p, "uShadowScale"), U(p, "uCameraPos"), U(p, "uFog"),
                      U(p, "uFogColor"), U(p, "uLocalCount"), U(p, "uLocalPos"), U(p, "uLocalColor"), U(p, "uLocalDir")};
  // The count is tested before it is raised, so from a count of 0 the first build, the one Init
  // asks for, is not reported; later ones are, since they cost time in mid-run.
  if (_litCompiled++ > 0) {
    char line[160];
    std::snprintf(line, sizeof line, "GlRenderer: compiled the lit shader with%s%s%s in %.0f ms",
                  (features & kLitShadows) ? " shadows" : "", (features & kLitFog) ? " fog" : "",
                  (features & kLitLocalLights) ? " local lights" : "",
                  std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    Debug::Log(line);
  }
  return &lit;
}

// Returns the GPU copy of a mesh, refreshed when it is out of date. The key is an address, which a
// new mesh can take over from a destroyed one, so life must match as well as version.
const GlRenderer::GpuMesh* GlRenderer::Upload(const Mesh& mesh) {
  auto it = _meshes.find(&mesh);
  if (it != _meshes.end() && it->second.life == mesh.life() && it->second.version == mesh.version()) return &it->second;
  GpuMesh& g = _meshes[&mesh];
  // A stale entry keeps its vertex array and buffers and only has their contents replaced.
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  g.life = mesh.life();
  g.version = mesh.version();
  const size_t n = mesh.vertices.size();
  // Each vertex becomes 8 floats: position, normal, texture coordinates. Where the mesh has fewer
  // normals than vertices the normal is (0, 1, 0), and missing texture coordinates stay 0.
  std::vector<float> data(n * 8, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    float* d = &data[i * 8];
    d[0] = mesh.vertices[i].x;
    d[1] = mesh.vertices[i].y;
    d[2] = mesh.vertices[i].z;
    if (i < mesh.normals.size()) {
      d[3] = mesh.normals[i].x;
      d[4] = mesh.normals[i].y;
      d[5] = mesh.normals[i].z;
    } else d[4] = 1.0f;
    if (i < mesh.uv.size()) {
      d[6] = mesh.uv[i].x;
      d[7] = mesh.uv[i].y;
    }
  }
  std::vector<uint32_t> idx;
  idx.reserve(mesh.triangles.size());
  // Indices past the last vertex are left out, so that the GPU is not sent to read beyond the
  // buffer.
  for (uint32_t t : mesh.triangles)
    if (t < n) idx.push_back(t);
  // Cuts the list to whole triangles: 8 indices become 6.
  idx.resize(idx.size() / 3 * 3);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  // The index buffer binding is part of the vertex array, so it has to be made while g.vao is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
  for (int a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(6 * sizeof(float)));
  // An attribute pointer remembers the buffer bound when it is set. From here on that is the
  // shared instance buffer, whose name stays the same when DrawInstanced gives it new storage.
  glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  const GLsizei stride = sizeof(Instance);
  for (int c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(3 + c);
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(c * 4 * sizeof(float)));
    // A divisor of 1 moves to the next value once per instance instead of once per vertex.
    glVertexAttribDivisor(3 + c, 1);
  }
  // Offsets are counted in floats and must follow Instance: 16 for the model matrix, 4 for the
  // tint at 16, 1 for the shadow flag at 20 and 9 for the normal matrix at 21.
  glEnableVertexAttribArray(7);
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16 * sizeof(float)));
  glVertexAttribDivisor(7, 1);
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(20 * sizeof(float)));
  glVertexAttribDivisor(8, 1);
  for (int c = 0; c < 3; ++c) {
    glEnableVertexAttribArray(9 + c);
    glVertexAttribPointer(9 + c, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>((21 + c * 3) * sizeof(float)));
    glVertexAttribDivisor(9 + c, 1);
  }
  // Unbound so that later attribute or index buffer calls cannot change this mesh's vertex array.
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(idx.size());
  return &g;
}

// Returns the GL texture, uploading it when new or changed. A null or empty texture is replaced by
// the white one, so the shaders' multiplication leaves the plain colour. An upload binds to the
// active unit but a cache hit does not, so callers bind the result themselves.
GLuint GlRenderer::TextureId(const Texture* tex) {
  if (!tex || tex->width() == 0 || tex->height() == 0) tex = Texture::whiteTexture().get();
  auto it = _textures.find(tex);
  if (it != _textures.end() && it->second.life == tex->life() && it->second.version == tex->version()) return it->second.id;
  GpuTexture& g = _textures[tex];
  if (!g.id) glGenTextures(1, &g.id);
  g.life = tex->life();
  g.version = tex->version();
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, tex->pixels().data());
  // Point filtering samples level 0 only, so no smaller levels are made for it.
  bool mip = tex->filterMode != FilterMode::Point;
  if (mip) {
    // Made here rather than by glGenerateMipmap: a software GL (llvmpipe) draws the levels and
    // compiles programs to do it, which made a third of the compiling in the game's first frame.
    std::vector<uint8_t> above, level;
    int w = tex->width(), h = tex->height();
    // GL treats a mipmapped texture as incomplete unless the levels go down to 1x1, hence the loop
    // runs until both sides are 1. An 8x2 texture needs 4x1, 2x1 and 1x1.
    for (int i = 1; w > 1 || h > 1; ++i) {
      level = HalveRgba(i == 1 ? tex->pixels() : above, w, h, &w, &h);
      glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
      // The level just made becomes the source of the next one, and the old buffer is reused for
      // the output.
      above.swap(level);
    }
  }
  // GL's default minifying filter expects mipmaps, so a point-filtered texture would be incomplete
  // without this setting.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, tex->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, tex->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
  GLint wrap = tex->wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return g.id;
}

// The key may be the address of an asset that no longer exists, so only the life record is read
// here. Erasing returns the next entry, which keeps the walk valid.
void GlRenderer::PurgeCaches() {
  // Assets that went away take their GPU copies with them (checked now and then, not per draw).
  for (auto it = _meshes.begin(); it != _meshes.end();) {
    if (it->second.life && it->second.life->destroyed) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = _meshes.erase(it);
    } else ++it;
  }
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (it->second.life && it->second.life->destroyed) {
      glDeleteTextures(1, &it->second.id);
      it = _textures.erase(it);
    } else ++it;
  }
}

// ---- [SECTION] frame -----------------------------------------------------------------------

void GlRenderer::RenderFrame(int width, int height, GLuint targetFbo) {
  // The counters cover one frame: they start from zero here and are added to by the views and the
  // draw calls.
  _stats = Stats{};
  if (++_frame % 120 == 0) PurgeCaches();
  Screen::SetSize(width, height, Screen::dpi());
  _targetFbo = targetFbo;
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  glViewport(0, 0, width, height);
  // The public settings are copied into the queue at each frame, so a change takes effect with the
  // next Build.
  _queue.shadows = shadows;
  _queue.shadowMapSize = shadowMapSize;
  _queue.Build(width, height);
  // With no camera nothing else would clear the target, and the previous picture would show
  // through under the overlay.
  if (_queue.views().empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const CameraView& view : _queue.views()) {
    _stats.renderersDrawn += view.renderersDrawn;
    _stats.renderersCulled += view.renderersCulled;
    _stats.shadowCasters += static_cast<int>(view.shadow.casters.size());
    Submit(view);
  }
  // Submit leaves the viewport at its view's rectangle, so the whole target is set again for the
  // overlay, which is drawn last and lies on top.
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  glViewport(0, 0, width, height);
  if (overlayPass) overlayPass(*this, width, height);
  glBindVertexArray(0);
}

// Draws one view into its rectangle of the target. It sets the GL state it depends on itself,
// since the shadow pass, the previous view and the overlay each leave their own behind.
void GlRenderer::Submit(const CameraView& v) {
  const bool useShadow = v.shadow.enabled;
  // The shadow pass changes framebuffer, viewport, program and depth settings, so it comes before
  // they are set for the view.
  if (useShadow) RenderShadowMap(v.shadow);

  // clear
  glBindFramebuffer(GL_FRAMEBUFFER, _targetFbo);
  glViewport(v.x, v.y, v.width, v.height);
  glScissor(v.x, v.y, v.width, v.height);
  // glClear ignores the viewport but obeys the scissor. Without it a small view would wipe the
  // views already drawn around it.
  glEnable(GL_SCISSOR_TEST);
  GLbitfield clear = 0;
  // A skybox view is filled with its background colour, just like a solid one.
  if (v.clearFlags == Camera::ClearFlags::SolidColor || v.clearFlags == Camera::ClearFlags::Skybox) {
    glClearColor(v.background.r, v.background.g, v.background.b, 1.0f);
    clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
  } else if (v.clearFlags == Camera::ClearFlags::Depth) clear = GL_DEPTH_BUFFER_BIT;
  // glClear skips the depth buffer while depth writes are off.
  glDepthMask(GL_TRUE);
  if (clear) glClear(clear);
  glDisable(GL_SCISSOR_TEST);

  // the view's lights, with the program variant that has what the view uses
  const int lights = static_cast<int>(std::min<size_t>(v.lights.size(), RenderQueue::kMaxLocalLights));
  const unsigned features = (useShadow ? kLitShadows : 0u) | (RenderSettings::fog ? kLitFog : 0u) |
                            (lights > 0 ? kLitLocalLights : 0u);
  const LitProgram* lit = Lit(features);
  if (!lit) lit = Lit(features & kLitShadows);  // a variant that would not build: draw without its extras
  // If the plain variant is missing too, the view stays as cleared.
  if (!lit) return;
  // DrawBatches writes its material values through _u, so the locations must belong to the program
  // in use.
  _u = lit->u;
  glUseProgram(lit->program);
  const Color amb = RenderSettings::ambientLight;
  glUniform3f(_u.ambient, amb.r, amb.g, amb.b);
  glUniform3f(_u.toLight, v.toLight.x, v.toLight.y, v.toLight.z);
  glUniform3f(_u.lightColor, v.lightColor.r, v.lightColor.g, v.lightColor.b);
  glUniform1f(_u.shadowStrength, v.shadowStrength);
  glUniform3f(_u.cameraPos, v.position.x, v.position.y, v.position.z);
  glUniform4f(_u.fog, RenderSettings::fogStart, RenderSettings::fogEnd, 0, 0);
  glUniform3f(_u.fogColor, RenderSettings::fogColor.r, RenderSettings::fogColor.g, RenderSettings::fogColor.b);
  // A view may use only a corner of the shadow texture: 1024 texels of a 2048 map give 0.5, by
  // which the shader multiplies its coordinates. RenderShadowMap has to limit the resolution in
  // the same way.
  glUniform1f(_u.shadowScale, v.shadow.resolution > 0 && _shadowTexSize > 0
                                  ? static_cast<float>(std::min(v.shadow.resolution, _shadowTexSize)) / static_cast<float>(_shadowTexSize)
                                  : 1.0f);
  // The bias is kept in metres (about a third of a metre, more on slopes) whatever depth the
  // map spans.
  const float range = std::max(1.0f, v.shadow.depthRange);
  // With a depth range of 150 the values are 0.002 and 0.004. A face whose normal has a cosine of
  // 0.5 to the light gets 0.002 + 0.5 x 0.004 = 0.004, which is 0.6 m. The lower limit of 1 on the
  // range prevents a division by zero.
  glUniform2f(_u.shadowBias, 0.3f / range, 0.6f / range);
  glUniformMatrix4fv(_u.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProj));
  glUniformMatrix4fv(_u.lightViewProj, 1, GL_FALSE, glm::value_ptr(v.shadow.lightViewProj));
  float pos[4 * RenderQueue::kMaxLocalLights] = {}, col[4 * RenderQueue::kMaxLocalLights] = {},
        dir[4 * RenderQueue::kMaxLocalLights] = {};
  for (int i = 0; i < lights; ++i) {
    const LocalLight& l = v.lights[i];
    float* p = pos + 4 * i;
    float* c = col + 4 * i;
    float* d = dir + 4 * i;
    p[0] = l.position.x, p[1] = l.position.y, p[2] = l.position.z, p[3] = l.range;
    // The fourth colour value tells the shader whether to apply the cone; for other lights the
    // direction and cosine are ignored.
    c[0] = l.color.r, c[1] = l.color.g, c[2] = l.color.b, c[3] = l.type == LightType::Spot ? 1.0f : 0.0f;
    d[0] = l.direction.x, d[1] = l.direction.y, d[2] = l.direction.z, d[3] = l.cosOuter;
  }
  glUniform1i(_u.localCount, lights);
  if (lights > 0) {
    glUniform4fv(_u.localPos, lights, pos);
    glUniform4fv(_u.localColor, lights, col);
    glUniform4fv(_u.localDir, lights, dir);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, useShadow ? _shadowTex : 0);
  // Back to unit 0, because DrawBatches and TextureId bind to the active unit and would otherwise
  // replace the shadow map.
  glActiveTexture(GL_TEXTURE0);

  // opaque nearest first, then transparent back to front without writing depth
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  DrawBatches(v.opaque, v.opaqueBatches);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5 +
  // 1 x 0.5 = 1. With the colour factors it would drop to 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawBatches(v.transparent, v.transparentBatches);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);

  // world text, depth tested against the scene
  for (TextMesh* tm : v.texts) {
    const TextLayoutResult& layout = tm->Layout();
    const Font* font = tm->resolvedFont();
    if (!font || layout.glyphs.empty()) continue;
    // One vertex list is reused for all texts, which saves an allocation for each.
    _uiVertices.clear();
    for (const TextGlyphQuad& q : layout.glyphs) AppendQuad(_uiVertices, q.min, q.max, q.uv, tm->color * q.color);
    // Local XY plane; seen from -Z, +X is on the right in our left-handed world, so no mirroring.
    DrawTriangles(_uiVertices, font->atlas().get(), v.viewProj * tm->transform()->localToWorldMatrix(), true);
  }
}

// Adds two triangles, six vertices, that share the diagonal from mn to mx. In uv, x and y belong
// to the corner mn, z and w to mx. DrawTriangles does not cull, so the winding is of no
// importance.
void GlRenderer::AppendQuad(std::vector<UiVertex>& out, Vector2 mn, Vector2 mx, Vector4 uv, Color c) {
  UiVertex a{mn.x, mn.y, 0, uv.x, uv.y, c.r, c.g, c.b, c.a};
  UiVertex b{mn.x, mx.y, 0, uv.x, uv.w, c.r, c.g, c.b, c.a};
  UiVertex d{mx.x, mx.y, 0, uv.z, uv.w, c.r, c.g, c.b, c.a};
  UiVertex e{mx.x, mn.y, 0, uv.z, uv.y, c.r, c.g, c.b, c.a};
  out.insert(out.end(), {a, b, d, a, d, e});
}

// Fills the shadow map from the light's point of view. It leaves its own framebuffer, viewport and
// program set, which Submit replaces.
void GlRenderer::RenderShadowMap(const ShadowView& shadow) {
  // Storage is made on first use and again when the size setting changes; the texture and
  // framebuffer names are kept.
  if (_shadowTexSize != shadowMapSize) {
    if (!_shadowFbo) glGenFramebuffers(1, &_shadowFbo);
    if (!_shadowTex) glGenTextures(1, &_shadowTex);
    glBindTexture(GL_TEXTURE_2D, _shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode is what lets the shader read the map as a sampler2DShadow: the lookup
    // returns 1 where the given depth is at most the stored one. Linear filtering then blends the
    // results of neighbouring texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTex, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are switched off for this
    // framebuffer.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    _shadowTexSize = shadowMapSize;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  // The whole map is cleared (taps just outside the used part read "lit"); the view draws into
  // its corner of shadow.resolution texels.
  glViewport(0, 0, _shadowTexSize, _shadowTexSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // A resolution of 0 or less means the whole map, and a larger one than the texture is cut to
  // fit.
  const int used = shadow.resolution > 0 ? std::min(shadow.resolution, _shadowTexSize) : _shadowTexSize;
  glViewport(0, 0, used, used);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glUseProgram(_depthProgram);
  glUniformMatrix4fv(_depthViewProj, 1, GL_FALSE, glm::value_ptr(shadow.lightViewProj));
  // Faces turned from the light are culled: half the triangles, and the map keeps the lit side
  // of each caster (as the picture had it when both sides were drawn). The light's view keeps
  // the world's handedness, unlike a camera's, so its front faces wind the other way.
  glCullFace(GL_BACK);
  for (const DrawBatch& b : shadow.batches) {
    // The first item speaks for the batch: its material, winding and mesh apply to the whole of
    // it, so the items of a batch must agree in these.
    const DrawItem& first = shadow.casters[b.begin];
    if (first.material->doubleSided) glDisable(GL_CULL_FACE);
    else {
      glEnable(GL_CULL_FACE);
      glFrontFace(first.mirrored ? GL_CW : GL_CCW);
    }
    FillInstances(shadow.casters, b);
    DrawInstanced(*Upload(*first.mesh));
  }
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

// Replaces the contents of _instances with one batch, in item order. DrawInstanced draws whatever
// is there, so the two calls belong together.
void GlRenderer::FillInstances(const std::vector<DrawItem>& items, const DrawBatch& batch) {
  _instances.resize(batch.count);
  for (uint32_t k = 0; k < batch.count; ++k) {
    const DrawItem& it = items[batch.begin + k];
    Instance& in = _instances[k];
    std::memcpy(in.model, glm::value_ptr(it.model), sizeof in.model);
    in.tint[0] = it.tint.r;
    in.tint[1] = it.tint.g;
    in.tint[2] = it.tint.b;
    in.tint[3] = it.tint.a;
    in.receive = it.receiveShadows ? 1.0f : 0.0f;
    // The inverse transpose keeps normals at right angles to a surface under uneven scaling: a
    // scale of (2, 1, 1) turns into (0.5, 1, 1) for them. The lengths change, and the fragment
    // shader normalises them again. The model matrix must be invertible.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.model)));
    std::memcpy(in.normal, glm::value_ptr(nm), sizeof in.normal);
  }
}

void GlRenderer::DrawInstanced(const GpuMesh& mesh) {
  if (!mesh.indexCount || _instances.empty()) return;
  // Orphan and refill: the previous batch may still be read by the driver. The buffer only
  // grows, so a steady frame does not reallocate it.
  const size_t bytes = _instances.size() * sizeof(Instance);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  // Room for at least 64 instances is reserved. A batch of 10 makes it 64, one of 100 raises it to
  // 100, and a later one of 80 leaves it there.
  if (bytes > _instanceCapacity) _instanceCapacity = std::max(bytes, 64 * sizeof(Instance));
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());
  glBindVertexArray(mesh.vao);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(_instances.size()));
  ++_stats.drawCalls;
  // Counts the triangles of all copies: 36 indices drawn 10 times add 120. The factors are widened
  // first so that the product does not overflow an int.
  _stats.triangles += static_cast<long long>(mesh.indexCount / 3) * static_cast<long long>(_instances.size());
}

// Draws batches in the given order with the program Submit has selected. Depth and blend state are
// left alone, so the same code serves the opaque and the transparent list.
void GlRenderer::DrawBatches(const std::vector<DrawItem>& items, const std::vector<DrawBatch>& batches) {
  const Material* lastMat = nullptr;
  for (const DrawBatch& b : batches) {
    const DrawItem& it = items[b.begin];
    // Uniforms and the bound texture last from one draw to the next, so they are set only when the
    // material changes. lastMat starts as null, which makes the first batch set them.
    if (it.material != lastMat) {
      const Material& m = *it.material;
      glUniform4f(_u.color, m.color.r, m.color.g, m.color.b, m.color.a);
      glUniform1f(_u.lit, m.shader == ShaderKind::Lit ? 1.0f : 0.0f);
      // Kept within 0 to 1 because the shader uses it as a mix factor, which would overshoot
      // beyond that range.
      glUniform1f(_u.emission, std::clamp(m.emission, 0.0f, 1.0f));
      glUniform4f(_u.uvST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
      glBindTexture(GL_TEXTURE_2D, TextureId(m.mainTexture.get()));
      lastMat = it.material;
    }
    // Back faces are culled (front faces wind clockwise; a mirrored placement flips them).
    if (it.material->doubleSided) glDisable(GL_CULL_FACE);
    else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      glFrontFace(it.mirrored ? GL_CCW : GL_CW);
    }
    FillInstances(items, b);
    // Upload may change the array buffer and vertex array bindings; DrawInstanced binds its own
    // afterwards.
    DrawInstanced(*Upload(*it.mesh));
  }
}

// Draws a plain triangle list with the UI program, replacing the contents of the UI buffer. The
// lit program is no longer current afterwards, so batches cannot follow without selecting it
// again.
void GlRenderer::DrawTriangles(const std::vector<UiVertex>& vertices, const Texture* texture, const glm::mat4& mvp,
                               bool depthTest) {
  if (vertices.empty()) return;
  glUseProgram(_uiProgram);
  glUniformMatrix4fv(_uiMvp, 1, GL_FALSE, glm::value_ptr(mvp));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureId(texture));
  // World text passes true and is hidden by nearer objects; with false the triangles cover
  // whatever is already there.
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else glDisable(GL_DEPTH_TEST);
  // Depth is not written, so the transparent parts of a quad do not block what is drawn behind it
  // later.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(_uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  ++_stats.drawCalls;
  // Writes go back on because a later glClear would otherwise leave the depth buffer as it was.
  glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
