/*
 * Checks UI components directly, without pointer input: rectangle placement, canvas scaling,
 * widget state and limits, column layout and a recycling list. The fixture builds a root canvas
 * that fills a 1080x1920 screen, and tests hang boxes under it. Most expectations are positions
 * worked out from anchors, pivot and size delta, with y growing upwards. Widgets are driven
 * through setters, and listeners record which changes raise events.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {

// Each test gets a fresh harness and a root canvas. The raw pointers refer to objects created
// through the engine and are not deleted here.
struct UiFixture : ::testing::Test {
  engine::testing::Harness h;
  GameObject* canvasGo = nullptr;
  RectTransform* canvasRect = nullptr;

  void SetUp() override {
    canvasGo = GameObject::Create("Canvas");
    canvasRect = canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
  }
  // The size passed in is a size delta. It equals the real size only while both anchors coincide;
  // with stretched anchors it is added to the parent's size.
  static RectTransform* Box(const char* name, Transform& parent, Vector2 size, Vector2 at = {}) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
  }
};

// Compares x and y only; z is ignored.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

}  // namespace

TEST_F(UiFixture, RootCanvasCoversTheScreenAndAnchorsFollowTheParent) {
  EXPECT_EQ(canvasRect->size(), (Vector2{1080, 1920}));
  // Corner 0 is the bottom left, 1 the top left and 2 the top right, as the checks here and in the
  // layout test rely on.
  std::array<Vector3, 4> c;
  canvasRect->GetWorldCorners(c);
  ExpectNear(c[0], {0, 0});
  ExpectNear(c[2], {1080, 1920});

  // A panel inset by 40 on each side, and a badge pinned 50 in from its top-right corner.
  RectTransform* panel = Box("Panel", *canvasRect, {-80, -80});
  // Stretched anchors turn the delta of -80 into an inset: 1080 - 80 = 1000 wide and 1920 - 80 =
  // 1840 high, or 40 on each side.
  panel->SetAnchors({0, 0}, {1, 1});
  panel->SetAnchoredPosition({0, 0});
  RectTransform* badge = Box("Badge", *panel, {20, 20});
  badge->SetAnchors({1, 1}, {1, 1});
  badge->SetAnchoredPosition({-50, -50});
  EXPECT_EQ(panel->size(), (Vector2{1000, 1840}));
  ExpectNear(badge->position(), {1040 - 50, 1880 - 50});

  // Growing the panel keeps every anchored position: the badge follows the corner.
  panel->SetSizeDelta({-40, -40});
  EXPECT_EQ(badge->anchoredPosition(), (Vector2{-50, -50}));
  ExpectNear(badge->position(), {1060 - 50, 1900 - 50});

  // A pivot change keeps the anchored position, so the rectangle moves around its pivot.
  badge->SetPivot({0, 0});
  badge->GetWorldCorners(c);
  ExpectNear(c[0], {1010, 1850});

  // Local points are measured from the pivot, so screen x 1015 becomes 1015 - 1010 = 5. Screen x
  // 1000 falls left of the badge.
  Vector2 local;
  ASSERT_TRUE(badge->ScreenPointToLocalPoint({1015, 1855}, local));
  EXPECT_NEAR(local.x, 5, 1e-3f);
  EXPECT_TRUE(badge->ContainsScreenPoint({1015, 1855}));
  EXPECT_FALSE(badge->ContainsScreenPoint({1000, 1855}));
}

TEST_F(UiFixture, AParentChangeKeepsAnchoredPlacesUnlessTheWorldPlaceIsKept) {
  // Built on its own, as a template's root is: a bar along the bottom with a tab pinned to its right end.
  GameObject* barGo = GameObject::Create("Bar");
  auto* bar = barGo->AddComponent<RectTransform>();
  // Anchored along the parent's bottom edge, with no extra width. A centre height of 85 is half of
  // 170, so the bar rests on the edge.
  bar->SetAnchors({0, 0}, {1, 0});
  bar->SetSizeDelta({0, 170});
  bar->SetAnchoredPosition({0, 85});
  RectTransform* tab = Box("Tab", *bar, {100, 100});
  tab->SetAnchors({1, 0.5f}, {1, 0.5f});
  tab->SetAnchoredPosition({-60, 0});

  // Passing false keeps the anchored values and resolves them against the new parent: width 1080 +
  // 0, centre at 540. The tab follows without being touched.
  bar->SetParent(canvasRect, false);
  EXPECT_EQ(bar->anchoredPosition(), (Vector2{0, 85}));
  EXPECT_EQ(bar->size(), (Vector2{1080, 170}));
  ExpectNear(bar->position(), {540, 85});
  ExpectNear(tab->position(), {1080 - 60, 85});

  // Keeping the world place moves the anchored one instead.
  RectTransform* holder = Box("Holder", *canvasRect, {200, 200}, {300, 300});
  tab->SetParent(holder, true);
  ExpectNear(tab->position(), {1080 - 60, 85});
}

TEST_F(UiFixture, CanvasScaleFactorScalesTheTreeToTheScreen) {
  // A factor of 2 halves the canvas units to 540x960. The corner box sits at (535, 955) in those
  // units, which is (1070, 1910) on screen.
  canvasGo->GetComponent<Canvas>()->SetScaleFactor(2);
  EXPECT_EQ(canvasRect->size(), (Vector2{540, 960}));
  RectTransform* corner = Box("Corner", *canvasRect, {10, 10});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetAnchoredPosition({-5, -5});
  ExpectNear(corner->position(), {1070, 1910});
}

TEST_F(UiFixture, ImageTextAndButtonState) {
  RectTransform* rt = Box("Icon", *canvasRect, {10, 10});
  auto* image = rt->gameObject().AddComponent<Image>();
  // The fill amount is clamped to 0..1 on both sides.
  image->SetFillAmount(1.5f);
  EXPECT_EQ(image->fillAmount(), 1.0f);
  image->SetFillAmount(-1);
  EXPECT_EQ(image->fillAmount(), 0.0f);
  image->SetSprite(Sprite{"Coin", 64, 48});
  image->SetNativeSize();
  EXPECT_EQ(rt->size(), (Vector2{64, 48}));
  EXPECT_EQ(image->spriteName(), "Coin");

  auto* text = Box("Label", *canvasRect, {10, 10})->gameObject().AddComponent<Text>();
  // Tags are stripped from plainText, but a lone "<" that opens no tag must stay. The raw string
  // is kept as it was set.
  text->SetText("<color=#ff0000>Hot</color> <b>deal</b> a<b");
  EXPECT_EQ(text->text(), "<color=#ff0000>Hot</color> <b>deal</b> a<b");
  EXPECT_EQ(text->plainText(), "Hot deal a<b");

  auto* button = Box("Button", *canvasRect, {10, 10})->gameObject().AddComponent<Button>();
  int a = 0, b = 0;
  // The handle returned here removes just this listener; the second one stays, so two presses give
  // a = 1 and b = 2.
  auto ha = button->onClick().AddListener([&] { ++a; });
  button->onClick().AddListener([&] { ++b; });
  button->Press();
  button->onClick().RemoveListener(ha);
  button->Press();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  button->SetInteractable(false);
  button->Press();
  EXPECT_EQ(b, 2);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
  button->SetInteractable(true);
  // With no listeners left a press still works but calls nothing, so the sum stays 1 + 2 = 3.
  button->onClick().RemoveAllListeners();
  button->Press();
  EXPECT_EQ(a + b, 3);
}

TEST_F(UiFixture, ToggleGroupKeepsOneOn) {
  auto* group = canvasGo->AddComponent<ToggleGroup>();
  std::array<Toggle*, 3> t{};
  std::array<int, 3> changes{};
  for (int i = 0; i < 3; ++i) {
    t[i] = Box("Toggle", *canvasRect, {10, 10})->gameObject().AddComponent<Toggle>();
    t[i]->SetGroup(group);
    // The index is captured by value, since the loop variable is gone when the event fires.
    t[i]->onValueChanged().AddListener([&changes, i](bool) { ++changes[i]; });
  }
  t[0]->SetIsOn(true);
  t[1]->SetIsOn(true);
  EXPECT_FALSE(t[0]->isOn());
  EXPECT_TRUE(t[1]->isOn());
  // The first toggle changed twice, on by hand and off by the group; switching a member off
  // through the group also raises its event.
  EXPECT_EQ(changes, (std::array<int, 3>{2, 1, 0}));
  t[1]->SetIsOn(false);  // the last one on stays on
  EXPECT_TRUE(t[1]->isOn());
  group->SetAllowSwitchOff(true);
  t[1]->SetIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiFixture, SliderAndInputFieldLimits) {
  auto* slider = Box("Slider", *canvasRect, {200, 20})->gameObject().AddComponent<Slider>();
  std::vector<float> seen;
  slider->onValueChanged().AddListener([&](float v) { seen.push_back(v); });
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  // Whole numbers round 3.6 to 4, and 42 is clamped to the maximum of 10. Only values that really
  // change reach the listener.
  slider->SetValue(3.6f);
  slider->SetValue(42);
  slider->SetValue(10);  // no change, no event
  // Changes the value silently, so seen keeps two entries while the normalized value becomes 2 /
  // 10 = 0.2.
  slider->SetValueWithoutNotify(2);
  EXPECT_EQ(seen, (std::vector<float>{4, 10}));
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.2f);

  auto* field = Box("Field", *canvasRect, {200, 40})->gameObject().AddComponent<InputField>();
  std::vector<std::string> changes, ends;
  field->onValueChanged().AddListener([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit().AddListener([&](const std::string& s) { ends.push_back(s); });
  // The limit counts characters, not bytes: "hé" is three bytes in UTF-8 but two characters, so
  // "llo" still fits two more and gives "héll". Backspace then removes one character.
  field->SetCharacterLimit(4);
  field->Type("abc");  // not focused: ignored
  field->ActivateInputField();
  field->Type("hé");
  field->Type("llo");
  field->Type("\b");
  field->DeactivateInputField();
  EXPECT_EQ(changes, (std::vector<std::string>{"hé", "héll", "hél"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"hél"}));
  // Text set from code is cut to the same limit as typed text.
  field->SetText("toolong");
  EXPECT_EQ(field->text(), "tool");
}

TEST_F(UiFixture, VerticalLayoutUsesPreferredSizesAndSpacing) {
  RectTransform* column = Box("Column", *canvasRect, {300, 1000});
  auto* layout = column->gameObject().AddComponent<VerticalLayoutGroup>();
  layout->SetSpacing(10);
  layout->SetPadding({5, 5, 20, 0});
  layout->SetChildControlHeight(true);
  layout->SetChildForceExpandHeight(false);
  std::vector<RectTransform*> rows;
  // Rows are created 1 high, so heights of 50 and 80 can come only from the preferred sizes.
  // Inside this loop h is a row height and hides the fixture's harness.
  for (float h : {50.0f, 80.0f}) {
    RectTransform* row = Box("Row", *column, {100, 1});
    row->gameObject().AddComponent<LayoutElement>()->SetPreferredHeight(h);
    rows.push_back(row);
  }
  // An inactive child must take neither space nor spacing; counted in, its 999 would spoil the
  // preferred height of 160.
  Box("Hidden", *column, {100, 999})->gameObject().SetActive(false);
  layout->Rebuild();
  EXPECT_EQ(rows[0]->size().y, 50);
  EXPECT_EQ(rows[1]->size().y, 80);
  // Top edges, measured down from the column's top: 20 (padding), then 20 + 50 + 10.
  std::array<Vector3, 4> c0, c1, col;
  column->GetWorldCorners(col);
  rows[0]->GetWorldCorners(c0);
  rows[1]->GetWorldCorners(c1);
  EXPECT_NEAR(col[1].y - c0[1].y, 20, 1e-3f);
  EXPECT_NEAR(col[1].y - c1[1].y, 80, 1e-3f);
  EXPECT_NEAR(c0[0].x - col[0].x, 5, 1e-3f);
  EXPECT_FLOAT_EQ(layout->preferredHeight(), 20 + 50 + 10 + 80);
}

namespace {
// Logs every index the list asks to fill and writes it into the cell's name, so tests can tell
// refilled cells from reused ones.
struct Rows : IRecyclingListDataSource {
  int count = 0;
  std::vector<int> filled;
  int GetItemCount() override { return count; }
  void SetCell(GameObject& cell, int index) override {
    filled.push_back(index);
    cell.SetName("Row" + std::to_string(index));
  }
};
}  // namespace

TEST_F(UiFixture, RecyclingListKeepsOnlyVisibleCellsAndRefillsOnScroll) {
  RectTransform* view = Box("List", *canvasRect, {400, 450});
  RectTransform* content = Box("Content", *view, {0, 0});
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  auto* list = view->gameObject().AddComponent<RecyclingListView>();
  Rows rows;
  rows.count = 1000;
  // The list gets a plain pointer, so rows has to outlive every use the list makes of it.
  list->SetDataSource(&rows);
  list->SetRowHeight(100);
  list->SetCellFactory([](Transform& parent) { return GameObject::Create("Cell", &parent); });
  list->ReloadData();

  EXPECT_EQ(content->size().y, 100000);
  EXPECT_EQ(list->cellCount(), 6);  // ceil(450 / 100) + 1
  EXPECT_EQ(list->VisibleIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

  // Forget the fills from the reload, so that only those caused by scrolling are compared.
  rows.filled.clear();
  list->ScrollToIndex(2);
  // Rows 2 to 5 stay in their cells; only 6 and 7 are filled, into the recycled cells of 0 and 1.
  EXPECT_EQ(rows.filled, (std::vector<int>{6, 7}));
  EXPECT_EQ(list->CellForIndex(7)->name(), "Row7");
  EXPECT_EQ(list->cellCount(), 6);

  // Position 1 is the top and 0 the bottom, so the last row, 999, must be in view after one frame.
  scroll->SetVerticalNormalizedPosition(0);
  h.RunFrames(1);
  EXPECT_EQ(list->VisibleIndices().back(), 999);
  EXPECT_EQ(list->cellCount(), 6);

  // The list is still scrolled to the far end when it shrinks to three rows; the reload has to
  // bring the view back into range.
  rows.count = 3;
  list->ReloadData();
  EXPECT_EQ(list->VisibleIndices(), (std::vector<int>{0, 1, 2}));
}
