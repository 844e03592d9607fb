#include "journey/Events/EmptyEvent.h"

#include "engine/ui/Text.h"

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
  for (char c : message) {
    if (text) text->SetText(text->text() + c);
    co_await engine::WaitForSeconds{0.05f};
  }
  co_await engine::WaitForSeconds{1.0f};
  if (emptyText) emptyText->SetActive(false);
  co_await engine::WaitForSeconds{0.5f};
  EndEventSequence();
}
