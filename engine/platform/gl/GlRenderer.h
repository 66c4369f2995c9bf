// GlRenderer: draws the loaded scenes with OpenGL 3.3 core (its shaders also compile as
// OpenGL ES 3.0). Per camera, in depth order: clear, opaque meshes front to back, transparent
// meshes and particles back to front (then by sorting order), with one directional light plus
// ambient and a shadow map from that light. After the cameras the overlay pass (the UI canvases)
// runs through `overlayPass`, which may use the quad batch below.
// Needs a current GL context on the calling thread for its whole life; main thread only.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/platform/gl/Gl.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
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
  };

  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Compiles the shaders; false (and `error`) when the context cannot run them.
  bool Init(std::string* error = nullptr);
  /// Renders every camera and then the overlay into `targetFbo` (0: the window) of that size.
  /// Sets Screen's size to it first so cameras and canvases see the real size.
  void RenderFrame(int width, int height, GLuint targetFbo = 0);
  const Stats& stats() const { return _stats; }
  bool isGles() const { return _gles; }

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
  struct DrawItem {
    const GpuMesh* mesh;
    const Material* material;
    glm::mat4 model;
    float sortKey;
    int32_t sortingOrder;
    int32_t queue;
    bool receiveShadows;
    Color tint;
    bool mirrored;  ///< negative scale: the winding flips
  };

  const GpuMesh* Upload(const Mesh& mesh);
  GLuint TextureId(const Texture* texture);
  void RenderCamera(Camera& cam, int width, int height);
  void RenderShadowMap(const glm::mat4& lightViewProj);
  struct Instance {
    float model[16];
    float tint[4];
    float receive;
    float normal[9];
  };
  /// Draws runs of equal material and mesh as one instanced draw each (`batch`: the items are
  /// sorted for it; otherwise only neighbours merge, keeping the order).
  void DrawItems(const std::vector<DrawItem>& items, const glm::mat4& viewProj, const glm::mat4& lightViewProj,
                 bool useShadow, bool batch);
  static Instance MakeInstance(const DrawItem& item);
  void DrawInstanced(const GpuMesh& mesh);
  void PurgeCaches();

  bool _gles = false;
  GLuint _targetFbo = 0;
  GLuint _litProgram = 0, _depthProgram = 0, _uiProgram = 0;
  GLuint _shadowFbo = 0, _shadowTex = 0;
  int _shadowTexSize = 0;
  GLuint _uiVao = 0, _uiVbo = 0, _instanceVbo = 0;
  std::vector<Instance> _instances;
  std::unordered_map<const Mesh*, GpuMesh> _meshes;
  std::unordered_map<const Texture*, GpuTexture> _textures;
  struct Batch {
    size_t begin, end;
    int32_t queue;
    float nearest;
  };
  std::vector<DrawItem> _opaque, _transparent, _casters, _sorted;
  std::vector<Batch> _batches;
  std::vector<TextMesh*> _texts;
  std::vector<UiVertex> _uiVertices;
  Stats _stats;
  int64_t _frame = 0;
};

}  // namespace engine::gl
