#include "engine/platform/gl/GlRenderer.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TextMesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>

namespace engine::gl {

// ---- [SECTION] shaders ---------------------------------------------------------------------
// The bodies are written for both GLSL 3.30 core and GLSL ES 3.00; only the header differs.
namespace {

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
out vec4 vTint;
out float vReceive;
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

const char* kLitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPos;
in vec3 vWorld;
in vec4 vTint;
in float vReceive;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform highp sampler2DShadow uShadow;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
uniform float uEmission;
uniform float uShadowStrength;
uniform float uUseShadow;
uniform float uShadowTexel;
uniform vec3 uCameraPos;
uniform vec4 uFog;        // start, end, enabled, unused
uniform vec3 uFogColor;
out vec4 fragColor;

float ShadowFactor(vec3 n) {
  if (uUseShadow < 0.5 || vReceive < 0.5) return 1.0;
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float slope = clamp(1.0 - dot(n, uToLight), 0.0, 1.0);
  float bias = 0.0015 + 0.003 * slope;
  // Four bilinear comparison taps (each already a 2x2 filter): soft edges at a quarter the cost of 3x3.
  float s = 0.0;
  s += texture(uShadow, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z - bias));
  s += texture(uShadow, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z - bias));
  s += texture(uShadow, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z - bias));
  s += texture(uShadow, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z - bias));
  return s * 0.25;
}

void main() {
  vec4 albedo = texture(uTex, vUv) * uColor * vTint;
  vec3 rgb = albedo.rgb;
  if (uLit > 0.5) {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    float shadow = mix(1.0, ShadowFactor(n), uShadowStrength);
    // A soft sky-to-ground ambient keeps faces turned away from the light readable.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 lit = rgb * (ambient + uLightColor * diffuse * shadow);
    rgb = mix(lit, rgb, uEmission);
  }
  if (uFog.z > 0.5) {
    float d = distance(vWorld, uCameraPos);
    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    rgb = mix(rgb, uFogColor, f);
  }
  fragColor = vec4(rgb, albedo.a);
}
)";

const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * iModel * vec4(aPos, 1.0); }
)";

const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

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

GLuint Link(const std::string& header, const char* vs, const char* fs, std::string* error) {
  GLuint v = Compile(GL_VERTEX_SHADER, header + vs, error);
  if (!v) return 0;
  GLuint f = Compile(GL_FRAGMENT_SHADER, header + "precision mediump float;\n" + fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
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

GLint U(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

const Material& DefaultMaterial() {
  static Material m;
  return m;
}
const Material& DefaultParticleMaterial() {
  static std::shared_ptr<Material> m = [] {
    auto x = std::make_shared<Material>();
    x->shader = ShaderKind::Unlit;
    x->transparent = true;
    x->renderQueue = 3000;
    return x;
  }();
  return *m;
}

}  // namespace

// ---- [SECTION] render target ---------------------------------------------------------------

GlRenderTarget::GlRenderTarget(int width, int height, int samples) : _w(width), _h(height), _samples(samples) {
  glGenFramebuffers(1, &_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
  glGenRenderbuffers(1, &_color);
  glBindRenderbuffer(GL_RENDERBUFFER, _color);
  if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  else glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
  glGenRenderbuffers(1, &_depth);
  glBindRenderbuffer(GL_RENDERBUFFER, _depth);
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

void GlRenderTarget::Resolve() {
  if (_samples <= 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
  glBlitFramebuffer(0, 0, _w, _h, 0, 0, _w, _h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

std::vector<uint8_t> GlRenderTarget::ReadRgbaTopDown() {
  GLuint from = _fbo;
  if (_samples > 0) {
    Resolve();
    from = _resolveFbo;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> px(static_cast<size_t>(_w) * _h * 4);
  glReadPixels(0, 0, _w, _h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL gives the bottom row first.
  const size_t row = static_cast<size_t>(_w) * 4;
  std::vector<uint8_t> tmp(row);
  for (int y = 0; y < _h / 2; ++y) {
    std::memcpy(tmp.data(), &px[y * row], row);
    std::memcpy(&px[y * row], &px[(_h - 1 - y) * row], row);
    std::memcpy(&px[(_h - 1 - y) * row], tmp.data(), row);
  }
  return px;
}

// ---- [SECTION] set-up and caches -----------------------------------------------------------

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
  for (auto& [k, m] : _meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [k, t] : _textures) glDeleteTextures(1, &t.id);
  if (_litProgram) glDeleteProgram(_litProgram);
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
  if (!version) {
    if (error) *error = "no current OpenGL context";
    return false;
  }
  _gles = std::strstr(version, "OpenGL ES") != nullptr;
  std::string header = _gles ? "#version 300 es\n" : "#version 330 core\n";
  _litProgram = Link(header, kLitVertex, kLitFragment, error);
  _depthProgram = Link(header, kDepthVertex, kDepthFragment, error);
  _uiProgram = Link(header, kUiVertex, kUiFragment, error);
  if (!_litProgram || !_depthProgram || !_uiProgram) return false;
  glUseProgram(_litProgram);
  glUniform1i(U(_litProgram, "uTex"), 0);
  glUniform1i(U(_litProgram, "uShadow"), 1);
  glUseProgram(_uiProgram);
  glUniform1i(U(_uiProgram, "uTex"), 0);
  glGenBuffers(1, &_instanceVbo);
  glGenVertexArrays(1, &_uiVao);
  glGenBuffers(1, &_uiVbo);
  glBindVertexArray(_uiVao);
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

const GlRenderer::GpuMesh* GlRenderer::Upload(const Mesh& mesh) {
  auto it = _meshes.find(&mesh);
  if (it != _meshes.end() && it->second.life == mesh.life() && it->second.version == mesh.version()) return &it->second;
  GpuMesh& g = _meshes[&mesh];
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  g.life = mesh.life();
  g.version = mesh.version();
  const size_t n = mesh.vertices.size();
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
  for (uint32_t t : mesh.triangles)
    if (t < n) idx.push_back(t);
  idx.resize(idx.size() / 3 * 3);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
  for (int a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(6 * sizeof(float)));
  glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  const GLsizei stride = sizeof(Instance);
  for (int c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(3 + c);
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(c * 4 * sizeof(float)));
    glVertexAttribDivisor(3 + c, 1);
  }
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
  glBindVertexArray(0);
  g.indexCount = static_cast<GLsizei>(idx.size());
  return &g;
}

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
  bool mip = tex->filterMode != FilterMode::Point;
  if (mip) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, tex->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, tex->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
  GLint wrap = tex->wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return g.id;
}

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
  _stats = Stats{};
  if (++_frame % 120 == 0) PurgeCaches();
  Screen::SetSize(width, height, Screen::dpi());
  _targetFbo = targetFbo;
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  glViewport(0, 0, width, height);
  auto cams = Camera::allCameras();
  if (cams.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* cam : cams) {
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    RenderCamera(*cam, width, height);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  glViewport(0, 0, width, height);
  if (overlayPass) overlayPass(*this, width, height);
  glBindVertexArray(0);
}

void GlRenderer::RenderCamera(Camera& cam, int width, int height) {
  const int vx = static_cast<int>(cam.rect.x * width), vy = static_cast<int>(cam.rect.y * height);
  const int vw = std::max(1, static_cast<int>(cam.rect.width * width));
  const int vh = std::max(1, static_cast<int>(cam.rect.height * height));
  const glm::mat4 view = cam.worldToCameraMatrix();
  const glm::mat4 viewProj = cam.projectionMatrix() * view;
  const Frustum frustum = Frustum::FromMatrix(viewProj);
  const Vector3 camPos = cam.transform()->position();
  const Vector3 camFwd = cam.transform()->forward();

  // 1. collect what this camera sees
  _opaque.clear();
  _transparent.clear();
  _casters.clear();
  _texts.clear();
  Bounds casterBounds;
  bool anyCaster = false;
  auto push = [&](const DrawItem& item, bool transparent, bool casts) {
    (transparent ? _transparent : _opaque).push_back(item);
    if (casts && !transparent) _casters.push_back(item);
  };
  for (Renderer* r : Renderer::enabledRenderers()) {
    GameObject* go = r->gameObject();
    if (!(cam.cullingMask & (1 << (go->layer() & 31)))) continue;
    if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
      Mesh* mesh = mr->sharedMesh();
      if (!mesh) continue;
      const glm::mat4& world = mr->transform()->localToWorldMatrix();
      // A renderer scaled to nothing (a prop a pose has not shown yet) draws and shadows nothing.
      const float det = glm::determinant(glm::mat3(world));
      if (det == 0.0f) {
        r->SetVisibleFromRenderer(false);
        ++_stats.renderersCulled;
        continue;
      }
      Bounds b = mr->bounds();
      // Shadow casters just outside the view still darken what is inside it.
      if (mr->castShadows) {
        if (!anyCaster) casterBounds = b;
        else casterBounds.Encapsulate(b);
        anyCaster = true;
      }
      bool visible = frustum.IntersectsBounds(b);
      r->SetVisibleFromRenderer(visible);
      if (!visible && !mr->castShadows) {
        ++_stats.renderersCulled;
        continue;
      }
      const Material* mat = mr->sharedMaterial() ? mr->sharedMaterial().get() : &DefaultMaterial();
      DrawItem item{Upload(*mesh), mat, world,
                    Vector3::Dot(Vector3(b.center) - camPos, camFwd), mr->sortingOrder, mat->renderQueue,
                    mr->receiveShadows, Color::white(), det < 0.0f};
      if (!visible) {
        _casters.push_back(item);
        ++_stats.renderersCulled;
        continue;
      }
      ++_stats.renderersDrawn;
      push(item, mat->transparent, mr->castShadows);
    } else if (auto* tm = dynamic_cast<TextMesh*>(r)) {
      if (!tm->text.empty() && frustum.IntersectsBounds(tm->bounds())) _texts.push_back(tm);
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
      if (ps->particles().empty()) continue;
      if (!frustum.IntersectsBounds(ps->bounds())) continue;
      ++_stats.renderersDrawn;
      const Material* mat = ps->sharedMaterial() ? ps->sharedMaterial().get() : &DefaultParticleMaterial();
      const GpuMesh* cube = Upload(*Mesh::GetBuiltin(PrimitiveType::Cube));
      for (auto& p : ps->particles()) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(p.position));
        m = glm::rotate(m, p.age * 3.0f, glm::vec3(0.3f, 1.0f, 0.2f));
        m = glm::scale(m, glm::vec3(p.size));
        push(DrawItem{cube, mat, m, Vector3::Dot(p.position - camPos, camFwd), ps->sortingOrder, 3000, false, p.color, false},
             true, false);
      }
    }
  }
  // Opaque: grouped by material and mesh so that equal ones go out as one instanced draw (on the
  // software rasteriser the number of draws, not the overdraw, bounds the frame).
  std::sort(_opaque.begin(), _opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.mirrored < b.mirrored;
  });
  // Then whole batches go nearest first, so early depth rejection spares the far ones' fragments.
  _batches.clear();
  for (size_t i = 0; i < _opaque.size();) {
    size_t j = i;
    float nearest = _opaque[i].sortKey;
    while (j < _opaque.size() && _opaque[j].queue == _opaque[i].queue && _opaque[j].material == _opaque[i].material &&
           _opaque[j].mesh == _opaque[i].mesh && _opaque[j].mirrored == _opaque[i].mirrored)
      nearest = std::min(nearest, _opaque[j++].sortKey);
    _batches.push_back({i, j, _opaque[i].queue, nearest});
    i = j;
  }
  std::stable_sort(_batches.begin(), _batches.end(), [](const Batch& a, const Batch& b) {
    return a.queue != b.queue ? a.queue < b.queue : a.nearest < b.nearest;
  });
  _sorted.clear();
  for (const Batch& b : _batches) _sorted.insert(_sorted.end(), _opaque.begin() + b.begin, _opaque.begin() + b.end);
  _opaque.swap(_sorted);
  std::sort(_casters.begin(), _casters.end(), [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; });
  std::stable_sort(_transparent.begin(), _transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.sortKey > b.sortKey;
  });

  // 2. shadow map from the main directional light, fitted around the casters
  Light* sun = Light::mainDirectional();
  glm::mat4 lightViewProj(1.0f);
  bool useShadow = shadows && sun && sun->shadows != LightShadows::None && anyCaster && !_casters.empty();
  if (useShadow) {
    Vector3 dir = sun->transform()->forward();
    float radius = std::max(1.0f, glm::length(glm::vec3(casterBounds.extents)));
    glm::vec3 center = casterBounds.center;
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // x/y fit the casters (a shadow keeps its light-space x/y); depth reaches far past them so
    // the ground and everything else that receives is inside the map.
    const float reach = 60.0f;
    glm::mat4 lv = glm::lookAt(center - glm::vec3(dir) * (radius + reach), center, up);
    glm::mat4 lp = glm::ortho(-radius, radius, -radius, radius, 0.1f, radius * 2.0f + reach * 2.0f);
    lightViewProj = lp * lv;
    RenderShadowMap(lightViewProj);
  }

  // 3. clear and draw
  glBindFramebuffer(GL_FRAMEBUFFER, _targetFbo);
  glViewport(vx, vy, vw, vh);
  glScissor(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  GLbitfield clear = 0;
  if (cam.clearFlags == Camera::ClearFlags::SolidColor || cam.clearFlags == Camera::ClearFlags::Skybox) {
    glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
    clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
  } else if (cam.clearFlags == Camera::ClearFlags::Depth) clear = GL_DEPTH_BUFFER_BIT;
  glDepthMask(GL_TRUE);
  if (clear) glClear(clear);
  glDisable(GL_SCISSOR_TEST);

  glUseProgram(_litProgram);
  Color amb = RenderSettings::ambientLight;
  glUniform3f(U(_litProgram, "uAmbient"), amb.r, amb.g, amb.b);
  if (sun) {
    Vector3 toLight = -sun->transform()->forward();
    glUniform3f(U(_litProgram, "uToLight"), toLight.x, toLight.y, toLight.z);
    glUniform3f(U(_litProgram, "uLightColor"), sun->color.r * sun->intensity, sun->color.g * sun->intensity,
                sun->color.b * sun->intensity);
    glUniform1f(U(_litProgram, "uShadowStrength"), std::clamp(sun->shadowStrength, 0.0f, 1.0f));
  } else {
    glUniform3f(U(_litProgram, "uToLight"), 0, 1, 0);
    glUniform3f(U(_litProgram, "uLightColor"), 0, 0, 0);
    glUniform1f(U(_litProgram, "uShadowStrength"), 0);
  }
  glUniform3f(U(_litProgram, "uCameraPos"), camPos.x, camPos.y, camPos.z);
  glUniform4f(U(_litProgram, "uFog"), RenderSettings::fogStart, RenderSettings::fogEnd, RenderSettings::fog ? 1.0f : 0.0f, 0);
  glUniform3f(U(_litProgram, "uFogColor"), RenderSettings::fogColor.r, RenderSettings::fogColor.g, RenderSettings::fogColor.b);
  glUniform1f(U(_litProgram, "uShadowTexel"), 1.0f / static_cast<float>(std::max(1, _shadowTexSize)));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, useShadow ? _shadowTex : 0);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Back faces are culled per batch (front faces wind clockwise; mirrored placements and
  // double-sided materials are handled in DrawItems).
  glDisable(GL_BLEND);
  DrawItems(_opaque, viewProj, lightViewProj, useShadow, true);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawItems(_transparent, viewProj, lightViewProj, useShadow, false);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);

  // 4. world text, depth tested against the scene
  std::stable_sort(_texts.begin(), _texts.end(), [](TextMesh* a, TextMesh* b) { return a->sortingOrder < b->sortingOrder; });
  for (TextMesh* tm : _texts) {
    const TextLayoutResult& layout = tm->Layout();
    const Font* font = tm->resolvedFont();
    if (!font || layout.glyphs.empty()) continue;
    _uiVertices.clear();
    for (const TextGlyphQuad& q : layout.glyphs) AppendQuad(_uiVertices, q.min, q.max, q.uv, tm->color * q.color);
    // Local XY plane; seen from -Z, +X is on the right in our left-handed world, so no mirroring.
    DrawTriangles(_uiVertices, font->atlas().get(), viewProj * tm->transform()->localToWorldMatrix(), true);
  }
}

void GlRenderer::AppendQuad(std::vector<UiVertex>& out, Vector2 mn, Vector2 mx, Vector4 uv, Color c) {
  UiVertex a{mn.x, mn.y, 0, uv.x, uv.y, c.r, c.g, c.b, c.a};
  UiVertex b{mn.x, mx.y, 0, uv.x, uv.w, c.r, c.g, c.b, c.a};
  UiVertex d{mx.x, mx.y, 0, uv.z, uv.w, c.r, c.g, c.b, c.a};
  UiVertex e{mx.x, mn.y, 0, uv.z, uv.y, c.r, c.g, c.b, c.a};
  out.insert(out.end(), {a, b, d, a, d, e});
}

void GlRenderer::RenderShadowMap(const glm::mat4& lightViewProj) {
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTex, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    _shadowTexSize = shadowMapSize;
  }
  GLint previous = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glViewport(0, 0, _shadowTexSize, _shadowTexSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glUseProgram(_depthProgram);
  glUniformMatrix4fv(U(_depthProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
  for (size_t i = 0; i < _casters.size();) {
    size_t j = i;
    _instances.clear();
    while (j < _casters.size() && _casters[j].mesh == _casters[i].mesh) _instances.push_back(MakeInstance(_casters[j++]));
    DrawInstanced(*_casters[i].mesh);
    i = j;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

GlRenderer::Instance GlRenderer::MakeInstance(const DrawItem& it) {
  Instance in;
  std::memcpy(in.model, glm::value_ptr(it.model), sizeof in.model);
  in.tint[0] = it.tint.r;
  in.tint[1] = it.tint.g;
  in.tint[2] = it.tint.b;
  in.tint[3] = it.tint.a;
  in.receive = it.receiveShadows ? 1.0f : 0.0f;
  glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.model)));
  std::memcpy(in.normal, glm::value_ptr(nm), sizeof in.normal);
  return in;
}

void GlRenderer::DrawInstanced(const GpuMesh& mesh) {
  if (!mesh.indexCount || _instances.empty()) return;
  // Orphan and refill: the previous batch may still be read by the driver.
  glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)), _instances.data(), GL_STREAM_DRAW);
  glBindVertexArray(mesh.vao);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(_instances.size()));
  ++_stats.drawCalls;
}

void GlRenderer::DrawItems(const std::vector<DrawItem>& items, const glm::mat4& viewProj, const glm::mat4& lightViewProj,
                           bool useShadow, bool batch) {
  const GLint uColor = U(_litProgram, "uColor"), uLit = U(_litProgram, "uLit"), uEmission = U(_litProgram, "uEmission");
  const GLint uUvST = U(_litProgram, "uUvST");
  glUniform1f(U(_litProgram, "uUseShadow"), useShadow ? 1.0f : 0.0f);
  glUniformMatrix4fv(U(_litProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniformMatrix4fv(U(_litProgram, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
  const Material* lastMat = nullptr;
  for (size_t i = 0; i < items.size();) {
    const DrawItem& it = items[i];
    if (it.material != lastMat) {
      const Material& m = *it.material;
      glUniform4f(uColor, m.color.r, m.color.g, m.color.b, m.color.a);
      glUniform1f(uLit, m.shader == ShaderKind::Lit ? 1.0f : 0.0f);
      glUniform1f(uEmission, std::clamp(m.emission, 0.0f, 1.0f));
      glUniform4f(uUvST, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
      glBindTexture(GL_TEXTURE_2D, TextureId(m.mainTexture.get()));
      lastMat = it.material;
    }
    // Transparent items keep their back-to-front order: a batch only takes neighbours.
    // Runs of one material, mesh and handedness share a draw (sorted runs for opaque items;
    // for transparent ones only neighbours, so their back-to-front order holds).
    (void)batch;
    size_t j = i;
    _instances.clear();
    while (j < items.size() && items[j].material == it.material && items[j].mesh == it.mesh && items[j].mirrored == it.mirrored)
      _instances.push_back(MakeInstance(items[j++]));
    if (it.material->doubleSided) glDisable(GL_CULL_FACE);
    else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      glFrontFace(it.mirrored ? GL_CCW : GL_CW);
    }
    DrawInstanced(*it.mesh);
    i = j;
  }
}

void GlRenderer::DrawTriangles(const std::vector<UiVertex>& vertices, const Texture* texture, const glm::mat4& mvp,
                               bool depthTest) {
  if (vertices.empty()) return;
  glUseProgram(_uiProgram);
  glUniformMatrix4fv(U(_uiProgram, "uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, TextureId(texture));
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(_uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  ++_stats.drawCalls;
  glDepthMask(GL_TRUE);
}

}  // namespace engine::gl
