// The views of the cheat entries, one class per kind (button with inputs, read-out, message
// line, picture, switch, slider), and the input fields of an operation's parameters. An entry
// view subscribes to its entry's listener dependencies when it is initialised (so it refreshes
// when the watched value changes) and unsubscribes when destroyed. Main thread only.
#pragma once

#include "ZarvoApp.Cheats/Api/CheatReferences.h"
#include "ZarvoApp.Cheats/Impl/View/CheatViewBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace ZarvoApp::Cheats::Impl::View {

class CheatEntryView : public CheatViewBase {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Impl.View.CheatEntryView")
  using CheatViewBase::Initialize;
  engine::Ref<engine::Text> _cheatNameText;

  virtual void Initialize(const Api::MethodRef& cheatEntry, CheatViewBuilder* viewBuilder);
  void OnDestroy() override;
  virtual void Refresh() = 0;
  const Api::MethodRef& entry() const { return _cheatReference; }

 protected:
  /// The entry's first dependency of a kind, or nullptr.
  Api::CheatMethodReference* FirstDependency(Api::CheatMethodTypes type) const;

  Api::MethodRef _cheatReference;
  Api::CheatCallback _refreshCallback;
};

}  // namespace ZarvoApp::Cheats::Impl::View

namespace Core::Cheats::View {

namespace Api = ::ZarvoApp::Cheats::Api;
using ::ZarvoApp::Cheats::Impl::View::CheatEntryView;
using ::ZarvoApp::Cheats::Impl::View::CheatViewBuilder;

/// The input field of one parameter of an operation.
class ACheatInputView : public CheatEntryView, public engine::IPointerDownHandler {
 public:
  ENGINE_CLASS_NAME("Core.Cheats.View.ACheatInputView")
  using CheatEntryView::Initialize;
  engine::Ref<engine::RectTransform> _cheatNameContainer;

  virtual Api::CheatValue InputValue() const = 0;
  virtual bool IsValid() const = 0;
  virtual void Initialize(const Api::CheatParameterInfo& info);
  void Refresh() override {}

  void Awake() override;
  /// Moves the name container up and out while the field is being edited.
  void SetSelected(bool selected);
  /// A press makes this object the UI's selected object.
  void Select();
  void OnPointerDown(engine::PointerEventData& e) override { Select(); }

 protected:
  engine::Vector2 _defaultNamePos, _defaultNameSize;
  engine::Vector2 _selectedNamePos, _selectedNameSize;
  bool _hasDefaults = false;
};

class CheatBooleanInputView : public ACheatInputView {
 public:
  ENGINE_CLASS_NAME("Core.Cheats.View.CheatBooleanInputView")
  using ACheatInputView::Initialize;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::GameObject> _toggleOn;
  engine::Ref<engine::GameObject> _toggleOff;

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool value);
  Api::CheatValue InputValue() const override { return Api::CheatValue(_isOn); }
  bool IsValid() const override { return true; }
  void Initialize(const Api::CheatParameterInfo& info) override;
  void Awake() override;

 private:
  bool _isOn = false;
  bool _wired = false;
};

class CheatTextInputView : public ACheatInputView {
 public:
  ENGINE_CLASS_NAME("Core.Cheats.View.CheatTextInputView")
  using ACheatInputView::Initialize;
  engine::Ref<engine::InputField> _inputField;

  Api::CheatValue InputValue() const override;
  bool IsValid() const override;
  void Initialize(const Api::CheatParameterInfo& info) override;

 private:
  bool _canBeEmpty = false;
  bool _isTypeSupported = true;
};

class CheatDataGetterView : public CheatEntryView {
 public:
  ENGINE_CLASS_NAME("Core.Cheats.View.CheatDataGetterView")
  engine::Ref<engine::Text> _dataText;
  void Refresh() override;
};

class CheatMessageView : public CheatDataGetterView {
 public:
  ENGINE_CLASS_NAME("Core.Cheats.View.CheatMessageView")
  engine::Ref<engine::GameObject> _infoStyle;
  engine::Ref<engine::GameObject> _warningStyle;
  engine::Ref<engine::GameObject> _errorStyle;
  void Refresh() override;
};

}  // namespace Core::Cheats::View

namespace ZarvoApp::Cheats::Impl::View {

class CheatOperationView : public CheatEntryView {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Impl.View.CheatOperationView")
  engine::Ref<engine::Button> _applyButton;
  engine::Ref<engine::RectTransform> _root;  ///< where the input fields go

  void Initialize(const Api::MethodRef& cheatEntry, CheatViewBuilder* viewBuilder) override;
  void Refresh() override {}
  /// Runs the entry with the inputs' values, when every input is valid; false otherwise.
  bool Execute();
  const std::vector<Core::Cheats::View::ACheatInputView*>& inputFields() const { return _inputFields; }

 private:
  std::vector<Core::Cheats::View::ACheatInputView*> _inputFields;
};

class CheatImageGetterView : public CheatEntryView {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Impl.View.CheatImageGetterView")
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Text> _errorText;
  void Refresh() override;
};

class CheatToggleView : public CheatEntryView {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Impl.View.CheatToggleView")
  engine::Ref<engine::Button> _toggleButton;
  engine::Ref<engine::GameObject> _toggleOn;
  engine::Ref<engine::GameObject> _toggleOff;

  void Initialize(const Api::MethodRef& cheatEntry, CheatViewBuilder* viewBuilder) override;
  void Refresh() override;
  /// What the toggle button does: runs the entry.
  void Toggle();
};

class CheatSliderView : public CheatEntryView {
 public:
  ENGINE_CLASS_NAME("ZarvoApp.Cheats.Impl.View.CheatSliderView")
  engine::Ref<engine::Slider> _slider;

  void Initialize(const Api::MethodRef& cheatEntry, CheatViewBuilder* viewBuilder) override;
  void Refresh() override;
};

}  // namespace ZarvoApp::Cheats::Impl::View
