/*
 * Fills seats with copies of random characters and keeps each one active only while it is in view
 * and its seat is available. Audience::Start has the subclass create the crowd, builds one culling
 * sphere per character and reads the first visibility; after that, culling events and Update both
 * go through Show. One index ties a character to its sphere, its visibility flag and, for
 * StaticCustomersManager, its seat and chair, so these lists must keep the same order.
 * AudienceCharacter plays idle triggers while enabled, and CullingGroupManager applies the same
 * view test to a given list of objects.
 */
#include "game/Static_Crowd/Audience.h"

#include "Game.Core.Loop/GameLoopUpdateManager.h"
#include "Snackora.AI/Api/Seat.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

namespace Static_Crowd {

using Game::Core::Public::GameLoopUpdateManager;

// ---- Audience --------------------------------------------------------------------------------

int32_t Audience::CountToSeat(size_t seats) const {
  // Multiplied in 64 bits before dividing, so the result rounds down: 7 seats at 50 % give 350 /
  // 100 = 3. The clamp keeps percentages below 0 or above 100 within the seats there are.
  const int64_t n = static_cast<int64_t>(seats) * _amount / 100;
  return static_cast<int32_t>(std::clamp<int64_t>(n, 0, static_cast<int64_t>(seats)));
}

engine::GameObject* Audience::GetRandomCharacter() const {
  std::vector<engine::GameObject*> present;
  for (const auto& c : _characters)
    if (c) present.push_back(c.get());
  if (present.empty()) return nullptr;
  return present[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(present.size())))];
}

void Audience::Start() {
  _cullingGroup = std::make_unique<engine::CullingGroup>();
  _spawnedCharacters = InstantiateCrowd();
  SetBoundingSpheres();
  _visible.assign(_spawnedCharacters.size(), false);
  _cullingGroup->onStateChanged = [this](const engine::CullingGroupEvent& e) {
    if (e.index >= 0 && e.index < static_cast<int32_t>(_spawnedCharacters.size())) {
      _visible[static_cast<size_t>(e.index)] = e.isVisible;
      Show(static_cast<size_t>(e.index));
    }
  };
  // The callback reports changes, so the starting state is read here for each character.
  for (size_t i = 0; i < _spawnedCharacters.size(); ++i) {
    _visible[i] = _cullingGroup->IsVisible(static_cast<int32_t>(i));
    Show(i);
  }
}

void Audience::Update() {
  // Seats come and go with the restaurant's upgrades: follow them.
  for (size_t i = 0; i < _spawnedCharacters.size() && i < _visible.size(); ++i) Show(i);
}

void Audience::Show(size_t i) {
  const bool placed = IsPlaced(i);  // asked every frame: placing may hold a chair
  const bool show = _visible[i] && placed;
  if (_spawnedCharacters[i]->activeSelf() != show) _spawnedCharacters[i]->SetActive(show);
}

void Audience::SetBoundingSpheres() {
  _boundingSpheres.clear();
  // Spheres are centred where the characters stand at this moment; later movement is not followed.
  for (engine::GameObject* c : _spawnedCharacters)
    _boundingSpheres.emplace_back(c->transform()->position(), _sphereRadius);
  _cullingGroup->SetBoundingSpheres(&_boundingSpheres);
  _cullingGroup->SetBoundingSphereCount(static_cast<int32_t>(_boundingSpheres.size()));
}

void Audience::OnDestroy() {
  // The group does not exist if the object is destroyed before Start.
  if (_cullingGroup) _cullingGroup->Dispose();
}

// ---- AudienceManager, StaticCustomersManager -------------------------------------------------

void Audience::PlaceAt(engine::GameObject* member, const engine::Transform& seat, bool randomRotation) {
  member->transform()->set_position(seat.position());
  if (randomRotation)
    member->transform()->set_rotation(engine::Quaternion::Euler(0.0f, static_cast<float>(engine::Random::Range(0, 360)), 0.0f));
  else
    member->transform()->set_rotation(seat.rotation());
}

std::vector<engine::GameObject*> AudienceManager::InstantiateCrowd() {
  std::vector<engine::GameObject*> out;
  _vacantSeats.clear();
  for (const auto& s : _seats)
    if (s) _vacantSeats.push_back(s.get());
  const int32_t n = CountToSeat(_vacantSeats.size());
  for (int32_t i = 0; i < n; ++i) {
    engine::GameObject* original = GetRandomCharacter();
    if (!original) break;
    engine::GameObject* c = engine::Instantiate(original, transform());
    // Each seat drawn is removed from the list, so no two characters share one. CountToSeat never
    // exceeds the number of vacant seats, so the list cannot run empty before a draw.
    const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(_vacantSeats.size())));
    PlaceAt(c, *_vacantSeats[pick], _randomRotation);
    _vacantSeats.erase(_vacantSeats.begin() + static_cast<std::ptrdiff_t>(pick));
    out.push_back(c);
  }
  return out;
}

void StaticSeat::ActivateFood() {
  engine::GameObject* food = _templatesCollection ? _templatesCollection->GetRandom() : nullptr;
  if (!food) return;
  const engine::Vector3 at = _foodPos ? _foodPos->position() : transform()->position();
  _food = engine::Instantiate(food, at, transform()->rotation(), transform());
}

void StaticCustomersManager::Update() {
  // Show calls IsPlaced, which reads `_allowed`, so the chairs are assigned first.
  AssignChairs();
  Audience::Update();
}

void StaticCustomersManager::AssignChairs() {
  _allowed.assign(_seatOf.size(), false);
  // Resized rather than reset, unlike `_allowed`: who holds a chair must carry over from frame to
  // frame.
  _holds.resize(_seatOf.size(), false);
  if (_chairOf.size() != _seatOf.size()) {
    _chairOf.clear();
    for (StaticSeat* seat : _seatOf) _chairOf.emplace_back(seat ? seat->GetComponent<AI::Seat>() : nullptr);
  }
  _built.assign(_seatOf.size(), true);
  size_t built = 0;
  for (size_t i = 0; i < _chairOf.size(); ++i) {
    const AI::Seat* chair = _chairOf[i].get();
    // A seat without an AI::Seat counts as built.
    _built[i] = !chair || chair->IsBuilt();
    built += _built[i] ? 1 : 0;
  }
  const size_t crowd = static_cast<size_t>(CountToSeat(built));
  // With 10 built chairs, 30 % and 4 customer chairs, the crowd is 3 and ranks 7 to 9 are allowed.
  // With 8 customer chairs only ranks 8 and 9 are. The crowd is never larger than `built`, so the
  // unsigned subtraction cannot wrap.
  const size_t firstForCrowd = std::max(built - crowd, static_cast<size_t>(_customerChairs));
  // Rank counts built chairs only; an unbuilt one takes no rank and stays disallowed.
  size_t rank = 0;
  for (size_t i = 0; i < _seatOf.size(); ++i)
    if (_built[i]) _allowed[i] = rank++ >= firstForCrowd;
}

// Besides answering, this claims or frees the chair and switches the dish.
bool StaticCustomersManager::IsPlaced(size_t i) {
  StaticSeat* seat = i < _seatOf.size() ? _seatOf[i] : nullptr;
  if (!seat) return true;
  if (_allowed.size() != _seatOf.size()) AssignChairs();
  AI::Seat* chair = _chairOf[i].get();
  bool placed = _allowed[i];
  if (chair) {
    // A customer on the chair keeps it; the diner comes once it is free.
    if (placed && !_holds[i] && chair->IsOcuppied) placed = false;
    // Written only on a change. A diner refused because a customer sits there has `placed` and
    // `_holds[i]` both false, so the customer's flag survives; a diner who loses the chair goes
    // from true to false and frees it.
    if (placed != _holds[i]) chair->IsOcuppied = placed;
  }
  _holds[i] = placed;
  // The dish shows with its diner.
  if (seat->_food && seat->_food->activeSelf() != placed) seat->_food->SetActive(placed);
  return placed;
}

std::vector<engine::GameObject*> StaticCustomersManager::InstantiateCrowd() {
  std::vector<engine::GameObject*> out;
  _seatOf.clear();
  _holds.clear();
  _allowed.clear();
  // A diner for every chair, in the seats' order; which of them show is decided each frame.
  for (const auto& s : _seats) {
    if (!s) continue;
    StaticSeat* seat = s.get();
    engine::GameObject* original = GetRandomCharacter();
    // No template is present at all, so later seats would fail too.
    if (!original) break;
    engine::GameObject* c = engine::Instantiate(original, transform());
    PlaceAt(c, *seat->transform(), _randomRotation);
    seat->ActivateFood();
    if (seat->_food) seat->_food->SetActive(false);
    // Pushed together with the character, after empty seats were skipped, so both lists share one
    // index.
    _seatOf.push_back(seat);
    out.push_back(c);
  }
  _holds.assign(_seatOf.size(), false);
  AssignChairs();
  // Seat the crowd's diners at once, so the customers arriving first find their chairs taken.
  for (size_t i = 0; i < _seatOf.size(); ++i) IsPlaced(i);
  return out;
}

// ---- AudienceCharacter -----------------------------------------------------------------------

void AudienceCharacter::Awake() {
  if (!_animator) _animator = GetComponentInChildren<engine::Animator>(true);
  _states.clear();
  for (const auto& n : _animParameters) _states.push_back(engine::Animator::StringToHash(n));
}

// Drawn once per character, so neighbours don't all change pose in step.
void AudienceCharacter::Start() { _stateUpdateInterval = engine::Random::Range(_stateUpdateRange.x, _stateUpdateRange.y); }

void AudienceCharacter::OnEnable() {
  // Registered only while enabled: a hidden character gets no updates and its timer stands still.
  if (GameLoopUpdateManager::Instance) GameLoopUpdateManager::Instance->RegisterUpdateableComponent(this);
  if (engine::Random::value() > 0.5f) PlayRandomState();
}

void AudienceCharacter::OnDisable() {
  if (GameLoopUpdateManager::Instance) GameLoopUpdateManager::Instance->DeregisterUpdateableComponent(this);
}

void AudienceCharacter::PlayRandomState() {
  if (_states.empty() || !_animator) return;
  _animator->SetTrigger(_states[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(_states.size())))]);
}

void AudienceCharacter::OnUpdate(float deltaTime) {
  time += deltaTime;
  if (time > _stateUpdateInterval) {
    PlayRandomState();
    time = 0.0f;
  }
}

// ---- CullingGroupManager ---------------------------------------------------------------------

void CullingGroupManager::Start() {
  _cullingGroup = std::make_unique<engine::CullingGroup>();
  _boundingSpheres.clear();
  // An empty slot still gets a sphere, at the manager's own position, so sphere and object indices
  // stay equal.
  for (const auto& o : _trackedObjects)
    _boundingSpheres.emplace_back((o ? o->transform()->position() : transform()->position()) + engine::Vector3(0, _verticalOffset, 0),
                                  _sphereRadius);
  _cullingGroup->SetBoundingSpheres(&_boundingSpheres);
  _cullingGroup->SetBoundingSphereCount(static_cast<int32_t>(_boundingSpheres.size()));
  _cullingGroup->onStateChanged = [this](const engine::CullingGroupEvent& e) {
    if (e.index >= 0 && e.index < static_cast<int32_t>(_trackedObjects.size()) && _trackedObjects[static_cast<size_t>(e.index)])
      _trackedObjects[static_cast<size_t>(e.index)]->SetActive(e.isVisible);
  };
  for (size_t i = 0; i < _trackedObjects.size(); ++i)
    if (_trackedObjects[i]) _trackedObjects[i]->SetActive(_cullingGroup->IsVisible(static_cast<int32_t>(i)));
}

void CullingGroupManager::OnDestroy() {
  if (_cullingGroup) _cullingGroup->Dispose();
}

}  // namespace Static_Crowd
