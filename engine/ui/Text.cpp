/*
 * Strips known rich-text tags and estimates the preferred size from character and line counts,
 * without measuring glyphs. The width is taken from plainText(), the height from the raw string's
 * line breaks.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

std::string Text::plainText() const {
  if (!richText_) return text_;
  static constexpr const char* kTags[] = {"b", "i", "color", "size", "material", "quad"};
  std::string out;
  out.reserve(text_.size());
  for (std::size_t i = 0; i < text_.size();) {
    if (text_[i] == '<') {
      std::size_t close = text_.find('>', i);
      if (close != std::string::npos) {
        std::string_view tag(text_.data() + i + 1, close - i - 1);
        if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
        // The name ends at '=', so "color=red" and "/color" both match "color". An unknown tag, or
        // a '<' with no '>' after it, is copied as ordinary text.
        std::string_view name = tag.substr(0, tag.find('='));
        if (std::any_of(std::begin(kTags), std::end(kTags), [&](const char* t) { return name == t; })) {
          i = close + 1;
          continue;
        }
      }
    }
    out.push_back(text_[i++]);
  }
  return out;
}

float Text::preferredWidth() const {
  std::string plain = plainText();
  std::size_t longest = 0, current = 0;
  for (char c : plain) {
    if (c == '\n') {
      longest = std::max(longest, current);
      // Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts once.
      current = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++current;
    }
  }
  longest = std::max(longest, current);
  return static_cast<float>(longest) * static_cast<float>(fontSize_) * 0.5f;
}

float Text::preferredHeight() const {
  if (text_.empty()) return 0;
  auto lines = 1 + std::count(text_.begin(), text_.end(), '\n');
  return static_cast<float>(lines) * static_cast<float>(fontSize_);
}

}  // namespace engine
