// Inputs that fuzzing found to break the engine's readers (kept under fuzz/regressions/ as well).
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/ContentStore.h"
#include "engine/testing/Harness.h"

namespace {

// A sprite table entry that is not {"width": number, "height": number} threw out of every sprite lookup (and
// a size beyond a float's range was undefined behaviour); such an entry is now left out and logged, and the
// rest of the table stays readable.
TEST(FuzzRegressions, SpriteTableEntriesOfTheWrongShapeAreLeftOut) {
  const char* tables[] = {
      R"({"Icon_Coin":5,"Gem":{"width":8,"height":4}})",
      R"({"Icon_Coin":{"width":"64","height":64},"Gem":{"width":8,"height":4}})",
      R"({"Icon_Coin":{"width":1e300,"height":64},"Gem":{"width":8,"height":4}})",
  };
  for (const char* table : tables) {
    SCOPED_TRACE(table);
    engine::testing::Harness harness;
    const auto root = harness.dataPath() / "content";
    std::filesystem::create_directories(root);
    std::ofstream(root / "sprites.json") << table;
    engine::ContentStore::SetRoot(root);

    EXPECT_FALSE(engine::ContentStore::ReadSprite("Icon_Coin").has_value());
    const auto gem = engine::ContentStore::ReadSprite("Gem");
    ASSERT_TRUE(gem.has_value());
    EXPECT_EQ(gem->width, 8.0f);
    EXPECT_EQ(gem->height, 4.0f);
    EXPECT_TRUE(harness.HasLog(engine::LogLevel::Error, "sprites.json: the entry \"Icon_Coin\""));
  }
}

}  // namespace
