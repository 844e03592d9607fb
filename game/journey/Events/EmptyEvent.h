#pragma once
#include <string>

#include "engine/time/Routine.h"
#include "journey/Events/BaseEvent.h"

namespace engine {
class Text;
}

// A quiet day whose message is typed out letter by letter.
class EmptyEvent : public BaseEvent {
 public:
  engine::Ref<engine::GameObject> emptyText;
  engine::Ref<engine::Text> text;
  std::string message;

  void OnEnable() override;
  void StartEventSequence() override;
  // Bytes of the UTF-8 character starting at `at` (1 for a stray byte).
  static size_t Utf8SequenceLength(const std::string& text, size_t at);

 private:
  engine::Routine TypeMessage();
};
