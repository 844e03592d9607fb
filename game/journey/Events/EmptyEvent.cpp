#include "journey/Events/EmptyEvent.h"

#include "engine/ui/Text.h"

size_t EmptyEvent::Utf8SequenceLength(const std::string& text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length = 1;
  if (lead >= 0xF0 && lead < 0xF8) length = 4;
  else if (lead >= 0xE0) length = lead < 0xF0 ? 3 : 1;
  else if (lead >= 0xC0) length = 2;
  // A broken sequence ends at the first byte that is not a continuation byte.
  size_t n = 1;
  while (n < length && at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
  return n;
}

void EmptyEvent::OnEnable() {
  BaseEvent::OnEnable();
  // The pool enables an object more than once; a cleared text must not wipe the message.
  if (text) {
    if (!text->text().empty()) message = text->text();
    text->SetText("");
  }
  if (emptyText) emptyText->SetActive(false);
}

void EmptyEvent::StartEventSequence() { StartRoutine(TypeMessage()); }

engine::Routine EmptyEvent::TypeMessage() {
  co_await engine::WaitForSeconds{1.0f};
  if (emptyText) emptyText->SetActive(true);
  // One character a step: a multi-byte UTF-8 sequence is typed whole, never half a glyph.
  for (size_t at = 0; at < message.size();) {
    const size_t length = Utf8SequenceLength(message, at);
    if (text) text->SetText(text->text() + message.substr(at, length));
    at += length;
    co_await engine::WaitForSeconds{0.05f};
  }
  co_await engine::WaitForSeconds{1.0f};
  if (emptyText) emptyText->SetActive(false);
  co_await engine::WaitForSeconds{0.5f};
  EndEventSequence();
}
