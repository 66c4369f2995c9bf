/*
 * Filters text into _text, mirrors it in the label and tracks editing focus. SetText and
 * AppendText both pass through Filter, which asks Validate about each ASCII character. Every
 * change stores the text, then refreshes the label, then notifies, so listeners find the label up
 * to date.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <cctype>

namespace engine {

char InputField::Validate(ContentType type, const std::string& text, char ch) {
  bool digit = ch >= '0' && ch <= '9';
  switch (type) {
    case ContentType::Standard:
    case ContentType::Password:
      return (ch == '\n' || ch == '\r') ? 0 : ch;
    case ContentType::IntegerNumber:
      if (digit) return ch;
      if (ch == '-' && text.empty()) return ch;
      return 0;
    case ContentType::DecimalNumber:
      if (digit) return ch;
      if (ch == '-' && text.empty()) return ch;
      // A comma is stored as '.', so looking for '.' alone finds an earlier separator of either
      // kind.
      if ((ch == '.' || ch == ',') && text.find('.') == std::string::npos) return '.';
      return 0;
    case ContentType::Alphanumeric:
      // isalnum is undefined for negative char values, hence the cast.
      return std::isalnum(static_cast<unsigned char>(ch)) ? ch : 0;
    case ContentType::Pin:
      return digit ? ch : 0;
  }
  return 0;
}

namespace {
/// Appends what `type` accepts of `typed`, within `limit` characters; true when anything was added.
bool Filter(InputField::ContentType type, int32_t limit, std::string& text, const std::string& typed) {
  bool added = false;
  for (size_t i = 0; i < typed.size(); ++i) {
    if (limit > 0 && static_cast<int32_t>(text.size()) >= limit) break;
    unsigned char c = static_cast<unsigned char>(typed[i]);
    if (c >= 0x80) {
      // A whole UTF-8 sequence; only free text takes it.
      size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      if (type == InputField::ContentType::Standard || type == InputField::ContentType::Password) {
        text += typed.substr(i, len);
        added = true;
      }
      // Skips the sequence even when it was refused. For a lead byte 0xE2, len is 3: i moves by 2
      // here and by 1 in the loop header.
      i += len - 1;
      continue;
    }
    // Each character is checked against the text accepted so far: "1.2.3" as DecimalNumber gives
    // "1.23".
    if (char ok = InputField::Validate(type, text, typed[i])) {
      text += ok;
      added = true;
    }
  }
  return added;
}
}  // namespace

void InputField::SetText(const std::string& s, bool sendCallback) {
  // Starts from an empty string, so the limit and the leading '-' rule apply to the whole of s.
  std::string filtered;
  Filter(contentType, characterLimit, filtered, s);
  // Unchanged text raises no event, so a listener that sets the same text again does not loop.
  if (filtered == _text) return;
  _text = std::move(filtered);
  UpdateLabel();
  if (sendCallback) onValueChanged.Invoke(_text);
}

bool InputField::AppendText(const std::string& typed) {
  if (!_focused || readOnly) return false;
  // Works on a copy, so refused input leaves _text as it was.
  std::string next = _text;
  if (!Filter(contentType, characterLimit, next, typed)) return false;
  _text = std::move(next);
  UpdateLabel();
  onValueChanged.Invoke(_text);
  return true;
}

void InputField::Backspace() {
  if (!_focused || readOnly || _text.empty()) return;
  // Remove one UTF-8 character.
  size_t cut = _text.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(_text[cut]) & 0xC0) == 0x80) --cut;
  // cut is now at the lead byte. "aé" is 61 C3 A9: cut goes from 2 to 1 and "a" remains.
  _text.erase(cut);
  UpdateLabel();
  onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable() || _focused) return;
  _focused = true;
  UpdateLabel();
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  // Cleared before onEndEdit, so a listener that deactivates the field again returns at once.
  _focused = false;
  UpdateLabel();
  onEndEdit.Invoke(_text);
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent.get())
    t->set_text(contentType == ContentType::Password ? std::string(_text.size(), '*') : _text);
  if (Graphic* p = placeholder.get()) p->set_enabled(_text.empty());
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left) ActivateInputField();
}
void InputField::OnSubmit(BaseEventData&) {
  if (_focused) DeactivateInputField();
  else ActivateInputField();
}
void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
  onSelect.Invoke(_text);
}
void InputField::OnDeselect(BaseEventData& e) {
  // Ends editing first, so onEndEdit comes before onDeselect.
  DeactivateInputField();
  Selectable::OnDeselect(e);
  onDeselect.Invoke(_text);
}
void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}
void InputField::OnDisable() {
  // A disabled field must not keep focus; a running edit still reports onEndEdit.
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace engine
