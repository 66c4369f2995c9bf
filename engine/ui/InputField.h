// InputField: an editable line of text shown through textComponent (placeholder while empty).
// It takes focus when clicked or selected and gives it up when deselected; while focused, the
// input module feeds typed text (AppendText), Backspace and Submit. Characters are checked
// against contentType:
//   Standard       anything but line breaks
//   IntegerNumber  digits, and '-' as the first character
//   DecimalNumber  digits, '-' first, one decimal point ('.' or ',', stored as '.')
//   Alphanumeric   letters and digits;  Pin  digits;  Password  anything, shown as '*'
// set_text applies the same filter and characterLimit (0: none). Main thread only.
#pragma once

#include "engine/core/ClassName.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  enum class ContentType { Standard = 0, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4, Password = 7, Pin = 8 };

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  int32_t characterLimit = 0;
  bool readOnly = false;
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;
  Event<std::string> onSelect;    ///< focus gained (selected), with the text
  Event<std::string> onDeselect;  ///< focus lost (deselected), with the text

  const std::string& text() const { return _text; }
  void set_text(const std::string& s) { SetText(s, true); }
  void SetTextWithoutNotify(const std::string& s) { SetText(s, false); }
  bool isFocused() const { return _focused; }

  void ActivateInputField();
  /// Ends editing: onEndEdit with the text.
  void DeactivateInputField();
  /// Typed characters (UTF-8) at the end of the text, each checked; false when all were refused.
  bool AppendText(const std::string& typed);
  void Backspace();
  /// Enter: ends editing.
  void Submit() { DeactivateInputField(); }

  /// The character to insert for `ch` typed at the end of `text`, or 0 when refused.
  static char Validate(ContentType type, const std::string& text, char ch);

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  ENGINE_CLASS_NAME("Engine.UI.InputField")

 private:
  void SetText(const std::string& s, bool sendCallback);
  void UpdateLabel();
  std::string _text;
  bool _focused = false;
};

}  // namespace engine
