#pragma once
#include <memory>
#include <optional>

namespace engine {
class Behaviour;
}  // namespace engine

namespace OrvaneTeam {

// What a screen's request runs on: the scene's panel manager, which outlives every screen it shows, so an
// answer the server accepted is applied to the player state even when its screen was hidden or dropped
// meanwhile; the screen itself where there is none.
engine::Behaviour& AnswerOwner(engine::Behaviour& screen);

// Marks a control's request as out: a tap that finds it taken is ignored, never queued. The hold is kept by the
// request's task and lets go however the task ends (answer, refusal, failure, cancellation), also when the
// control that took it is gone first, since both share the flag.
class RequestLatch {
 public:
  class Hold {
   public:
    explicit Hold(std::shared_ptr<bool> flag) : flag_(std::move(flag)) { *flag_ = true; }
    Hold(Hold&& other) noexcept = default;
    Hold& operator=(Hold&&) = delete;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() {
      if (flag_) *flag_ = false;
    }

   private:
    std::shared_ptr<bool> flag_;
  };

  bool busy() const { return *flag_; }
  // The hold for a new request, or none while one is out.
  std::optional<Hold> TryTake() {
    if (*flag_) return std::nullopt;
    return std::optional<Hold>(std::in_place, flag_);
  }

 private:
  std::shared_ptr<bool> flag_ = std::make_shared<bool>(false);
};

}  // namespace OrvaneTeam
