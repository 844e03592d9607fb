#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

// A string drawn in the object's rectangle. Rich-text tags are kept as written (nothing renders them);
// plainText() gives the string without them.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool v) { richText_ = v; }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }

  // The text without rich-text tags (<b>, <color=...>, <size=...> ...) when rich text is on.
  std::string plainText() const;
  // An estimate: half the font size per character of the longest line, the font size per line.
  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  std::string text_;
  bool richText_ = true;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
