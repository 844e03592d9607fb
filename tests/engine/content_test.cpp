/*
 * Tests the content store against a small directory of files, and the table of named layers. The
 * fixture writes its files under the harness's data path before it points the store there, and the
 * tests then ask for content by key. LoadText hands back an operation that finishes in a later
 * frame, while the Read calls answer at once.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/ContentStore.h"
#include "engine/core/LayerMask.h"
#include "engine/testing/Harness.h"

namespace {

class ContentStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = harness.dataPath() / "content";
    std::filesystem::create_directories(root / "text");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before SetRoot is called.
    std::ofstream(root / "text" / "Hello.json") << R"({"a":1})";
    std::ofstream(root / "sprites.json") << R"({"Coin":{"width":64,"height":32}})";
    std::ofstream(root / "labels.json") << R"({"Emblems":["Emblem1","Emblem2"]})";
    engine::ContentStore::SetRoot(root);
  }
  engine::testing::Harness harness;
  std::filesystem::path root;
};

TEST_F(ContentStoreTest, LoadsCompleteOnALaterFrameWithStatusAndError) {
  auto hello = engine::ContentStore::LoadText("Hello");
  auto missing = engine::ContentStore::LoadText("Missing");
  // A key that climbs out of the text directory ends as a failed load, not as an exception.
  auto escape = engine::ContentStore::LoadText("../secret");
  EXPECT_FALSE(hello->IsDone());
  harness.RunFrames(1);
  ASSERT_TRUE(hello->IsDone());
  EXPECT_EQ(hello->Status(), engine::ContentStatus::Succeeded);
  EXPECT_EQ(hello->Result(), R"({"a":1})");
  EXPECT_EQ(missing->Status(), engine::ContentStatus::Failed);
  EXPECT_EQ(missing->Error(), "Text asset not found: Missing");
  EXPECT_EQ(escape->Status(), engine::ContentStatus::Failed);

  // Loaded content stays loaded: a later load of the key is served from memory.
  std::filesystem::remove(root / "text" / "Hello.json");
  // The file is gone, so the text can only come from memory. A miss would become an empty string
  // and fail the comparison.
  EXPECT_EQ(engine::ContentStore::ReadText("Hello").value_or(""), R"({"a":1})");
}

TEST_F(ContentStoreTest, SpritesAndLabels) {
  auto sprite = engine::ContentStore::ReadSprite("Coin");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(*sprite, (engine::Sprite{"Coin", 64, 32}));
  EXPECT_EQ(engine::ContentStore::ReadLabel("Emblems"), (std::vector<std::string>{"Emblem1", "Emblem2"}));
  EXPECT_TRUE(engine::ContentStore::ReadLabel("None").empty());
}

TEST(LayerMaskTest, NamedLayersAndMasks) {
  engine::testing::Harness harness;
  int player = engine::LayerMask::Define("Player");
  int enemy = engine::LayerMask::Define("Enemy");
  // Under a new harness the first defined layer is 8 and the next is 9. Defining a name again
  // returns the number it already has.
  EXPECT_EQ(player, 8);
  EXPECT_EQ(enemy, 9);
  EXPECT_EQ(engine::LayerMask::Define("Player"), 8);
  EXPECT_EQ(engine::LayerMask::NameToLayer("UI"), 5);
  // An unknown name adds no bit: 256 for layer 8 and 512 for layer 9 give 768.
  EXPECT_EQ(engine::LayerMask::GetMask({"Player", "Enemy", "Nope"}), (1u << 8) | (1u << 9));
  EXPECT_TRUE(engine::LayerMask(1u << 9).Contains(enemy));
}

}  // namespace
