// The value rules of engine/json: numbers, enums, maps, dates, nulls, member matching, output form.
#include <gtest/gtest.h>
#include <gmpxx.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "engine/core/StaticRegistry.h"
#include "engine/json/Json.h"

namespace jsontest {

// None is -1, so this enumeration covers what a zero-based one would not: a negative number in
// JSON, and a map key that sorts ahead of Slot01.
enum class FormationSlots { None = -1, Slot01 = 0, Slot02 = 1, Slot03 = 2, Slot04 = 3 };
// The tests rely on these names as JSON text and on None being the first of the five values that
// EnumValues returns.
ENGINE_ENUM(FormationSlots, None, Slot01, Slot02, Slot03, Slot04)

enum class Unnamed : uint8_t { A, B };

// A member whose name is not its C++ spelling (NULL is a macro).
enum class Defences : int32_t { NULL_ = 0, PHYSICAL = 1, MAGIC = 2 };
// The parenthesised pair gives the spelling and the JSON name separately; the other two members
// use their spelling as their name.
ENGINE_ENUM(Defences, (NULL_, "NULL"), PHYSICAL, MAGIC)

// An unbounded integer through the number-text hook, as the wallet's amount type uses it.
struct BigAmount {
  mpz_class value;
};

// One member for each integer width and sign. The zero defaults let a test set one member and
// leave the rest out of its JSON.
struct Ints {
  int8_t i8 = 0;
  int16_t i16 = 0;
  int32_t i32 = 0;
  int64_t i64 = 0;
  uint8_t u8 = 0;
  uint16_t u16 = 0;
  uint32_t u32 = 0;
  uint64_t u64 = 0;
};
// Members are written in the order listed here, and the exact-text checks depend on it.
ENGINE_JSON(Ints, i8, i16, i32, i64, u8, u16, u32, u64)

struct Floats {
  float f = 0;
  double d = 0;
};
// Both members are always written, so a test that sets only one still expects the other as 0.0.
ENGINE_JSON(Floats, f, d)

struct Enums {
  FormationSlots slot = FormationSlots::Slot01;
  FormationSlots named = FormationSlots::Slot01;
  Unnamed raw = Unnamed::A;
  std::vector<FormationSlots> namedList;
};
// slot and named share a type and differ only in AsName, which switches writing from the number to
// the name. On namedList it applies to each item of the vector.
ENGINE_JSON_MEMBERS(Enums, ENGINE_JSON_FIELD(Enums, slot), engine::json::Field("named", &Enums::named).AsName(),
                    ENGINE_JSON_FIELD(Enums, raw),
                    engine::json::Field("namedList", &Enums::namedList).AsName())

struct Hit {
  Defences type = Defences::PHYSICAL;
  Defences named = Defences::PHYSICAL;
  std::map<Defences, int> byType;
};
// byType has no AsName, yet its keys are written as names: for an enum used as a map key, that is
// the normal form.
ENGINE_JSON_MEMBERS(Hit, ENGINE_JSON_FIELD(Hit, type), engine::json::Field("named", &Hit::named).AsName(),
                    ENGINE_JSON_FIELD(Hit, byType))

struct Maps {
  // A std::map iterates by key value, so the enum keys come out in numeric order and not by name.
  // That fixes the text the test can expect.
  std::map<FormationSlots, int> bySlot;
  std::map<std::string, int> byName;
  std::map<int, bool> byNumber;
  std::unordered_map<Unnamed, std::string> byUnnamed;
};
// byUnnamed is an unordered map, so its test holds a single entry; with more, the order of the
// written text would not be fixed.
ENGINE_JSON(Maps, bySlot, byName, byNumber, byUnnamed)

struct Nested {
  int value = 7;
};
ENGINE_JSON(Nested, value)

struct Defaults {
  // The defaults are mostly neither zero nor empty, so a member that kept its default can be told
  // from one that was overwritten with a blank value.
  int code = 5;
  std::string message = "none";
  std::optional<int> maybe = 3;
  std::shared_ptr<Nested> shared = std::make_shared<Nested>();
  // This one starts null while shared starts filled, so the tests see a null pointer being
  // allocated and a filled one being emptied.
  std::unique_ptr<Nested> unique;
  Nested nested;
  std::vector<int> list{1, 2};
  bool flag = true;
};
ENGINE_JSON(Defaults, code, message, maybe, shared, unique, nested, list, flag)

struct Cased {
  int code = 0;
  // Name and name differ only in case. Name is listed first, which decides where a key such as
  // NAME goes.
  int Name = 0;
  int name = 0;
};
ENGINE_JSON(Cased, code, Name, name)

struct Dates {
  engine::DateTime at;
  engine::TimeSpan span;
};
ENGINE_JSON(Dates, at, span)

struct Big {
  // Both members get the same digits in the test: amount goes through the NumberText hook below,
  // raw keeps the number as text.
  BigAmount amount;
  engine::json::RawNumber raw;
};
ENGINE_JSON(Big, amount, raw)

}  // namespace jsontest

// The test namespace is closed above because a specialization has to be declared in a namespace
// that encloses the template. It also has to come before the first read or write of a BigAmount.
template <>
struct engine::json::NumberText<jsontest::BigAmount> {
  static std::string ToText(const jsontest::BigAmount& a) { return a.value.get_str(); }
  // set_str returns 0 when the whole text is a valid base 10 integer, so that becomes true here.
  // The view is copied into a std::string because set_str does not take a string_view.
  static bool FromText(std::string_view text, jsontest::BigAmount& out) {
    return out.value.set_str(std::string(text), 10) == 0;
  }
};

namespace jsontest {
namespace {

using engine::json::Parse;
using engine::json::Serialize;

// Serializes a value and reports a failure without stopping. EXPECT is used because the ASSERT
// macros return without a value and so cannot be used in a function that returns text.
template <class T>
std::string Write(const T& value) {
  auto result = Serialize(value);
  EXPECT_TRUE(result.ok) << result.error;
  return result.text;
}

TEST(JsonNumbers, IntegersOfEveryWidthRoundTripAtTheirLimits) {
  Ints in;
  in.i8 = INT8_MIN;
  in.i16 = INT16_MAX;
  in.i32 = INT32_MIN;
  in.i64 = INT64_MIN;
  in.u8 = UINT8_MAX;
  in.u16 = UINT16_MAX;
  in.u32 = UINT32_MAX;
  in.u64 = UINT64_MAX;
  // The 64-bit limits need 19 and 20 digits, more than a double can hold exactly, so the expected
  // text would differ if the writer converted integers through a double.
  const std::string text = Write(in);
  EXPECT_EQ(text,
            R"({"i8":-128,"i16":32767,"i32":-2147483648,"i64":-9223372036854775808,"u8":255,"u16":65535,)"
            R"("u32":4294967295,"u64":18446744073709551615})");
  auto out = Parse<Ints>(text);
  ASSERT_TRUE(out.ok) << out.error;
  EXPECT_EQ(out.value.i64, INT64_MIN);
  EXPECT_EQ(out.value.u64, UINT64_MAX);
  EXPECT_EQ(out.value.i32, INT32_MIN);
  EXPECT_EQ(out.value.u8, UINT8_MAX);
}

// Each number must survive three ways: as the mpz value, as the raw text, and in the document
// written back from both.
TEST(JsonNumbers, IntegersBeyond64BitsKeepTheirExactDigits) {
  // 2^70 is 1180591620717411303424, which no 64-bit integer can hold but a double can still
  // approximate.
  const mpz_class twoTo70 = mpz_class(1) << 70;
  const std::string huge = "-" + std::string(400, '9');  // even a double overflows
  // The middle value is 2^64, one above the largest uint64, so it is the smallest positive integer
  // that needs the wide path.
  for (const std::string& digits : {twoTo70.get_str(), std::string("18446744073709551616"), huge}) {
    SCOPED_TRACE(digits.substr(0, 30));
    const std::string text = R"({"amount":)" + digits + R"(,"raw":)" + digits + "}";
    auto out = Parse<Big>(text);
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_EQ(out.value.amount.value.get_str(), digits);
    EXPECT_EQ(out.value.raw.text, digits);
    EXPECT_EQ(Write(out.value), text);
  }
  Big big;
  big.amount.value = twoTo70;
  // Only amount is set here; a RawNumber left at its default is written as 0.
  EXPECT_EQ(Write(big), R"({"amount":1180591620717411303424,"raw":0})");
}

TEST(JsonNumbers, ManyIntegersTooWideForADoubleReadInOneDocument) {
  std::vector<std::string> wide;
  // The label holds 401 digits inside quotes, to show that a long run of digits within a string is
  // not taken for a number.
  std::string text = R"({"label":"1)" + std::string(400, '2') + R"(","list":[)";
  for (int i = 0; i < 200; ++i) {
    // Leading with i + 1 avoids a leading zero and makes each entry different, and the length
    // grows with i. For i = 7 the entry is a minus sign, an 8 and then 357 sevens. Odd entries are
    // negative.
    wide.push_back((i % 2 ? "-" : "") + std::to_string(i + 1) + std::string(350 + i, static_cast<char>('0' + i % 10)));
    text += (i ? "," : "") + wide.back();
  }
  // The same wide number appears again inside a nested array, followed by ordinary numbers, so
  // each lookup must still find its own digits after many wide ones.
  text += R"(],"small":12,"float":1.5e3,"nested":{"x":[)" + wide[7] + "]}}";
  engine::json::Value dom;
  std::string error;
  ASSERT_TRUE(engine::json::TryParseDom(text, dom, error)) << error;
  EXPECT_EQ(dom.Find("label")->StringValue(), "1" + std::string(400, '2')) << "a string of digits stays a string";
  const auto& list = dom.Find("list")->Items();
  ASSERT_EQ(list.size(), wide.size());
  for (size_t i = 0; i < wide.size(); ++i) {
    EXPECT_EQ(list[i].Kind(), engine::json::NumberKind::Big);
    EXPECT_EQ(list[i].NumberText(), wide[i]);
    // With over 350 digits each value is past the double range of about 1.8e308, so asking for a
    // double gives infinity with the number's sign. The exact digits are only available from
    // NumberText.
    EXPECT_EQ(list[i].DoubleValue(), i % 2 ? -HUGE_VAL : HUGE_VAL);
  }
  EXPECT_EQ(dom.Find("small")->IntValue(), 12);
  EXPECT_EQ(dom.Find("float")->DoubleValue(), 1500.0);
  EXPECT_EQ((*dom.Find("nested")->Find("x"))[0].NumberText(), wide[7]);
  // Comparing with the input also shows that an ordinary number keeps its spelling: 1.5e3 is
  // dumped as it was read, not as 1500.0.
  EXPECT_EQ(engine::json::Dump(dom), text);

  // Swapping the wide integers out never makes a malformed document readable.
  const std::string digits = "9" + std::string(400, '1');
  // Each document starts with a valid wide integer and then breaks one rule: a number as a key, a
  // leading zero, a stray letter, a point without digits, or an unclosed string. 1e999 also fails:
  // only plain integers may exceed the double range, not numbers with an exponent.
  for (const std::string& bad : {"[" + digits + ",{" + digits + ":1}]", "[" + digits + ",0" + digits + "]",
                                 "[" + digits + "," + digits + "x]", "[" + digits + "," + digits + ".]",
                                 "[" + digits + ",1e999]", "[" + digits + R"(,"open])"}) {
    // The documents all begin with the same digits, so the trace shows the last ten characters,
    // where they differ.
    SCOPED_TRACE(bad.substr(bad.size() - 10));
    EXPECT_FALSE(engine::json::TryParseDom(bad, dom, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(JsonNumbers, AValueThatDoesNotFitItsMemberFailsTheWholeRead) {
  struct Case {
    const char* text;
    const char* fragment;  // expected in the error; null: the read succeeds
  };
  // An integer member accepts any number whose value is whole, however it is spelled. 1e3 reads as
  // 1000, and 1.8e19 fits a uint64 because the limit is about 1.84e19. 1e19 is whole too but
  // passes the int64 limit of about 9.22e18. Strings and booleans are never converted.
  const Case cases[] = {
      {R"({"i32":1099511627776})", "out of range for int32"},  // 2^40
      {R"({"u32":-1})", "out of range for uint32"},
      {R"({"i32":1.5})", "not an integer"},
      {R"({"i32":2147483648})", "out of range for int32"},
      {R"({"i32":-2147483649})", "out of range for int32"},
      {R"({"i8":128})", "out of range for int8"},
      {R"({"u64":18446744073709551616})", "out of range for uint64"},
      {R"({"i64":1180591620717411303424})", "out of range for int64"},
      {R"({"i64":1e19})", "out of range for int64"},
      {R"({"i32":"12"})", "expected an integer"},
      {R"({"i32":true})", "expected an integer"},
      {R"({"i32":1e3})", nullptr},
      {R"({"i32":-0})", nullptr},
      {R"({"u64":1.8e19})", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Ints out;
    // None of the texts mentions i16, so 42 is a marker: it would be lost if a failed read
    // replaced the target with a fresh or half-filled object.
    out.i16 = 42;
    std::string error;
    const bool ok = engine::json::TryParse(c.text, out, error);
    if (c.fragment) {
      EXPECT_FALSE(ok);
      EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
      EXPECT_EQ(out.i16, 42) << "a failed read must leave the target alone";
    } else {
      EXPECT_TRUE(ok) << error;
    }
  }
  EXPECT_EQ(Parse<Ints>(R"({"i32":1e3})").value.i32, 1000);
  // 1.8e19 has an exact double value, so the expected integer holds to the last digit.
  EXPECT_EQ(Parse<Ints>(R"({"u64":1.8e19})").value.u64, 18000000000000000000ull);
}

TEST(JsonNumbers, FloatsWriteTheShortestTextThatReadsBack) {
  struct Case {
    float value;
    const char* text;
  };
  // Whole values get a trailing .0 so they still look like floats, and exponents have a sign and
  // at least two digits. 0.0001 stays plain while 0.00001 becomes 1E-05. 123456789 is stored as
  // the float 123456792, and the eight digits of 1.2345679E+08 are enough to find that float
  // again. JSON has no token for NaN or infinity, so these are written as strings.
  const Case cases[] = {
      {0.1f, "0.1"},           {0.0f, "0.0"},         {1.5f, "1.5"},          {-2.5f, "-2.5"},
      {1e20f, "1E+20"},        {1e7f, "1E+07"},       {1234567.0f, "1234567.0"}, {16777216.0f, "16777216.0"},
      {123456789.0f, "1.2345679E+08"}, {0.0001f, "0.0001"}, {0.00001f, "1E-05"}, {3.4028235e38f, "3.4028235E+38"},
      {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
      {std::numeric_limits<float>::infinity(), "\"Infinity\""},
      {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Floats in;
    in.f = c.value;
    const std::string text = Write(in);
    EXPECT_EQ(text, std::string(R"({"f":)") + c.text + R"(,"d":0.0})");
    auto out = Parse<Floats>(text);
    ASSERT_TRUE(out.ok) << out.error;
    // NaN compares unequal to everything, itself included, so it needs its own check.
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(out.value.f));
    } else {
      // Comparing bits allows no rounding error and would also tell 0.0 from -0.0, which == does
      // not.
      EXPECT_EQ(std::bit_cast<uint32_t>(out.value.f), std::bit_cast<uint32_t>(c.value));
    }
  }
  Floats d;
  d.d = 0.1;
  EXPECT_EQ(Write(d), R"({"f":0.0,"d":0.1})");
  // For doubles the switch to exponent form lies between 1e14, written out in full, and 1e15.
  d.d = 1e15;
  EXPECT_EQ(Write(d), R"({"f":0.0,"d":1E+15})");
  d.d = 1e14;
  EXPECT_EQ(Write(d), R"({"f":0.0,"d":100000000000000.0})");
}

TEST(JsonNumbers, RandomFloatsAndDoublesRoundTripBitForBit) {
  // The fixed seed makes a failure repeatable. Filling the bits at random reaches tiny, huge and
  // denormal values that a uniform range would almost never produce.
  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) {
    Floats in;
    do {
      in.f = std::bit_cast<float>(static_cast<uint32_t>(random()));
    } while (!std::isfinite(in.f));
    do {
      // The generator yields 32 bits per call, so a double takes two calls.
      in.d = std::bit_cast<double>((static_cast<uint64_t>(random()) << 32) | random());
    } while (!std::isfinite(in.d));
    const std::string text = Write(in);
    auto out = Parse<Floats>(text);
    ASSERT_TRUE(out.ok) << text << ": " << out.error;
    ASSERT_EQ(std::bit_cast<uint32_t>(out.value.f), std::bit_cast<uint32_t>(in.f)) << text;
    ASSERT_EQ(std::bit_cast<uint64_t>(out.value.d), std::bit_cast<uint64_t>(in.d)) << text;
  }
}

TEST(JsonNumbers, AFloatMemberRejectsANumberBeyondFloatRange) {
  std::string error;
  Floats out;
  // The largest float is about 3.4e38, so 1e50 is an error and does not turn into infinity.
  EXPECT_FALSE(engine::json::TryParse(R"({"f":1e50})", out, error));
  EXPECT_NE(error.find("out of range for float"), std::string::npos) << error;
  // The other end is treated differently: 1e-50 is below the smallest denormal float, about
  // 1.4e-45, and reads as zero without an error. An integer token is accepted for a double.
  EXPECT_TRUE(engine::json::TryParse(R"({"f":1e-50,"d":12})", out, error)) << error;
  EXPECT_EQ(out.f, 0.0f);
  EXPECT_EQ(out.d, 12.0);
}

TEST(JsonEnums, ReadFromNumberOrMemberNameIgnoringCase) {
  struct Case {
    const char* json;
    bool ok;
    FormationSlots expected;
  };
  // A number need not be a declared value: 7 is kept as it is, while an unknown name fails. Digits
  // in quotes count as the number, so "2" gives Slot03. 2147483648 is one past the int that
  // underlies this enumeration.
  const Case cases[] = {
      {"1", true, FormationSlots::Slot02},        {R"("Slot02")", true, FormationSlots::Slot02},
      {R"("slot02")", true, FormationSlots::Slot02}, {R"("SLOT04")", true, FormationSlots::Slot04},
      {"-1", true, FormationSlots::None},         {R"("None")", true, FormationSlots::None},
      {R"("2")", true, FormationSlots::Slot03},   {"7", true, static_cast<FormationSlots>(7)},
      {R"("Bogus")", false, {}},                  {"1.5", false, {}},
      {"true", false, {}},                        {"2147483648", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto out = Parse<Enums>(std::string(R"({"slot":)") + c.json + "}");
    EXPECT_EQ(out.ok, c.ok) << out.error;
    if (c.ok) {
      EXPECT_EQ(out.value.slot, c.expected);
    }
  }
}

TEST(JsonEnums, WrittenAsNumbersUnlessTheMemberAsksForNames) {
  Enums in;
  in.slot = FormationSlots::None;
  in.named = FormationSlots::Slot03;
  in.raw = Unnamed::B;
  // 9 has no name, so even a member written by name falls back to the number, and the mixed list
  // still reads back equal.
  in.namedList = {FormationSlots::Slot01, static_cast<FormationSlots>(9)};
  EXPECT_EQ(Write(in), R"({"slot":-1,"named":"Slot03","raw":1,"namedList":["Slot01",9]})");
  auto out = Parse<Enums>(Write(in));
  ASSERT_TRUE(out.ok) << out.error;
  EXPECT_EQ(out.value.named, FormationSlots::Slot03);
  EXPECT_EQ(out.value.namedList, in.namedList);
}

TEST(JsonEnums, AMemberNamedApartFromItsSpellingIsReadAndWrittenByItsName) {
  Hit in;
  in.named = Defences::NULL_;
  in.byType = {{Defences::NULL_, 1}, {Defences::MAGIC, 2}};
  EXPECT_EQ(Write(in), R"({"type":1,"named":"NULL","byType":{"NULL":1,"MAGIC":2}})");
  // All three are quoted, so "null" here is the name NULL in another case and not the JSON null.
  // The same text is tried as a value, as a by-name value and as a map key.
  for (const char* name : {"NULL", "null", "0"}) {
    SCOPED_TRACE(name);
    auto out = Parse<Hit>(std::string(R"({"type":")") + name + R"(","named":")" + name + R"(","byType":{")" + name +
                          R"(":5}})");
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_EQ(out.value.type, Defences::NULL_);
    EXPECT_EQ(out.value.named, Defences::NULL_);
    EXPECT_EQ(out.value.byType, (std::map<Defences, int>{{Defences::NULL_, 5}}));
  }
  EXPECT_FALSE(Parse<Hit>(R"({"named":"NULL_"})").ok) << "the C++ spelling is not a name";
  EXPECT_EQ(engine::EnumToString(Defences::NULL_), "NULL");
  // Starting from MAGIC proves that the parse assigned the value, since NULL_ is zero.
  Defences parsed = Defences::MAGIC;
  EXPECT_TRUE(engine::TryParseEnum("NULL", parsed));
  EXPECT_EQ(parsed, Defences::NULL_);
  EXPECT_EQ(engine::EnumValues<Defences>(), (std::vector<Defences>{Defences::NULL_, Defences::PHYSICAL, Defences::MAGIC}));
}

TEST(JsonMaps, EnumKeysAreNamesAndReadFromNamesOrNumbers) {
  Maps in;
  in.bySlot = {{FormationSlots::None, 1}, {FormationSlots::Slot01, 2}, {FormationSlots::Slot04, 3}};
  in.byName = {{"b", 2}, {"a", 1}};
  in.byNumber = {{-3, true}, {10, false}};
  in.byUnnamed = {{Unnamed::B, "x"}};
  // The None key comes first because its value is -1. Unnamed has no registered names, so its key
  // is written as the quoted number 1.
  EXPECT_EQ(Write(in), R"({"bySlot":{"None":1,"Slot01":2,"Slot04":3},"byName":{"a":1,"b":2},)"
                       R"("byNumber":{"-3":true,"10":false},"byUnnamed":{"1":"x"}})");

  auto out = Parse<Maps>(R"({"bySlot":{"Slot02":5,"1":6,"slot03":7,"-1":8}})");
  ASSERT_TRUE(out.ok) << out.error;
  // "Slot02" and "1" name the same key: the later member wins, as for any repeated key.
  const std::map<FormationSlots, int> expected{
      {FormationSlots::None, 8}, {FormationSlots::Slot02, 6}, {FormationSlots::Slot03, 7}};
  EXPECT_EQ(out.value.bySlot, expected);

  // A name the enumeration does not know (a newer version's) is left out; the rest of the map reads.
  out = Parse<Maps>(R"({"bySlot":{"Slot09":1,"Slot01":2}})");
  ASSERT_TRUE(out.ok) << out.error;
  EXPECT_EQ(out.value.bySlot, (std::map<FormationSlots, int>{{FormationSlots::Slot01, 2}}));

  // Only unknown enum names are skipped. A key that is no integer, an integer key too large for
  // int, or an array in place of the object fails the whole read.
  for (const char* bad : {R"({"byNumber":{"x":true}})",
                          R"({"byNumber":{"99999999999":true}})", R"({"bySlot":[]})"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Parse<Maps>(bad).ok);
  }
}

// The local offset is set through a static call and would outlast the test, so the registry is
// reset in TearDown, which runs even when an ASSERT ends the test early.
class JsonDates : public ::testing::Test {
 protected:
  void TearDown() override { engine::StaticRegistry::ResetAll(); }
};

TEST_F(JsonDates, KindsRoundTripInIsoForm) {
  // A fixed offset of two hours makes the expected local text independent of the machine's time
  // zone.
  engine::DateTime::SetLocalOffset(engine::TimeSpan(2, 0, 0));
  struct Case {
    engine::DateTime value;
    const char* text;
  };
  // The ending tells the kind: Z for UTC, an offset for local, nothing for unspecified. Trailing
  // zeros of the fraction are dropped, so 500 ms is .5, and one tick shows as the seventh decimal.
  const Case cases[] = {
      {engine::DateTime::MinValue(), "0001-01-01T00:00:00"},
      {engine::DateTime(2024, 5, 1, 8, 15, 30, 500, engine::DateTimeKind::Utc), "2024-05-01T08:15:30.5Z"},
      {engine::DateTime(2024, 5, 1, 8, 15, 30, engine::DateTimeKind::Local), "2024-05-01T08:15:30+02:00"},
      {engine::DateTime(2024, 5, 1, 8, 15, 30).AddTicks(1), "2024-05-01T08:15:30.0000001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Dates in;
    in.at = c.value;
    const std::string text = Write(in);
    EXPECT_EQ(text, std::string(R"({"at":")") + c.text + R"(","span":"00:00:00"})");
    auto out = Parse<Dates>(text);
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_EQ(out.value.at.Ticks(), c.value.Ticks());
    // Kind is checked apart from the ticks because comparing two DateTime values does not cover
    // it; the local and unspecified times further down count as equal.
    EXPECT_EQ(out.value.at.Kind(), c.value.Kind());
  }
  // Another zone's offset becomes the same instant in local time.
  auto shifted = Parse<Dates>(R"({"at":"2024-05-01T10:00:00-03:00"})");
  ASSERT_TRUE(shifted.ok) << shifted.error;
  EXPECT_EQ(shifted.value.at.Kind(), engine::DateTimeKind::Local);
  // 10:00 at -03:00 is 13:00 UTC, which is 15:00 at the local offset of +02:00.
  EXPECT_EQ(shifted.value.at, engine::DateTime(2024, 5, 1, 15, 0, 0));
  EXPECT_FALSE(Parse<Dates>(R"({"at":"yesterday"})").ok);
  EXPECT_FALSE(Parse<Dates>(R"({"at":12})").ok);
}

TEST(JsonMembers, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  // The unknown member holds nested arrays, objects and a null, so skipping it must consume the
  // whole value before code is read.
  auto out = Parse<Defaults>(R"({"extra":{"deep":[1,{"x":null}]},"code":9,"other":"x"})");
  ASSERT_TRUE(out.ok) << out.error;
  EXPECT_EQ(out.value.code, 9);
  EXPECT_EQ(out.value.message, "none");
  EXPECT_EQ(out.value.maybe, 3);
  ASSERT_TRUE(out.value.shared);
  EXPECT_EQ(out.value.nested.value, 7);
  EXPECT_EQ(out.value.list, (std::vector<int>{1, 2}));
  EXPECT_TRUE(out.value.flag);
}

TEST(JsonMembers, NullsAreWrittenAndReadAsNull) {
  Defaults in;
  // unique is already null by default, so all three nullable kinds are empty and must appear as
  // null in the text, not be left out.
  in.maybe.reset();
  in.shared.reset();
  EXPECT_EQ(Write(in),
            R"({"code":5,"message":"none","maybe":null,"shared":null,"unique":null,"nested":{"value":7},)"
            R"("list":[1,2],"flag":true})");

  // Null into a nullable member empties it; into a plain value it keeps the default.
  auto out = Parse<Defaults>(
      R"({"code":null,"message":null,"maybe":null,"shared":null,"nested":null,"list":null,"flag":null})");
  ASSERT_TRUE(out.ok) << out.error;
  EXPECT_EQ(out.value.code, 5);
  EXPECT_EQ(out.value.message, "none");
  EXPECT_FALSE(out.value.maybe);
  EXPECT_FALSE(out.value.shared);
  EXPECT_EQ(out.value.nested.value, 7);
  EXPECT_EQ(out.value.list, (std::vector<int>{1, 2}));

  // An empty object is not null: shared gets a Nested whose value keeps its default of 7. The list
  // defaults of 1 and 2 are dropped, not appended to.
  auto filled = Parse<Defaults>(R"({"unique":{"value":1},"shared":{},"list":[4,null]})");
  ASSERT_TRUE(filled.ok) << filled.error;
  ASSERT_TRUE(filled.value.unique);
  EXPECT_EQ(filled.value.unique->value, 1);
  EXPECT_EQ(filled.value.shared->value, 7);
  EXPECT_EQ(filled.value.list, (std::vector<int>{4, 0})) << "a list is replaced, a null item is a default item";
}

TEST(JsonMembers, KeysMatchExactlyFirstThenIgnoringCase) {
  struct Case {
    const char* text;
    int code, Name, name;
  };
  // In the last case name takes 2 by exact match. NAME has no exact match, so it goes to Name, the
  // first member that fits ignoring case, and does not overwrite name.
  const Case cases[] = {
      {R"({"CODE":4})", 4, 0, 0},
      {R"({"code":1,"Code":2})", 1, 0, 0},  // the exact key wins whatever the order
      {R"({"Code":2,"code":1})", 1, 0, 0},
      {R"({"Name":1,"name":2})", 0, 1, 2},
      {R"({"NAME":3})", 0, 3, 0},  // no exact match: the first member that matches ignoring case
      {R"({"name":2,"NAME":3})", 0, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto out = Parse<Cased>(c.text);
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_EQ(out.value.code, c.code);
    EXPECT_EQ(out.value.Name, c.Name);
    EXPECT_EQ(out.value.name, c.name);
  }
}

TEST(JsonText, OutputIsCompactAndStringsAreEscaped) {
  Defaults in;
  // The text mixes characters that need an escape with two- and three-byte UTF-8 characters, which
  // must pass through unescaped.
  in.message = "a \"quote\" \\ back\nline\ttab\x01 h\xC3\xA9llo \xE2\x82\xAC";
  const std::string text = Write(in);
  EXPECT_NE(text.find(R"("message":"a \"quote\" \\ back\nline\ttab\u0001 h)"
                      "\xC3\xA9llo \xE2\x82\xAC\""),
            std::string::npos)
      << text;
  // The search starts at nested because the message before it contains spaces of its own.
  EXPECT_EQ(text.find_first_of(" \n\t", text.find("\"nested\"")), std::string::npos);
  auto out = Parse<Defaults>(text);
  ASSERT_TRUE(out.ok) << out.error;
  EXPECT_EQ(out.value.message, in.message);
}

TEST(JsonText, IllFormedUtf8IsWrittenAsReplacementCharactersSoTheTextReadsBack) {
  // The UTF-8 bytes of U+FFFD, the replacement character.
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::string in, written;
  };
  // A sequence cut short gives one replacement for the whole valid beginning: E2 82 becomes a
  // single one. Bytes that can never start a valid sequence together are replaced singly, so E0 80
  // AF gives three, because 80 may not follow E0. The literal before "b" is split because b is a
  // hex digit and would join the escape.
  const Case cases[] = {
      {"cut inside a two-byte character", "Shiba\xC3", "Shiba" + fffd},
      {"cut inside a three-byte character", "12 \xE2\x82", "12 " + fffd},
      {"cut inside a four-byte character", "\xF0\x9F\x98 x", fffd + " x"},
      {"a Latin-1 byte", "caf\xE9!", "caf" + fffd + "!"},
      {"a lone continuation byte", "a\x80\xBF" "b", "a" + fffd + fffd + "b"},
      {"an overlong slash", "\xC0\xAF", fffd + fffd},
      {"an overlong three-byte form", "\xE0\x80\xAF", fffd + fffd + fffd},
      {"a surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
      {"a lead byte followed by ASCII", "\xE2(x", fffd + "(x"},
      {"well-formed text is kept", "h\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF",
       "h\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Defaults in;
    in.message = c.in;
    const std::string text = Write(in);
    EXPECT_NE(text.find("\"message\":\"" + c.written + "\""), std::string::npos) << text;
    auto out = Parse<Defaults>(text);
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_EQ(out.value.message, c.written);

    Maps keyed;
    // Map keys go through the same repair as values, so the key read back is the repaired one.
    keyed.byName = {{c.in, 1}};
    auto back = Parse<Maps>(Write(keyed));
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.value.byName, (std::map<std::string, int>{{c.written, 1}}));
  }
}

TEST(JsonText, MalformedDocumentsFailWithAMessageAndLeaveTheTargetAlone) {
  // In the raw literal, \x01 stays four characters, so the reader meets an escape JSON does not
  // have. The last document opens 100000 arrays and must end in an error message, not run out of
  // stack.
  for (const std::string& bad :
       {std::string(""), std::string("{"), std::string(R"({"code":1} x)"), std::string(R"({"code":"1"})"),
        std::string("[1,2]"), std::string(R"({"nested":[1]})"), std::string(R"({"code":01})"),
        std::string(R"({"message":"bad \x01 raw"})"), std::string(100000, '[')}) {
    // The cut keeps the long row of brackets out of the trace.
    SCOPED_TRACE(bad.substr(0, 20));
    Defaults out;
    out.code = 77;
    std::string error;
    EXPECT_FALSE(engine::json::TryParse(bad, out, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(out.code, 77);
  }
  std::string error;
  Defaults out;
  engine::json::TryParse(R"({"nested":{"value":"x"}})", out, error);
  // The message names the place by path, from $ for the root down to the nested member.
  EXPECT_NE(error.find("$.nested.value"), std::string::npos) << error;
}

TEST(EnumNames, ToStringParseAndIteration) {
  EXPECT_EQ(engine::EnumToString(FormationSlots::None), "None");
  // A value without a name is turned into its number, as is any value of an enumeration with no
  // registered names.
  EXPECT_EQ(engine::EnumToString(static_cast<FormationSlots>(12)), "12");
  EXPECT_EQ(engine::EnumToString(Unnamed::B), "1");
  EXPECT_EQ(engine::EnumValues<FormationSlots>().size(), 5u);
  EXPECT_EQ(engine::EnumValues<FormationSlots>().front(), FormationSlots::None);

  FormationSlots slot = FormationSlots::Slot01;
  EXPECT_TRUE(engine::TryParseEnum("Slot03", slot));
  EXPECT_EQ(slot, FormationSlots::Slot03);
  // Case matters unless the third argument is true. The next call passes it, and also shows that
  // spaces around the name are ignored.
  EXPECT_FALSE(engine::TryParseEnum("slot04", slot));
  EXPECT_TRUE(engine::TryParseEnum(" slot04 ", slot, true));
  EXPECT_EQ(slot, FormationSlots::Slot04);
  EXPECT_TRUE(engine::TryParseEnum("-1", slot));
  EXPECT_EQ(slot, FormationSlots::None);
  // Empty text, part of a name and a number with trailing characters are all refused. slot still
  // holds None from the "-1" above, so a failed parse leaves its target alone.
  EXPECT_FALSE(engine::TryParseEnum("", slot));
  EXPECT_FALSE(engine::TryParseEnum("Slot", slot, true));
  EXPECT_FALSE(engine::TryParseEnum("1x", slot));
  EXPECT_EQ(slot, FormationSlots::None);
}

}  // namespace
}  // namespace jsontest
