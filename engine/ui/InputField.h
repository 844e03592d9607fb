#pragma once
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;

// An editable line of text. A click focuses it; typed text goes through Type (the keyboard stand-in) and is
// cut to characterLimit (code points; 0 means no limit); onValueChanged reports each change and onEndEdit the
// text when editing ends.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard = 0, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4, Name = 5,
                           EmailAddress = 6, Password = 7, Pin = 8 };
  using TextEvent = UIEvent<const std::string&>;

  void OnDisable() override;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType t) { contentType_ = t; }
  bool readOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  Text* textComponent() const;
  void SetTextComponent(Text* t);
  Text* placeholder() const;
  void SetPlaceholder(Text* t);

  TextEvent& onValueChanged() { return onValueChanged_; }
  TextEvent& onEndEdit() { return onEndEdit_; }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends editing and raises onEndEdit.
  void DeactivateInputField();
  // Types characters at the end while focused and not read-only (characters the content type refuses are
  // dropped); "\b" removes the last code point.
  void Type(std::string_view typed);

  void OnPointerClick(PointerEventData& eventData) override;

 private:
  void Apply(std::string text, bool notify);
  void RefreshTexts();
  std::string text_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  bool readOnly_ = false;
  bool focused_ = false;
  Ref<Text> textComponent_;
  Ref<Text> placeholder_;
  TextEvent onValueChanged_;
  TextEvent onEndEdit_;
};

}  // namespace engine
