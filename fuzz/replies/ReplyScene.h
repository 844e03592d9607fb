#pragma once
// One fresh client per input: the engine on its virtual clock, both backend clients on a fake transport that
// answers every request with the input, the user-data loader, and an empty player state.
#include <functional>
#include <memory>
#include <string>

#include "backend/UserData/UserDataLoader.h"
#include "engine/net/FakeTransport.h"
#include "engine/testing/Harness.h"
#include "engine/time/Routine.h"
#include "engine/time/Task.h"

namespace pallowin::fuzz {

class ReplyScene {
 public:
  explicit ReplyScene(const std::string& reply);
  ~ReplyScene();
  ReplyScene(const ReplyScene&) = delete;
  ReplyScene& operator=(const ReplyScene&) = delete;

  // Runs a download step to its end; the step's report is returned.
  bool RunStep(engine::Routine (Tessmor::UserDataLoader::*step)(Tessmor::UserDataLoader::BoolAction));
  bool RunStep(engine::Routine (Tessmor::UserDataLoader::*step)(Tessmor::UserDataLoader::BoolAction,
                                                                 Tessmor::UserDataLoader::Action));
  // Runs a request task to its end and returns its result.
  template <class T>
  T Run(engine::Task<T> task) {
    task.Start();
    RunUntil([&task] { return task.IsCompleted(); });
    return task.Result();
  }
  // The player state must write and read back unchanged.
  void CheckState(const char* what) const;
  // How many requests reached the transport.
  std::size_t RequestsSent() const { return fake_->requests().size(); }
  // Runs frames until `done`; a wait past every client time-out is a finding.
  void RunUntil(const std::function<bool()>& done);

 private:

  engine::testing::Harness h_;
  std::shared_ptr<engine::FakeTransport> fake_ = engine::FakeTransport::Install();
  Tessmor::UserDataLoader* loader_ = nullptr;
};

}  // namespace pallowin::fuzz
