#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::json {

namespace detail {
class DomBuilder;
}

enum class ValueType { Null, Bool, Number, String, Array, Object };

// How a number is held. Int / UInt: a 64-bit integer. Float: a double, plus the text it was read from.
// Big: an integer beyond 64 bits, held only as its exact decimal text (a double would lose digits).
enum class NumberKind { Int, UInt, Float, Big };

// The parsed JSON document: a small DOM that keeps every number's exact text where a double would not, and an
// object's members in text order (keys may repeat, as in the text).
class Value {
 public:
  Value() = default;  // null

  static Value Null() { return Value(); }
  static Value Bool(bool value);
  static Value Int(int64_t value);
  static Value UInt(uint64_t value);
  static Value Double(double value);
  // A number from its text as it appears in JSON. Returns null when the text is not a JSON number.
  static Value Number(std::string_view text);
  // The same for text already known to be a JSON number whose double value the caller has (the parser).
  static Value Number(std::string_view text, double parsed);
  static Value String(std::string value);
  static Value Array();
  static Value Object();

  ValueType Type() const { return type_; }
  bool IsNull() const { return type_ == ValueType::Null; }
  bool IsBool() const { return type_ == ValueType::Bool; }
  bool IsNumber() const { return type_ == ValueType::Number; }
  bool IsString() const { return type_ == ValueType::String; }
  bool IsArray() const { return type_ == ValueType::Array; }
  bool IsObject() const { return type_ == ValueType::Object; }

  bool BoolValue() const { return scalar_.b; }
  NumberKind Kind() const { return kind_; }
  // For Int: the value. For UInt: meaningful only when it fits.
  int64_t IntValue() const { return scalar_.i; }
  uint64_t UIntValue() const { return scalar_.u; }
  // Any number as a double (Big and out-of-range values are approximate).
  double DoubleValue() const;
  // The number's exact text: the digits of an integer, or the text a Float was read from (or its shortest form
  // when it was built in code).
  std::string NumberText() const;
  const std::string& StringValue() const { return text_; }

  // Array and object members. For an object, Items()[i] is the value of Keys()[i].
  size_t Size() const { return items_.size(); }
  const std::vector<Value>& Items() const { return items_; }
  std::vector<Value>& Items() { return items_; }
  const std::vector<std::string>& Keys() const { return keys_; }
  const Value& operator[](size_t index) const { return items_[index]; }
  void PushBack(Value value) { items_.push_back(std::move(value)); }

  // Member lookup: exact key first, then (when asked) ignoring ASCII letter case. Null pointer when absent.
  const Value* Find(std::string_view key, bool ignoreCase = true) const;
  Value* Find(std::string_view key, bool ignoreCase = true);
  // Replaces the first member with this exact key, or appends one.
  void Set(std::string_view key, Value value);
  // Appends a member without looking for an existing one (the parser's path).
  void Add(std::string key, Value value);

  // Structural equality (numbers compare by kind and exact value / text).
  bool operator==(const Value& other) const;

 private:
  friend class detail::DomBuilder;

  ValueType type_ = ValueType::Null;
  NumberKind kind_ = NumberKind::Int;
  union {
    bool b;
    int64_t i;
    uint64_t u;
    double d;
  } scalar_{};
  std::string text_;  // a string's value, or a Float / Big number's text
  std::vector<std::string> keys_;
  std::vector<Value> items_;
};

// Reads a JSON document (the whole text; no comments, no trailing content). Never throws.
bool TryParseDom(std::string_view text, Value& out, std::string& error);
// Writes a document compactly, numbers as their exact text.
std::string Dump(const Value& value);

}  // namespace engine::json
