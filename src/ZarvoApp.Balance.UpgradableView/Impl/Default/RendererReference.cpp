/*
 * Swaps a renderer's materials for tinted copies and puts the originals back. SetMaterial and
 * ResetMaterial call EnsureDefaults first, so the originals are read before a swap can overwrite
 * them. Copies stay in _cache, keyed by selection material, so a repeated selection clones
 * nothing.
 */
#include "ZarvoApp.Balance.UpgradableView/Impl/Default/RendererReference.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace ZarvoApp::Balance::UpgradableView::Impl::Default {

void RendererReference::Refresh() {
  _refreshed = true;
  if (!Renderer) {
    engine::Debug::LogError(std::string(kShortName) + ".Refresh: cannot get materials because renderer is null!");
    return;
  }
  DefaultMaterials = Renderer->sharedMaterials;
}

void RendererReference::EnsureDefaults() {
  // Materials already listed are kept, and the flag allows one try, so repeated calls do not log a
  // missing renderer again.
  if (!_refreshed && DefaultMaterials.empty()) Refresh();
  _refreshed = true;
}

void RendererReference::SetMaterial(const std::shared_ptr<engine::Material>& material) {
  EnsureDefaults();
  if (!Renderer || !material) return;
  auto it = _cache.find(material.get());
  if (it == _cache.end()) {
    std::vector<std::shared_ptr<engine::Material>> copies;
    copies.reserve(DefaultMaterials.size());
    for (const auto& slot : DefaultMaterials) {
      auto copy = material->Clone();
      copy->mainTexture = slot ? slot->mainTexture : nullptr;
      // An empty slot's copy keeps the selection material's own colour and glow.
      if (slot) {
        engine::Color tinted = slot->color * material->color;
        // Alphas multiply: 0.8 on the slot and 0.5 on the selection give 0.4.
        tinted.a = slot->color.a * material->color.a;
        copy->color = tinted;
        copy->emission = std::max(slot->emission, material->emission);
      }
      copies.push_back(std::move(copy));
    }
    it = _cache.emplace(material.get(), std::move(copies)).first;
  }
  Renderer->sharedMaterials = it->second;
}

void RendererReference::ResetMaterial() {
  EnsureDefaults();
  if (Renderer) Renderer->sharedMaterials = DefaultMaterials;
}

void RendererReference::SetEnabled(bool value) {
  if (Renderer) Renderer->set_enabled(value);
}

bool RendererReference::Enabled() const { return Renderer && Renderer->enabled(); }

}  // namespace ZarvoApp::Balance::UpgradableView::Impl::Default
