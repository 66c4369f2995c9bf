// GlRenderer: draws the loaded scenes with OpenGL 3.3 core (its shaders also compile as
// OpenGL ES 3.0). It only submits what the RenderQueue built (engine/render/RenderQueue.h): per
// camera, in depth order, the shadow map of the main directional light (its casters, back faces
// culled), a clear, the opaque batches nearest first, the transparent ones back to front, then
// the world texts; lit by that light, the ambient colour and a few point and spot lights. After
// the cameras the overlay pass (the UI canvases) runs through `overlayPass`, which may use the
// quad batch below.
// Needs a current GL context on the calling thread for its whole life; main thread only.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/platform/gl/Gl.h"
#include "engine/render/RenderQueue.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Mesh;
class Texture;
class Material;
class TextMesh;
struct LifeFlag;
}  // namespace engine

namespace engine::gl {

/// A colour + depth framebuffer to render into, with optional multisampling; Read resolves
/// and returns the pixels top row first (as picture files store them).
class GlRenderTarget {
 public:
  GlRenderTarget(int width, int height, int samples = 0);
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;
  bool ok() const { return _ok; }
  GLuint fbo() const { return _fbo; }
  int width() const { return _w; }
  int height() const { return _h; }
  std::vector<uint8_t> ReadRgbaTopDown();
  /// Multisampled: resolves the samples into the single-sample copy (what a present does).
  void Resolve();

 private:
  int _w, _h, _samples;
  GLuint _fbo = 0, _color = 0, _depth = 0;
  GLuint _resolveFbo = 0, _resolveColor = 0;
  bool _ok = false;
};

struct UiVertex {
  float x, y, z;   ///< position in the space of the batch's matrix
  float u, v;
  float r, g, b, a;
};

class GlRenderer {
 public:
  struct Stats {
    int drawCalls = 0;
    int renderersDrawn = 0;
    int renderersCulled = 0;
    int shadowCasters = 0;
    long long triangles = 0;  ///< triangles submitted, the shadow pass's included
  };

  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Compiles the shaders and links the programs (before the first frame); false (and `error`)
  /// when the context cannot run them.
  bool Init(std::string* error = nullptr);
  /// Renders every camera and then the overlay into `targetFbo` (0: the window) of that size.
  /// Sets Screen's size to it first so cameras and canvases see the real size.
  void RenderFrame(int width, int height, GLuint targetFbo = 0);
  const Stats& stats() const { return _stats; }
  bool isGles() const { return _gles; }
  /// What the last frame drew, per camera.
  const RenderQueue& queue() const { return _queue; }

  bool shadows = true;
  int shadowMapSize = 2048;

  /// Runs after the cameras with the framebuffer still bound (the UI pass).
  std::function<void(GlRenderer&, int width, int height)> overlayPass;

  // ---- quad batch for the overlay (screen-space or world-space canvases) ----
  /// Draws triangles (three vertices each) with a texture (nullptr: white) under `mvp`, blended.
  /// `depthTest` for world-space canvases inside the scene.
  void DrawTriangles(const std::vector<UiVertex>& vertices, const Texture* texture, const glm::mat4& mvp,
                     bool depthTest = false);
  /// Two triangles of an axis-aligned quad (z = 0) with texture coordinates (u0, v0, u1, v1).
  static void AppendQuad(std::vector<UiVertex>& out, Vector2 min, Vector2 max, Vector4 uv, Color color);

 private:
  struct GpuMesh {
    std::shared_ptr<LifeFlag> life;
    uint32_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  struct GpuTexture {
    std::shared_ptr<LifeFlag> life;
    uint32_t version = 0;
    GLuint id = 0;
  };
  struct Instance {
    float model[16];
    float tint[4];
    float receive;
    float normal[9];
  };
  /// Uniform locations of the lit program, looked up once.
  struct LitUniforms {
    GLint viewProj = -1, lightViewProj = -1, uvST = -1, color = -1, toLight = -1, lightColor = -1, ambient = -1;
    GLint lit = -1, emission = -1, shadowStrength = -1, shadowBias = -1, shadowScale = -1;
    GLint cameraPos = -1, fog = -1, fogColor = -1;
    GLint localCount = -1, localPos = -1, localColor = -1, localDir = -1;
  };

  /// The lit program has a variant per set of features a view may use; each is compiled when
  /// first needed (kLitShadows alone by Init).
  static constexpr unsigned kLitShadows = 1, kLitFog = 2, kLitLocalLights = 4, kLitVariants = 8;
  struct LitProgram {
    GLuint program = 0;
    bool failed = false;
    LitUniforms u;
  };
  /// The variant with `features`, compiled on first use; nullptr (logged once) if it fails.
  const LitProgram* Lit(unsigned features, std::string* error = nullptr);

  const GpuMesh* Upload(const Mesh& mesh);
  GLuint TextureId(const Texture* texture);
  void Submit(const CameraView& view);
  void RenderShadowMap(const ShadowView& shadow);
  /// One instanced draw per batch.
  void DrawBatches(const std::vector<DrawItem>& items, const std::vector<DrawBatch>& batches);
  void FillInstances(const std::vector<DrawItem>& items, const DrawBatch& batch);
  void DrawInstanced(const GpuMesh& mesh);
  void PurgeCaches();

  bool _gles = false;
  GLuint _targetFbo = 0;
  GLuint _depthProgram = 0, _uiProgram = 0;
  std::string _header;  ///< the GLSL version line
  std::array<LitProgram, kLitVariants> _lit;
  int _litCompiled = 0;
  LitUniforms _u;       ///< of the variant the current view draws with
  GLint _depthViewProj = -1, _uiMvp = -1;
  GLuint _shadowFbo = 0, _shadowTex = 0;
  int _shadowTexSize = 0;
  GLuint _uiVao = 0, _uiVbo = 0, _instanceVbo = 0;
  size_t _instanceCapacity = 0;  ///< bytes the instance buffer holds
  std::vector<Instance> _instances;
  std::unordered_map<const Mesh*, GpuMesh> _meshes;
  std::unordered_map<const Texture*, GpuTexture> _textures;
  RenderQueue _queue;
  std::vector<UiVertex> _uiVertices;
  Stats _stats;
  int64_t _frame = 0;
};

}  // namespace engine::gl
