#include "Tramwick.Upgrades/Api/Upgradable.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/tween/Tweens.h"

namespace Tramwick::Upgrades {

namespace tw = engine::tween;

// ---- Upgradable -----------------------------------------------------------------------------

std::shared_ptr<engine::Material> Upgradable::SelectionMaterial() const {
  if (!_materialData) return nullptr;
  // Level 0 means not bought yet and gets the selected material; other levels get the purchased
  // one.
  return _currentLevel == 0 ? _materialData->selectedMaterial : _materialData->purchasedMaterial;
}

std::shared_ptr<engine::Material> Upgradable::DefaultMaterial() const {
  return _materialData ? _materialData->defaultMaterial : nullptr;
}

void Upgradable::StepLevel(int32_t count) {
  // Wraps round: with 3 levels, 0 goes to 1, 1 to 2 and 2 back to 0. The check on count avoids a
  // modulo by zero when there are no levels.
  _currentLevel = count > 0 ? (_currentLevel + 1) % count : 0;
  Price = PriceOf(_currentLevel);
  _onUpgrade.Notify(*this);
}

void Upgradable::AnimateChange(std::function<void()> swap) {
  // Level 1 is swapped in at once; later levels, and level 0 after a wrap, go through the tween.
  if (_currentLevel == 1) {
    swap();
    return;
  }
  engine::Transform* t = transform();
  // Ends a tween still running on this transform, so that two quick upgrades do not both drive its
  // scale.
  tw::Kill(t, true);
  // The swap runs when the object is down to a tenth of its height, which hides the change: 0.5 s
  // down, swap, 0.5 s back up. The callback owns swap because it runs after this method has
  // returned.
  tw::DOScaleY(t, 0.1f, 0.5f)->SetEase(engine::Ease::InBack).OnComplete([t, swap = std::move(swap)] {
    swap();
    tw::DOScaleY(t, 1.0f, 0.5f)->SetEase(engine::Ease::OutBack);
  });
}

namespace {
void SetAll(engine::Renderer* r, const std::shared_ptr<engine::Material>& m) {
  // A null material leaves the current one in place, so an object without material data keeps its
  // look.
  if (r && m) r->set_sharedMaterial(m);
}
}  // namespace

// ---- UpgradableObject -----------------------------------------------------------------------

void UpgradableObject::ShowLevel(int32_t level) {
  // A level outside _levels keeps the present mesh; the material is set in either case.
  if (_meshFilter && level >= 0 && level < static_cast<int32_t>(_levels.size())) _meshFilter->set_mesh(_levels[level]);
  SetAll(_renderer.get(), SelectionMaterial());
}

void UpgradableObject::Paint(const std::shared_ptr<engine::Material>& material, bool shown) {
  SetAll(_renderer.get(), material);
  if (_renderer) _renderer->set_enabled(shown);
}

void UpgradableObject::Select() {
  Paint(SelectionMaterial(), true);
  OnSelect.Invoke();
}

void UpgradableObject::Deselect() {
  LevelledUpgradable::Deselect();
  for (auto& p : _props)
    if (p) p->set_enabled(_currentLevel > 0);
}

}  // namespace Tramwick::Upgrades

namespace Upgrades {

namespace tw = engine::tween;

// ---- MeshPackUpgradable ---------------------------------------------------------------------

void MeshPackUpgradable::ShowLevel(int32_t level) {
  for (auto& v : _visualControllers) {
    if (!v) continue;
    if (level >= 0 && level < static_cast<int32_t>(_levels.size())) v->SetMesh(_levels[level]);
    if (auto m = SelectionMaterial()) v->SetMaterial(m);
  }
}

void MeshPackUpgradable::Paint(const std::shared_ptr<engine::Material>& material, bool shown) {
  for (auto& v : _visualControllers) {
    if (!v) continue;
    if (material) v->SetMaterial(material);
    v->EnableRenderer(shown);
  }
}

// ---- UpgradableTemplate ---------------------------------------------------------------------

void UpgradableTemplate::ShowLevel(int32_t level) {
  if (_instance) engine::Object::Destroy(_instance.get());
  _instance = nullptr;
  _materialChanger = nullptr;
  if (level < 0 || level >= static_cast<int32_t>(_levels.size()) || !_levels[level]) return;
  _instance = engine::Instantiate(_levels[level].get(), transform()->position(), transform()->rotation(), transform());
  if (_instance) _materialChanger = _instance->GetComponentInChildren<Tramwick::Upgrades::MaterialChanger>(true);
}

void UpgradableTemplate::Paint(const std::shared_ptr<engine::Material>& material, bool shown) {
  if (!_materialChanger) return;
  if (material) _materialChanger->SetMaterial(material);
  _materialChanger->EnableRenderer(shown);
}

void UpgradableTemplate::ShowUpgrade() {
  ShowLevel(_currentLevel);
  if (!_materialChanger) return;
  if (_materialData && _materialData->purchasedMaterial) _materialChanger->SetMaterial(_materialData->purchasedMaterial);
  _materialChanger->EnableRenderer(true);
}

}  // namespace Upgrades

namespace Tramwick::Upgrades {

// ---- UpgradableEscalator --------------------------------------------------------------------

MaterialChanger* UpgradableEscalator::ChangerOf(int32_t level) const {
  if (level < 0 || level >= static_cast<int32_t>(_levels.size()) || !_levels[level]) return nullptr;
  return _levels[level]->GetComponent<MaterialChanger>();
}

void UpgradableEscalator::Start() {
  View::Start();
  // Leaves at most the current level's object active; Upgrade relies on this, as it switches off
  // just the old one.
  for (size_t i = 0; i < _levels.size(); ++i)
    if (_levels[i]) _levels[i]->SetActive(static_cast<int32_t>(i) == _currentLevel);
  Deselect();
  Price = PriceOf(_currentLevel);
}

void UpgradableEscalator::Select() {
  if (auto* c = ChangerOf(_currentLevel); c && _materialData) c->SetMaterial(_materialData->purchasedMaterial);
  OnSelect.Invoke();
}

void UpgradableEscalator::Deselect() {
  if (auto* c = ChangerOf(_currentLevel)) c->SetMaterial(DefaultMaterial());
}

void UpgradableEscalator::Upgrade() {
  // Kept because StepLevel overwrites _currentLevel. With a single level old and new are the same
  // object, which goes off and then on again.
  const int32_t old = _currentLevel;
  StepLevel(static_cast<int32_t>(_levels.size()));
  if (auto* c = ChangerOf(old)) c->SetMaterial(DefaultMaterial());
  if (old >= 0 && old < static_cast<int32_t>(_levels.size()) && _levels[old]) _levels[old]->SetActive(false);
  if (_currentLevel < static_cast<int32_t>(_levels.size()) && _levels[_currentLevel]) {
    engine::GameObject* next = _levels[_currentLevel].get();
    next->SetActive(true);
    // The speed is inverse to the duration: 5 s gives 5 and 10 s gives 2.5. A duration of 0 or
    // less gives 0 and avoids the division.
    const float speed = _duration > 0.0f ? 25.0f / _duration : 0.0f;
    for (auto* a : next->GetComponentsInChildren<engine::Animator>(true)) a->SetFloat("speed", speed);
  }
  if (auto* c = ChangerOf(_currentLevel); c && _materialData) c->SetMaterial(_materialData->purchasedMaterial);
}

}  // namespace Tramwick::Upgrades
