/*
 * Builds the worker window's list and wires each panel so that its hire and fire buttons replace
 * each other. GenerateStaffPanels copies the template for each worker, puts the copy in the
 * scroll, fills it, then shows one of the two buttons from the worker's state. Later clicks swap
 * the buttons through the listeners added here.
 */
#include "game/UI/StaffPanelView.h"

#include "engine/data/SceneLoader.h"

namespace Tramwick::UI {

// One flag drives both buttons in opposite ways: ActivateFireButton(true) arrives here as false,
// which hides hire and shows fire.
void StaffPanelView::ActivateHireButton(bool value) {
  if (_hireButton) _hireButton->gameObject()->SetActive(value);
  if (_fireButton) _fireButton->gameObject()->SetActive(!value);
}

void StaffPanelView::SetHireButton(std::shared_ptr<Tramwick::Economics::ICurrency> currency, double price,
                                   std::function<void()> action) {
  if (!_hireButton) return;
  _hireButton->Initilize(std::move(currency), price, std::move(action));
  _hireButton->AddListener([this] {
    if (_fireButton) _fireButton->gameObject()->SetActive(true);
  });
  _hireButton->AddListener([this] {
    if (_hireButton) _hireButton->gameObject()->SetActive(false);
  });
}

void StaffPanelView::SetFireButton(std::function<void()> action) {
  if (!_fireButton) return;
  _fireButton->SetAction(std::move(action));
  _fireButton->AddListener([this] {
    if (_fireButton) _fireButton->gameObject()->SetActive(false);
  });
  _fireButton->AddListener([this] {
    if (_hireButton) _hireButton->gameObject()->SetActive(true);
  });
}

void WorkerWindowView::GenerateStaffPanels(const std::vector<engine::Ref<Tramwick::Project::Worker>>& workers,
                                           std::shared_ptr<Tramwick::Economics::ICurrency> currency) {
  if (_isActive) return;
  // Set before the template check, so a window without a template also counts as open until
  // OnDisable clears it.
  _isActive = true;
  if (_scroll) _scroll->RemoveAllItems();
  if (!_staffPanelTemplate) return;
  for (const auto& w : workers) {
    if (!w) continue;
    engine::GameObject* copy = engine::Instantiate(_staffPanelTemplate.get());
    if (!copy) continue;
    copy->SetActive(true);
    if (_scroll) _scroll->AddItem(copy);
    auto* panel = copy->GetComponent<StaffPanelView>();
    if (!panel) continue;
    Tramwick::Project::Worker* worker = w.get();
    panel->SetIcon(worker->Icon());
    // The handler keeps its own copy of the reference, as it runs after this loop has ended, and
    // tests it before use.
    panel->SetHireButton(currency, worker->Price(), [ref = w] {
      if (ref) ref->Hire();
    });
    panel->SetFireButton([ref = w] {
      if (ref) ref->Fire();
    });
    panel->ActivateFireButton(worker->IsActive());
  }
}

}  // namespace Tramwick::UI
