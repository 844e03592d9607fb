// Record mappings of engine/json: accessors, inheritance, templates, polymorphic families, the loose DOM.
#include <gtest/gtest.h>

#include "engine/json/Json.h"

namespace recordtest {

struct Slot {
  std::optional<std::string> userCharacterId;
  int level = 1;
  bool HasHero() const { return userCharacterId.has_value(); }
  int Doubled() const { return level * 2; }
  // Integer division drops the odd part: 10 sets the level to 5, and so does 11, which then reads
  // back as 10.
  void SetDoubled(int v) { level = v / 2; }
};
// HasHero is given no setter, which makes it a member that is written but not read.
ENGINE_JSON_MEMBERS(Slot, ENGINE_JSON_FIELD(Slot, userCharacterId), ENGINE_JSON_FIELD(Slot, level),
                    engine::json::Property("doubled", &Slot::Doubled, &Slot::SetDoubled),
                    engine::json::Property("HasHero", &Slot::HasHero))

struct Renamed {
  int internalName = 0;
  std::array<int, 3> triple{};
  std::vector<bool> flags;
};
ENGINE_JSON_MEMBERS(Renamed, engine::json::Field("wire_name", &Renamed::internalName),
                    ENGINE_JSON_FIELD(Renamed, triple), ENGINE_JSON_FIELD(Renamed, flags))

class Private {
 public:
  int Value() const { return value_; }

 private:
  int value_ = 1;
  // The mapping stands inside the class because value_ is private and could not be named from
  // outside.
  ENGINE_JSON_INTRUSIVE(Private, value_)
};

template <class T>
struct Envelope {
  int code = 0;
  std::string message;
  // Optional, so that a reply without data can be told from one whose data has default values.
  std::optional<T> data;
  ENGINE_JSON_INTRUSIVE(Envelope, code, message, data)
};

struct Payload {
  std::string name;
  int count = 0;
};
ENGINE_JSON(Payload, name, count)

// A polymorphic family with a kind member of its own, and one member type that does not map it.
struct Ability {
  // The family is held and deleted through pointers to this base, and the tests use dynamic_cast
  // on it, so it needs a virtual member.
  virtual ~Ability() = default;
  std::string kind;
  float cooldown = 1.0f;
};
ENGINE_JSON(Ability, kind, cooldown)
ENGINE_JSON_FAMILY(Ability, "kind")

struct Fireball : Ability {
  int damage = 0;
};
// The inherited members come first, so a fireball is written as kind, cooldown, damage.
ENGINE_JSON_MEMBERS(Fireball, engine::json::Inherit<Ability>(), ENGINE_JSON_FIELD(Fireball, damage))

struct Heal {
  virtual ~Heal() = default;
};
struct BigHeal : Heal {
  int amount = 0;
};
// The record has no member for its type, so the family has to add that key when it writes one.
ENGINE_JSON(BigHeal, amount)
ENGINE_JSON_FAMILY(Heal, "type")

struct Book {
  std::vector<std::unique_ptr<Ability>> abilities;
  std::shared_ptr<Heal> heal;
};
ENGINE_JSON(Book, abilities, heal)

namespace {

using engine::json::Parse;
using engine::json::Serialize;

TEST(JsonRecords, AccessorsAreWrittenAfterFieldsAndReadOnlyOnesAreNotRead) {
  Slot slot;
  slot.userCharacterId = "hero-1";
  slot.level = 4;
  EXPECT_EQ(Serialize(slot).text, R"({"userCharacterId":"hero-1","level":4,"doubled":8,"HasHero":true})");
  // The read-only HasHero is skipped without an error and leaves the id empty, while doubled goes
  // through its setter and makes the level 5.
  auto out = Parse<Slot>(R"({"HasHero":true,"doubled":10})");
  ASSERT_TRUE(out.ok) << out.error;
  EXPECT_FALSE(out.value.HasHero());
  EXPECT_EQ(out.value.level, 5);
}

TEST(JsonRecords, RenamedKeysFixedArraysAndBoolLists) {
  Renamed in;
  in.internalName = 3;
  in.triple = {1, 2, 3};
  in.flags = {true, false, true};
  EXPECT_EQ(Serialize(in).text, R"({"wire_name":3,"triple":[1,2,3],"flags":[true,false,true]})");
  // Keys are matched without regard to case. An array shorter than the fixed one leaves the
  // remaining elements at zero, but a longer one, as in the last check, makes the parse fail.
  auto out = Parse<Renamed>(R"({"WIRE_NAME":4,"triple":[9],"flags":[false]})");
  ASSERT_TRUE(out.ok) << out.error;
  EXPECT_EQ(out.value.internalName, 4);
  EXPECT_EQ(out.value.triple, (std::array<int, 3>{9, 0, 0}));
  EXPECT_EQ(out.value.flags, std::vector<bool>{false});
  EXPECT_FALSE(Parse<Renamed>(R"({"triple":[1,2,3,4]})").ok);
}

TEST(JsonRecords, IntrusiveMappingsReachPrivateMembersAndTemplates) {
  auto priv = Parse<Private>(R"({"value_":42})");
  ASSERT_TRUE(priv.ok) << priv.error;
  EXPECT_EQ(priv.value.Value(), 42);

  Envelope<Payload> in;
  in.code = 20000;
  in.data = Payload{"gem", 3};
  EXPECT_EQ(Serialize(in).text, R"({"code":20000,"message":"","data":{"name":"gem","count":3}})");
  // The same template is read with a list as its data. Members absent from an element keep their
  // defaults, so the first payload has count 0 and the second an empty name.
  auto out = Parse<Envelope<std::vector<Payload>>>(R"({"Code":20000,"data":[{"name":"a"},{"count":2}]})");
  ASSERT_TRUE(out.ok) << out.error;
  EXPECT_EQ(out.value.code, 20000);
  ASSERT_EQ(out.value.data->size(), 2u);
  EXPECT_EQ((*out.value.data)[1].count, 2);
  auto missing = Parse<Envelope<Payload>>(R"({"code":1})");
  ASSERT_TRUE(missing.ok);
  EXPECT_FALSE(missing.value.data) << "a reply without data has none";
}

TEST(JsonRecords, LooseReadingThroughTheDom) {
  engine::json::Value dom;
  std::string error;
  // The count is 2 to the power of 70, too large for a 64-bit integer. The document keeps its
  // digits, so the dump returns them unchanged, and only the typed read below fails.
  ASSERT_TRUE(engine::json::TryParseDom(R"({"code":200,"Data":{"name":"x","count":1180591620717411303424}})", dom,
                                        error))
      << error;
  const engine::json::Value* data = dom.Find("data");  // exact key first, then ignoring case
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(dom.Find("data", false), nullptr);
  EXPECT_EQ(engine::json::Dump(*data), R"({"name":"x","count":1180591620717411303424})");

  Payload payload;
  EXPECT_FALSE(engine::json::FromDom(*data, payload, error)) << "the count does not fit an int";
  // The error names the path of the member that failed, counted from the value that was passed in.
  EXPECT_NE(error.find("$.count"), std::string::npos) << error;

  // A member typed Value keeps that part of the document for a later, typed read.
  auto envelope = Parse<Envelope<engine::json::Value>>(R"({"code":1,"data":{"name":"y","count":2}})");
  ASSERT_TRUE(envelope.ok) << envelope.error;
  ASSERT_TRUE(engine::json::FromDom(*envelope.value.data, payload, error)) << error;
  EXPECT_EQ(payload.name, "y");
  EXPECT_EQ(payload.count, 2);

  engine::json::Value built;
  ASSERT_TRUE(engine::json::ToDom(payload, built, error)) << error;
  // Setting an existing key replaces its value in place, so count stays second, while a new key is
  // added at the end.
  built.Set("count", engine::json::Value::Number("123456789012345678901234567890"));
  built.Set("extra", engine::json::Value::Double(0.5));
  EXPECT_EQ(engine::json::Dump(built), R"({"name":"y","count":123456789012345678901234567890,"extra":0.5})");
}

TEST(JsonPolymorphic, KindsMakeTheirRegisteredTypes) {
  // There is one registry for each family, and a kind must be registered before a document that
  // uses it is parsed. The base type can be registered as a kind too, as Plain shows.
  auto& abilities = engine::json::PolymorphicRegistry<Ability>::Instance();
  abilities.Register<Fireball>("Fireball");
  abilities.Register<Ability>("Plain");
  engine::json::PolymorphicRegistry<Heal>::Instance().Register<BigHeal>("big");

  // The kind is written in lower case here and still finds the type registered as "Fireball".
  auto book = Parse<Book>(
      R"({"abilities":[{"kind":"fireball","cooldown":2.5,"damage":30},{"kind":"Plain"}],"heal":{"type":"big","amount":5}})");
  ASSERT_TRUE(book.ok) << book.error;
  ASSERT_EQ(book.value.abilities.size(), 2u);
  auto* fireball = dynamic_cast<Fireball*>(book.value.abilities[0].get());
  ASSERT_NE(fireball, nullptr);
  EXPECT_EQ(fireball->damage, 30);
  EXPECT_EQ(fireball->cooldown, 2.5f);
  EXPECT_EQ(fireball->kind, "fireball") << "the record's own kind member is read as it stands";
  EXPECT_EQ(dynamic_cast<Fireball*>(book.value.abilities[1].get()), nullptr);
  ASSERT_NE(dynamic_cast<BigHeal*>(book.value.heal.get()), nullptr);

  // The kind is written by a record that maps it, and added by one that does not.
  EXPECT_EQ(Serialize(book.value).text,
            R"({"abilities":[{"kind":"fireball","cooldown":2.5,"damage":30},{"kind":"Plain","cooldown":1.0}],)"
            R"("heal":{"type":"big","amount":5}})");

  // An unregistered kind and an absent one both fail the whole parse, and no element is silently
  // left out.
  EXPECT_FALSE(Parse<Book>(R"({"abilities":[{"kind":"Frost"}]})").ok);
  EXPECT_FALSE(Parse<Book>(R"({"abilities":[{"cooldown":1}]})").ok);

  std::string error;
  engine::json::Value dom;
  ASSERT_TRUE(engine::json::TryParseDom(R"({"kind":"Fireball","damage":1})", dom, error));
  // The registry can also build an object directly from a parsed document, choosing the type by
  // its kind and returning an owning pointer to the base.
  auto made = abilities.Create(dom, error);
  ASSERT_NE(dynamic_cast<Fireball*>(made.get()), nullptr);
}

}  // namespace
}  // namespace recordtest
