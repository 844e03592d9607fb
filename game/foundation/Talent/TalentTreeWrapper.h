#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "foundation/Talent/TalentTreeData.h"

namespace OrvaneTeam {

// A rank reward as the server's configuration lists it.
struct TalentTreeRewardWrapper {
  std::string currency;
  int32_t amount = 0;
};
ENGINE_JSON(TalentTreeRewardWrapper, currency, amount)

// One talent rank of the server's start configuration (kept, not read by the client).
struct TalentTreeWrapper {
  std::string id;
  std::string name;
  std::string nameRank;
  int32_t rankPoint = 0;
  int32_t hpAddFor1Lv = 0;
  int32_t atkAddFor1Lv = 0;
  int32_t defAddFor1Lv = 0;
  int32_t costToUpLv = 0;
  TypeProgressBar typeBar = TypeProgressBar::Normal;
  int32_t percentUpRank = 0;
  int32_t numberPressToUpLv = 0;
  std::vector<TalentTreeRewardWrapper> rewards;
};
ENGINE_JSON(TalentTreeWrapper, id, name, nameRank, rankPoint, hpAddFor1Lv, atkAddFor1Lv, defAddFor1Lv, costToUpLv,
            typeBar, percentUpRank, numberPressToUpLv, rewards)

}  // namespace OrvaneTeam
