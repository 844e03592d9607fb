#pragma once

namespace OrvaneTeam {

// The result codes of the server's reply envelopes.
struct DBDefine {
  static constexpr int SuccessCode = 20000;
  static constexpr int SessionExpiredCode = 40012;
};

}  // namespace OrvaneTeam
