// The skill test bench, headless: casts every ability asset of the content once on dummies, on the virtual
// clock, and prints what each test did. Exit code 1 when an ability could not be cast.
#include <cstdio>

#include "combat/SkillBench/SkillBenchScene.h"
#include "combat/SkillBench/SkillDevContext.h"
#include "engine/testing/Harness.h"

int main() {
  engine::testing::Harness harness;
  OrvaneTeam::SkillDevContext* bench = OrvaneTeam::SkillBenchScene::Build();
  harness.RunFrames(1);
  bench->DoAllSkills();
  const double limit = 10.0 + 5.0 * static_cast<double>(bench->_abilities.size());
  double waited = 0.0;
  while (!bench->allDone && waited < limit) {
    harness.RunFor(1.0);
    waited += 1.0;
  }
  int failed = bench->allDone ? 0 : 1;
  for (const auto& test : bench->tests) {
    std::printf("%-32s %s\n", test.ability.c_str(), test.cast ? "cast" : "NOT CAST");
    if (!test.cast) ++failed;
  }
  std::printf("%zu abilities, %zu tests, %s\n", bench->_abilities.size(), bench->tests.size(),
              failed ? "FAILED" : "all cast");
  return failed ? 1 : 0;
}
