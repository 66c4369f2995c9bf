/*
 * Binds cheat entries to widgets and runs them from user input. CheatEntryView::Initialize stores
 * the entry, subscribes one refresh callback to its listener dependencies and calls Refresh, which
 * each kind of view implements; later refreshes arrive through that callback until OnDestroy ends
 * the subscription. Switches and sliders run their entry on input but read the state they show
 * from a separate getter dependency. An operation builds input views for its parameters and
 * collects their values when its button is clicked. Input views are set up from a parameter
 * description and hold no entry.
 */
#include "ZarvoApp.Cheats/Impl/View/CheatEntryViews.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"
#include "engine/ui/EventSystem.h"

#include <cctype>

namespace ZarvoApp::Cheats::Impl::View {

using namespace Api;
using namespace Core::Cheats::View;

// --- CheatEntryView ----------------------------------------------------------------------------

void CheatEntryView::Initialize(const MethodRef& cheatEntry, CheatViewBuilder* viewBuilder) {
  CheatViewBase::Initialize(viewBuilder);
  _cheatReference = cheatEntry;
  if (_cheatNameText) _cheatNameText->set_text(cheatEntry ? cheatEntry->Name() : std::string());
  // The callback captures this, so it must not outlive the view. It is kept in a member so that
  // OnDestroy can hand the same object back to the listeners.
  _refreshCallback = ZarvoApp::Utils::MakeObserver<>([this] { Refresh(); });
  if (!cheatEntry) return;
  // A listener is run with two arguments, the callback and a flag: true subscribes here, false
  // unsubscribes in OnDestroy.
  for (const MethodRef& dep : cheatEntry->Dependencies)
    if (dep->MethodType() == CheatMethodTypes::Listener) dep->Execute({CheatValue(_refreshCallback), CheatValue(true)});
  // This virtual call runs while a derived Initialize is still at its base call, so a derived
  // Refresh must not count on anything set up after that.
  Refresh();
}

void CheatEntryView::OnDestroy() {
  // Without an entry nothing was subscribed, so there is nothing to undo. Input views take this
  // way out too.
  if (!_cheatReference) return;
  for (const MethodRef& dep : _cheatReference->Dependencies)
    if (dep->MethodType() == CheatMethodTypes::Listener) dep->Execute({CheatValue(_refreshCallback), CheatValue(false)});
}

CheatMethodReference* CheatEntryView::FirstDependency(CheatMethodTypes type) const {
  if (!_cheatReference) return nullptr;
  for (const MethodRef& dep : _cheatReference->Dependencies)
    if (dep->MethodType() == type) return dep.get();
  return nullptr;
}

// --- CheatOperationView ------------------------------------------------------------------------

void CheatOperationView::Initialize(const MethodRef& cheatEntry, CheatViewBuilder* viewBuilder) {
  CheatEntryView::Initialize(cheatEntry, viewBuilder);
  if (_applyButton) _applyButton->onClick.AddListener([this] { Execute(); });
  if (!cheatEntry || !viewBuilder) return;
  engine::Transform* root = _root ? static_cast<engine::Transform*>(_root.get()) : transform();
  // An entry made for an enumerated value gets that value as its first argument.
  size_t first = cheatEntry->Link ? 1 : 0;
  // With three parameters and a Link, i starts at 1 and only the second and third get an input;
  // without a Link all three do.
  for (size_t i = first; i < cheatEntry->ParametersInfo.size(); ++i) {
    const CheatParameterInfo& p = cheatEntry->ParametersInfo[i];
    ACheatInputView* input = nullptr;
    // Types other than Boolean go to the text input, even those it does not support: it then
    // reports itself as not valid, and Execute refuses to run the entry.
    if (p.Type == CheatValueType::Boolean)
      input = viewBuilder->BuildView<CheatBooleanInputView>(root);
    else
      input = viewBuilder->BuildView<CheatTextInputView>(root);
    if (!input) continue;
    input->Initialize(p);
    _inputFields.push_back(input);
  }
  if (_applyButton) _applyButton->transform()->SetAsLastSibling();
}

// All or nothing: values are gathered in parameter order, and the first input that is not valid
// ends the call before the entry runs. True means that the entry was run; its own result is
// dropped.
bool CheatOperationView::Execute() {
  if (!_cheatReference) return false;
  std::vector<CheatValue> values;
  for (ACheatInputView* input : _inputFields) {
    if (!input->IsValid()) {
      engine::Debug::LogWarning(std::string(kShortName) + ".Execute: cheat \"" + _cheatReference->Name() +
                                "\" not run: an input is not valid");
      return false;
    }
    values.push_back(input->InputValue());
  }
  engine::Debug::Log(std::string(kShortName) + ".Execute: running cheat \"" + _cheatReference->Name() + "\" (id \"" +
                     _cheatReference->Id() + "\")");
  _cheatReference->Execute(values);
  return true;
}

// --- CheatImageGetterView ----------------------------------------------------------------------

void CheatImageGetterView::Refresh() {
  if (!_cheatReference) return;
  std::string path = _cheatReference->Execute({}).ToText();
  // An empty path skips the load and counts as not found: the image is hidden and the error text
  // shown.
  std::shared_ptr<engine::Sprite> sprite = path.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(path);
  if (_image) {
    _image->sprite = sprite;
    _image->gameObject()->SetActive(sprite != nullptr);
  }
  if (_errorText) {
    _errorText->set_text("Image \"" + path + "\" not found!");
    _errorText->gameObject()->SetActive(sprite == nullptr);
  }
}

// --- CheatToggleView ---------------------------------------------------------------------------

void CheatToggleView::Initialize(const MethodRef& cheatEntry, CheatViewBuilder* viewBuilder) {
  CheatEntryView::Initialize(cheatEntry, viewBuilder);
  if (_toggleButton) _toggleButton->onClick.AddListener([this] { Toggle(); });
}

// Leaves the on and off objects alone: they follow the getter at the next Refresh, for example one
// raised by a listener dependency.
void CheatToggleView::Toggle() {
  if (!_cheatReference) return;
  engine::Debug::Log(std::string(kShortName) + ".Toggle: running cheat \"" + _cheatReference->Name() + "\" (id \"" +
                     _cheatReference->Id() + "\")");
  _cheatReference->Execute({});
}

void CheatToggleView::Refresh() {
  bool on = false;
  if (CheatMethodReference* getter = FirstDependency(CheatMethodTypes::DataGetter)) {
    // Without a getter, or when its result does not convert to a Boolean, the switch shows as off.
    auto converted = ConvertCheatValue(getter->Execute({}), CheatValueType::Boolean);
    on = converted && CheatValueAs<bool>(*converted);
  }
  if (_toggleOn) _toggleOn->SetActive(on);
  if (_toggleOff) _toggleOff->SetActive(!on);
}

// --- CheatSliderView ---------------------------------------------------------------------------

void CheatSliderView::Initialize(const MethodRef& cheatEntry, CheatViewBuilder* viewBuilder) {
  // The base call already runs Refresh, so the slider takes its first value before the listener
  // below exists, and showing that value cannot run the entry.
  CheatEntryView::Initialize(cheatEntry, viewBuilder);
  if (_slider)
    _slider->onValueChanged.AddListener([this](float v) {
      if (_cheatReference) _cheatReference->Execute({CheatValue(v)});
    });
}

void CheatSliderView::Refresh() {
  if (!_cheatReference) return;
  CheatMethodReference* getter = FirstDependency(CheatMethodTypes::DataGetter);
  if (!getter) {
    engine::Debug::LogError("Cheat slider " + _cheatReference->Name() + " (id " + _cheatReference->Id() +
                            ") missing getter method dependency!");
    return;
  }
  auto converted = ConvertCheatValue(getter->Execute({}), CheatValueType::Single);
  if (converted && _slider) _slider->set_value(CheatValueAs<float>(*converted));
}

}  // namespace ZarvoApp::Cheats::Impl::View

namespace Core::Cheats::View {

using namespace ::ZarvoApp::Cheats::Api;

// --- ACheatInputView ---------------------------------------------------------------------------

void ACheatInputView::Awake() {
  if (!_cheatNameContainer) return;
  _defaultNamePos = _cheatNameContainer->anchoredPosition();
  _defaultNameSize = _cheatNameContainer->sizeDelta();
  // For a name box 20 high at y 0, the selected height is 40 and the selected y is 0 + 40 / 2 =
  // 20. The size must be computed first because the position uses it.
  _selectedNameSize = {_defaultNameSize.x, _defaultNameSize.y * 2.0f};
  _selectedNamePos = {_defaultNamePos.x, _defaultNamePos.y + _selectedNameSize.y / 2.0f};
  _hasDefaults = true;
}

void ACheatInputView::Initialize(const CheatParameterInfo& info) {
  if (_cheatNameText) _cheatNameText->set_text(info.Name);
}

void ACheatInputView::SetSelected(bool selected) {
  // Until Awake has measured the container there are no positions to apply. Both states are
  // absolute, so selecting twice does not move the name twice.
  if (!_cheatNameContainer || !_hasDefaults) return;
  _cheatNameContainer->set_anchoredPosition(selected ? _selectedNamePos : _defaultNamePos);
  _cheatNameContainer->set_sizeDelta(selected ? _selectedNameSize : _defaultNameSize);
}

void ACheatInputView::Select() {
  if (auto* es = engine::EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

// --- CheatBooleanInputView ---------------------------------------------------------------------

void CheatBooleanInputView::Awake() {
  ACheatInputView::Awake();
  // The _wired flag keeps a second Awake from adding a second listener; two would flip the value
  // twice per click and leave it unchanged.
  if (_button && !_wired) {
    _wired = true;
    _button->onClick.AddListener([this] { SetIsOn(!_isOn); });
  }
}

void CheatBooleanInputView::SetIsOn(bool value) {
  _isOn = value;
  if (_toggleOn) _toggleOn->SetActive(value);
  if (_toggleOff) _toggleOff->SetActive(!value);
}

void CheatBooleanInputView::Initialize(const CheatParameterInfo& info) {
  ACheatInputView::Initialize(info);
  std::string d = info.DefaultValue.value_or("");
  for (char& c : d) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // "True" and "TRUE" switch the input on; "1", an empty text or no default leave it off.
  SetIsOn(d == "true");
}

// --- CheatTextInputView ------------------------------------------------------------------------

CheatValue CheatTextInputView::InputValue() const { return CheatValue(_inputField ? _inputField->text() : std::string()); }

// An empty field is not valid for an Int32 but is for a String; an unsupported type is not valid
// whatever the text. A missing field counts as empty. The text itself is not parsed here.
bool CheatTextInputView::IsValid() const {
  bool empty = !_inputField || _inputField->text().empty();
  return (!empty || _canBeEmpty) && _isTypeSupported;
}

void CheatTextInputView::Initialize(const CheatParameterInfo& info) {
  ACheatInputView::Initialize(info);
  using CT = engine::InputField::ContentType;
  _isTypeSupported = true;
  _canBeEmpty = false;
  std::optional<CT> content;
  switch (info.Type) {
    case CheatValueType::SByte: case CheatValueType::Int16: case CheatValueType::Int32: case CheatValueType::Int64:
    case CheatValueType::Byte: case CheatValueType::UInt16: case CheatValueType::UInt32: case CheatValueType::UInt64:
      content = CT::IntegerNumber;
      break;
    case CheatValueType::Single: case CheatValueType::Double: case CheatValueType::Decimal:
      content = CT::DecimalNumber;
      break;
    case CheatValueType::Char: case CheatValueType::String:
      content = CT::Standard;
      _canBeEmpty = true;
      break;
    default:
      _isTypeSupported = false;
      engine::Debug::LogWarning(std::string("CheatTextInput: unsupported input type: ") + CheatValueTypeName(info.Type));
      break;
  }
  if (!_inputField) return;
  if (content) _inputField->contentType = *content;
  _inputField->set_text(info.DefaultValue.value_or(""));
  // The parameter's name moves up and out of the way while the field is edited.
  _inputField->onSelect.AddListener([this](const std::string&) { SetSelected(true); });
  _inputField->onDeselect.AddListener([this](const std::string&) { SetSelected(false); });
}

// --- CheatDataGetterView / CheatMessageView ----------------------------------------------------

void CheatDataGetterView::Refresh() {
  if (!_cheatReference || !_dataText) return;
  _dataText->set_text(_cheatReference->Execute({}).ToText());
}

void CheatMessageView::Refresh() {
  if (!_cheatReference) return;
  CheatValue result = _cheatReference->Execute({});
  const CheatMessageData* message = result.AsMessage();
  // Hiding the object does not end the subscription, which lasts until OnDestroy, so a later
  // refresh can bring the message back through the SetActive(true) below.
  if (!message || message->MessageType == CheatMessageTypes::None) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  if (_dataText) _dataText->set_text(message->Message);
  // All three styles are set on each shown message, so the style of an earlier message goes off
  // when the type changes.
  if (_infoStyle) _infoStyle->SetActive(message->MessageType == CheatMessageTypes::Info);
  if (_warningStyle) _warningStyle->SetActive(message->MessageType == CheatMessageTypes::Warning);
  if (_errorStyle) _errorStyle->SetActive(message->MessageType == CheatMessageTypes::Error);
}

}  // namespace Core::Cheats::View
