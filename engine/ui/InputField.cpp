/*
 * Holds the text of an editable field and keeps its two labels in step with it. Typed characters
 * are filtered one by one in Type, then take the same path as the setters through Apply, which
 * cuts, stores, refreshes the labels and, if asked, raises onValueChanged. The content type
 * filters typing only, so SetText can store text that Type would refuse. Typing needs focus, which
 * a left click gives to an active, interactable field.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/ui/Text.h"

namespace engine {

namespace {
// Cuts a UTF-8 string to `limit` code points (0: no limit).
std::string CutToLimit(std::string s, int limit) {
  if (limit <= 0) return s;
  int points = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a code point, so only the others count. With limit 2,
    // "aéb" (four bytes) is cut at the b and keeps three bytes.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (points == limit) {
        s.resize(i);
        return s;
      }
      ++points;
    }
  }
  return s;
}

bool Accepts(InputField::ContentType type, char c, const std::string& current) {
  auto u = static_cast<unsigned char>(c);
  switch (type) {
    case InputField::ContentType::IntegerNumber:
      // The minus is taken only as the first character: "-5" passes, while "5-" loses its minus.
      return std::isdigit(u) || (c == '-' && current.empty());
    case InputField::ContentType::DecimalNumber:
      return std::isdigit(u) || (c == '-' && current.empty()) ||
             (c == '.' && current.find('.') == std::string::npos);
    case InputField::ContentType::Pin:
      return std::isdigit(u);
    case InputField::ContentType::Alphanumeric:
      // Type passes single bytes, so those from 0x80 up are let through to keep multi-byte letters
      // whole.
      return std::isalnum(u) || u >= 0x80;
    default:
      return c != '\n' && c != '\r';
  }
}
}  // namespace

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused_) DeactivateInputField();
}

void InputField::SetText(std::string text) { Apply(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Apply(std::move(text), false); }

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit;
  Apply(text_, true);
}

void InputField::Apply(std::string text, bool notify) {
  text = CutToLimit(std::move(text), characterLimit_);
  // Unchanged text raises no event, but the refresh still applies a content type set since the
  // last one.
  if (text == text_) {
    RefreshTexts();
    return;
  }
  text_ = std::move(text);
  RefreshTexts();
  if (notify) onValueChanged_.Invoke(text_);
}

Text* InputField::textComponent() const { return textComponent_.get(); }
void InputField::SetTextComponent(Text* t) {
  textComponent_ = t;
  RefreshTexts();
}
Text* InputField::placeholder() const { return placeholder_.get(); }
void InputField::SetPlaceholder(Text* t) {
  placeholder_ = t;
  RefreshTexts();
}

void InputField::RefreshTexts() {
  if (textComponent_) {
    textComponent_->SetText(contentType_ == ContentType::Password || contentType_ == ContentType::Pin
                                ? std::string(text_.size(), '*')
                                : text_);
  }
  if (placeholder_) placeholder_->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsActiveAndInteractable()) return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Focus is cleared before the event, so a listener that ends editing again returns at once and
  // onEndEdit is not raised twice.
  focused_ = false;
  onEndEdit_.Invoke(text_);
}

void InputField::Type(std::string_view typed) {
  if (!focused_ || readOnly_) return;
  std::string next = text_;
  for (char c : typed) {
    if (c == '\b') {
      while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80) next.pop_back();
      if (!next.empty()) next.pop_back();
    } else if (Accepts(contentType_, c, next)) {
      next.push_back(c);
    }
  }
  SetText(std::move(next));
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  ActivateInputField();
}

}  // namespace engine
