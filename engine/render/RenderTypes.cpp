// Registration of the render module's components and assets, and of the picture loaders.
#include "engine/core/FileSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeFields.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextMesh.h"

namespace engine {

namespace {

// A rectangle is stored in data as x, y, width, height, so z and w hold a size and not the far
// corner: 32 by 16 at (8, 4) is {8, 4, 32, 16}. VectorToRect has to use the same order, or a
// written value would read back as another rectangle.
Vector4 RectToVector(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
Rect VectorToRect(const Vector4& v) { return Rect{v.x, v.y, v.z, v.w}; }

// Loaders are keyed by the requested type, so one picture path can be loaded as a Texture or as a
// Sprite. Every return is cast to shared_ptr<Asset> because a lambda with a deduced return type
// needs all its returns to agree.
void RegisterPictureLoaders() {
  Resources::RegisterPictureLoader(typeid(Texture), [](const std::string& path, const std::string& bytes) {
    auto t = Texture::Decode(bytes);
    // The name is the last part of the path: "UI/coin" gives "coin". Without a slash find_last_of
    // returns npos, and npos + 1 wraps to 0, which keeps the whole path.
    if (t) t->set_name(path.substr(path.find_last_of('/') + 1));
    return std::shared_ptr<Asset>(t);
  });
  // A sprite is the whole picture; an optional "<path>.sprite.json" beside the PNG gives its
  // rectangle, pivot, nine-slice border and pixels per unit.
  Resources::RegisterPictureLoader(typeid(Sprite), [](const std::string& path, const std::string& bytes) {
    // Asks Resources for the Texture at the same path instead of decoding `bytes`, so pictures are
    // decoded in the Texture loader alone. Without a texture there is no sprite.
    auto texture = Resources::Load<Texture>(path);
    if (!texture) return std::shared_ptr<Asset>();
    auto sprite = Sprite::Create(texture);
    if (Resources::Exists(path + ".sprite.json")) {
      auto text = FileSystem::ReadFile(Resources::FilePath(path + ".sprite.json"));
      // Parsing runs with exceptions off: malformed text gives a discarded value and an unreadable
      // file a null one. Neither is an object, so both end in the error below, and the sprite is
      // still returned with its default whole-picture settings.
      Json j = text ? Json::parse(*text, nullptr, false) : Json();
      ReadContext ctx;
      ctx.file = path + ".sprite";
      // Reads through the field table that RegisterRenderTypes builds for Sprite, so this file
      // accepts the same keys as a Sprite asset.
      if (const TypeInfo* info = TypeRegistry::Get().Find(typeid(Sprite)); info && j.is_object())
        info->ReadFields(sprite.get(), j, ctx);
      else ctx.Error("not a JSON object");
      // "texture" is one of those keys, so the JSON may have replaced it; the picture at this path
      // is put back.
      sprite->texture = texture;
      // Has to follow the field reads: it turns a pixelsPerUnit of 0 or less from the JSON into
      // 100.
      sprite->OnAfterLoad();
    }
    return std::shared_ptr<Asset>(sprite);
  });
}

}  // namespace

// The strings are the names used in data and need not match the members ("mesh" is sharedMesh). A
// member can be renamed freely, but changing a string makes existing data miss its field.
void RegisterRenderTypes() {
  // These values start at 1, so 0 has no name here.
  TypeRegistry::Enum<Camera::ClearFlags>({{"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}});
  // The values run from 0 to 5 without gaps; the "primitive" getter of MeshFilter loops over
  // exactly that range.
  TypeRegistry::Enum<PrimitiveType>(
      {{"Sphere", 0}, {"Capsule", 1}, {"Cylinder", 2}, {"Cube", 3}, {"Plane", 4}, {"Quad", 5}});
  TypeRegistry::Enum<ShaderKind>({{"Lit", 0}, {"Unlit", 1}});
  TypeRegistry::Enum<LightType>({{"Spot", 0}, {"Directional", 1}, {"Point", 2}});
  TypeRegistry::Enum<LightShadows>({{"None", 0}, {"Hard", 1}, {"Soft", 2}});
  TypeRegistry::Enum<FilterMode>({{"Point", 0}, {"Bilinear", 1}, {"Trilinear", 2}});
  TypeRegistry::Enum<TextureWrapMode>({{"Repeat", 0}, {"Clamp", 1}});

  // ---- assets ----
  TypeRegistry::AssetType<Texture>()
      .Field("filterMode", &Texture::filterMode)
      .Field("wrapMode", &Texture::wrapMode);
  TypeRegistry::AssetType<Sprite>()
      .Field("texture", &Sprite::texture)
      .Property<Vector4>("rect", [](const Sprite& s) { return RectToVector(s.rect); },
                         [](Sprite& s, const Vector4& v) { s.rect = VectorToRect(v); })
      .Field("pivot", &Sprite::pivot)
      .Field("border", &Sprite::border)
      .Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
  TypeRegistry::AssetType<Material>()
      .Field("color", &Material::color)
      .Field("mainTexture", &Material::mainTexture)
      .Field("mainTextureScale", &Material::mainTextureScale)
      .Field("mainTextureOffset", &Material::mainTextureOffset)
      .Field("shader", &Material::shader)
      .Field("transparent", &Material::transparent)
      .Field("emission", &Material::emission)
      .Field("renderQueue", &Material::renderQueue)
      .Field("doubleSided", &Material::doubleSided);
  // The mesh keeps unsigned indices while the property exchanges signed ones, hence the conversion
  // in both directions.
  TypeRegistry::AssetType<Mesh>()
      .Field("vertices", &Mesh::vertices)
      .Field("normals", &Mesh::normals)
      .Field("uv", &Mesh::uv)
      .Property<std::vector<int32_t>>(
          "triangles",
          [](const Mesh& m) { return std::vector<int32_t>(m.triangles.begin(), m.triangles.end()); },
          [](Mesh& m, const std::vector<int32_t>& t) {
            m.triangles.clear();
            // Negative entries are left out, since the cast would turn -1 into 4294967295, far
            // beyond any real vertex.
            for (int32_t i : t)
              if (i >= 0) m.triangles.push_back(static_cast<uint32_t>(i));
            // Data may omit normals: 24 vertices with 0 normals get them rebuilt, while 24 with 24
            // keep what was given. The test sees the arrays as they are at this moment, so
            // vertices and normals must already be set.
            if (m.normals.size() != m.vertices.size()) m.RecalculateNormals();
            // Comes last, once the indices and any rebuilt normals are in place.
            m.MarkModified();
          });
  TypeRegistry::AssetType<Font>().Field("file", &Font::file).Field("pixelSize", &Font::pixelSize);

  // ---- components ----
  TypeRegistry::Component<Camera>()
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Property<Vector4>("rect", [](const Camera& c) { return RectToVector(c.rect); },
                         [](Camera& c, const Vector4& v) { c.rect = VectorToRect(v); });

  TypeRegistry::Component<MeshFilter>()
      .Field("mesh", &MeshFilter::sharedMesh)
      .Property<PrimitiveType>(
          "primitive",
          [](const MeshFilter& f) {
            // Nothing records which primitive was chosen, so it is worked out by comparing the
            // mesh pointer with each built-in one. A new primitive needs a higher loop bound as
            // well as an enum name.
            for (int i = 0; i < 6; ++i)
              if (f.sharedMesh && f.sharedMesh == Mesh::GetBuiltin(static_cast<PrimitiveType>(i)))
                return static_cast<PrimitiveType>(i);
            // A missing mesh and a custom mesh also report Cube, so this answer alone does not
            // prove the mesh is the built-in cube.
            return PrimitiveType::Cube;
          },
          [](MeshFilter& f, const PrimitiveType& p) { f.SetPrimitive(p); });

  // "material" is shorthand for entry 0 of "materials": setting C on [A, B] gives [C, B], and on
  // an empty list [C]. The getter uses sharedMaterial(), because material() would give the
  // renderer its own copies merely by being read.
  TypeRegistry::Component<MeshRenderer>()
      .Field("materials", &Renderer::sharedMaterials)
      .Property<std::shared_ptr<Material>>(
          "material", [](const MeshRenderer& r) { return r.sharedMaterial(); },
          [](MeshRenderer& r, const std::shared_ptr<Material>& m) { r.set_sharedMaterial(m); })
      .Field("sortingOrder", &Renderer::sortingOrder)
      .Field("castShadows", &Renderer::castShadows)
      .Field("receiveShadows", &Renderer::receiveShadows);

  // The key is "lightType" because "type" already names the component itself in JSON.
  TypeRegistry::Component<Light>()
      .Field("lightType", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("shadows", &Light::shadows)
      .Field("shadowStrength", &Light::shadowStrength);

  TypeRegistry::Component<RenderSettingsComponent>()
      .Field("ambientLight", &RenderSettingsComponent::ambientLight)
      .Field("fog", &RenderSettingsComponent::fog)
      .Field("fogColor", &RenderSettingsComponent::fogColor)
      .Field("fogStart", &RenderSettingsComponent::fogStart)
      .Field("fogEnd", &RenderSettingsComponent::fogEnd);

  // Materials and sorting order come from the Renderer base. There is no "material" shorthand
  // here, so data has to give the "materials" list.
  TypeRegistry::Component<ParticleSystem>()
      .Field("materials", &Renderer::sharedMaterials)
      .Field("sortingOrder", &Renderer::sortingOrder)
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSizeScale", &ParticleSystem::endSizeScale)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("spreadAngle", &ParticleSystem::spreadAngle);

  // Plain fields are enough: TextMesh::Layout compares the values that affect placement on its
  // next call, so no setter has to announce a change.
  TypeRegistry::Component<TextMesh>()
      .Field("text", &TextMesh::text)
      .Field("font", &TextMesh::font)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("color", &TextMesh::color)
      .Field("anchor", &TextMesh::anchor)
      .Field("width", &TextMesh::width)
      .Field("sortingOrder", &Renderer::sortingOrder);

  // The sprite loader looks up Sprite's type information when a picture is loaded, not here, so it
  // finds the registration made above.
  RegisterPictureLoaders();
}

}  // namespace engine
