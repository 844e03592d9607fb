#pragma once

namespace OrvaneTeam {

struct Constant {
  // The marker for "no matching key".
  static constexpr int EnumNone = -1;
};

}  // namespace OrvaneTeam
