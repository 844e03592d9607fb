#include <gtest/gtest.h>

#include "combat/Actor/TemplateKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/testing/Harness.h"

namespace combat_test {
namespace {

using OrvaneTeam::TemplateKeys;

// An interned key gives the registry's prototype, an unknown or empty one none without a word, and a key
// interned before a reset finds the new world's prototype after it.
TEST(TemplateKeys, FindTheRegistrysPrototypeAcrossResets) {
  engine::testing::Harness harness;
  engine::Templates::Register("KeyTestFx", [](engine::GameObject&) {});
  engine::GameObject* first = TemplateKeys::Find("KeyTestFx");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, engine::Templates::Get("KeyTestFx"));
  EXPECT_EQ(TemplateKeys::Find("KeyTestFx"), first);
  EXPECT_EQ(TemplateKeys::Find("NoSuchKeyTestFx"), nullptr);
  EXPECT_EQ(TemplateKeys::Find(""), nullptr);
  EXPECT_EQ(harness.CountLogs(engine::LogLevel::Error), 0);
  harness.Reset();
  engine::GameObject* again = TemplateKeys::Find("KeyTestFx");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(engine::IsAlive(again));
  EXPECT_EQ(again, engine::Templates::Get("KeyTestFx"));
}

}  // namespace
}  // namespace combat_test
