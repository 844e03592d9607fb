#include "engine/json/JsonValue.h"

#include <charconv>
#include <cmath>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/json/EnumNames.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonWriter.h"
#include "engine/log/Debug.h"

namespace engine::json {

// ---- Value ----

Value Value::Bool(bool value) {
  Value v;
  v.type_ = ValueType::Bool;
  v.scalar_.b = value;
  return v;
}

Value Value::Int(int64_t value) {
  Value v;
  v.type_ = ValueType::Number;
  v.kind_ = NumberKind::Int;
  v.scalar_.i = value;
  return v;
}

Value Value::UInt(uint64_t value) {
  if (value <= static_cast<uint64_t>(INT64_MAX)) return Int(static_cast<int64_t>(value));
  Value v;
  v.type_ = ValueType::Number;
  v.kind_ = NumberKind::UInt;
  v.scalar_.u = value;
  return v;
}

Value Value::Double(double value) {
  if (!std::isfinite(value)) return String(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
  Value v;
  v.type_ = ValueType::Number;
  v.kind_ = NumberKind::Float;
  v.scalar_.d = value;
  return v;
}

Value Value::Number(std::string_view text) {
  if (!Writer::IsJsonNumber(text)) return Value();
  double d = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), d);
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars leaves d alone then: saturate the way strtod does.
    const size_t e = text.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
    d = tiny ? 0.0 : HUGE_VAL;
    if (text.front() == '-') d = -d;
  }
  return Number(text, d);
}

Value Value::Number(std::string_view text, double parsed) {
  const bool integral = text.find_first_of(".eE") == std::string_view::npos;
  if (integral) {
    int64_t i = 0;
    if (auto r = std::from_chars(text.data(), text.data() + text.size(), i);
        r.ec == std::errc() && r.ptr == text.data() + text.size())
      return Int(i);
    uint64_t u = 0;
    if (auto r = std::from_chars(text.data(), text.data() + text.size(), u);
        r.ec == std::errc() && r.ptr == text.data() + text.size())
      return UInt(u);
  }
  Value v;
  v.type_ = ValueType::Number;
  v.kind_ = integral ? NumberKind::Big : NumberKind::Float;
  v.scalar_.d = parsed;
  v.text_ = std::string(text);
  return v;
}

Value Value::String(std::string value) {
  Value v;
  v.type_ = ValueType::String;
  v.text_ = std::move(value);
  return v;
}

Value Value::Array() {
  Value v;
  v.type_ = ValueType::Array;
  return v;
}

Value Value::Object() {
  Value v;
  v.type_ = ValueType::Object;
  return v;
}

double Value::DoubleValue() const {
  switch (kind_) {
    case NumberKind::Int: return static_cast<double>(scalar_.i);
    case NumberKind::UInt: return static_cast<double>(scalar_.u);
    case NumberKind::Float:
    case NumberKind::Big: return scalar_.d;
  }
  return 0;
}

std::string Value::NumberText() const {
  switch (kind_) {
    case NumberKind::Int: return std::to_string(scalar_.i);
    case NumberKind::UInt: return std::to_string(scalar_.u);
    case NumberKind::Float:
      if (text_.empty()) {
        std::string out;
        Writer::AppendDouble(out, scalar_.d);
        return out;
      }
      return text_;
    case NumberKind::Big: return text_;
  }
  return {};
}

const Value* Value::Find(std::string_view key, bool ignoreCase) const {
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return &items_[i];
  if (ignoreCase)
    for (size_t i = 0; i < keys_.size(); ++i)
      if (engine::detail::EqualsIgnoreCase(keys_[i], key)) return &items_[i];
  return nullptr;
}

Value* Value::Find(std::string_view key, bool ignoreCase) {
  return const_cast<Value*>(static_cast<const Value&>(*this).Find(key, ignoreCase));
}

void Value::Set(std::string_view key, Value value) {
  if (type_ != ValueType::Object) *this = Object();
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i] == key) {
      items_[i] = std::move(value);
      return;
    }
  }
  Add(std::string(key), std::move(value));
}

void Value::Add(std::string key, Value value) {
  keys_.push_back(std::move(key));
  items_.push_back(std::move(value));
}

bool Value::operator==(const Value& other) const {
  if (type_ != other.type_) return false;
  switch (type_) {
    case ValueType::Null: return true;
    case ValueType::Bool: return scalar_.b == other.scalar_.b;
    case ValueType::Number:
      if (kind_ != other.kind_) return false;
      if (kind_ == NumberKind::Float) return scalar_.d == other.scalar_.d;
      if (kind_ == NumberKind::Big) return text_ == other.text_;
      return scalar_.u == other.scalar_.u;
    case ValueType::String: return text_ == other.text_;
    case ValueType::Array: return items_ == other.items_;
    case ValueType::Object: return keys_ == other.keys_ && items_ == other.items_;
  }
  return false;
}

// ---- Parsing ----

namespace {

constexpr size_t kMaxDepth = 512;

bool IsIntegerToken(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

namespace detail {

// Builds a Value from nlohmann's SAX events. Integers beyond 64 bits arrive as number_float with their text,
// which we keep. Integers so long that even a double overflows make nlohmann stop with error 406; the caller
// then swaps every such token for a marker string in one pass over the text and parses once more, and each
// marker comes back here as its digits. Children collect on one scratch stack and move into their container,
// sized once, when it closes.
class DomBuilder final : public nlohmann::json::json_sax_t {
 public:
  DomBuilder(Value& root, const std::string& marker, const std::vector<std::string>& bigTokens)
      : root_(root), marker_(marker), bigTokens_(bigTokens) {}

  bool null() override { return Emit(Value()); }
  bool boolean(bool val) override { return Emit(Value::Bool(val)); }
  bool number_integer(number_integer_t val) override { return Emit(Value::Int(val)); }
  bool number_unsigned(number_unsigned_t val) override { return Emit(Value::UInt(val)); }
  bool number_float(number_float_t val, const string_t& s) override { return Emit(Value::Number(s, val)); }
  bool string(string_t& val) override {
    if (const std::string* token = Marked(val)) return Emit(Value::Number(*token));
    return Emit(Value::String(std::move(val)));
  }
  bool binary(binary_t&) override { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) override { return Open(true); }
  bool key(string_t& val) override {
    if (Marked(val)) return Fail("syntax error: a number where an object key belongs");
    keys_.push_back(std::move(val));
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string& lastToken, const nlohmann::detail::exception& ex) override {
    if (ex.id == 406 && IsIntegerToken(lastToken)) integerOverflow_ = true;
    std::string what = ex.what();
    if (const auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
      what.erase(0, close + 2);
    // The report names the place, never the text read there: a reply cut inside a token must not log a part of it.
    if (const auto lastRead = what.find("; last read:"); lastRead != std::string::npos) what.erase(lastRead);
    if (ex.id == 406) what = "number overflow";
    if (const std::string* member = OpenMember()) what += " (in member '" + member->substr(0, 64) + "')";
    return Fail(what);
  }

  const std::string& Error() const { return error_; }
  // The parse stopped at an integer too wide for a double.
  bool IntegerOverflow() const { return integerOverflow_; }

 private:
  struct Frame {
    bool object;
    size_t firstValue;
    size_t firstKey;
  };

  // The member of the innermost open object whose value was being read (or had just been), if any.
  const std::string* OpenMember() const {
    if (frames_.empty() || !frames_.back().object || keys_.size() <= frames_.back().firstKey) return nullptr;
    return &keys_.back();
  }

  // The wide integer a marker string stands for, or null for any other string.
  const std::string* Marked(const std::string& val) const {
    if (marker_.empty() || val.size() <= marker_.size() || val.compare(0, marker_.size(), marker_) != 0)
      return nullptr;
    size_t index = 0;
    const auto r = std::from_chars(val.data() + marker_.size(), val.data() + val.size(), index);
    return r.ec == std::errc() && index < bigTokens_.size() ? &bigTokens_[index] : nullptr;
  }

  bool Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  bool Emit(Value v) {
    if (frames_.empty()) {
      root_ = std::move(v);
    } else {
      values_.push_back(std::move(v));
    }
    return true;
  }

  bool Open(bool object) {
    if (frames_.size() >= kMaxDepth) return Fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    frames_.push_back({object, values_.size(), keys_.size()});
    return true;
  }

  bool Close() {
    const Frame frame = frames_.back();
    frames_.pop_back();
    Value container = frame.object ? Value::Object() : Value::Array();
    const auto first = values_.begin() + static_cast<std::ptrdiff_t>(frame.firstValue);
    container.items_.assign(std::make_move_iterator(first), std::make_move_iterator(values_.end()));
    values_.erase(first, values_.end());
    if (frame.object) {
      const auto firstKey = keys_.begin() + static_cast<std::ptrdiff_t>(frame.firstKey);
      container.keys_.assign(std::make_move_iterator(firstKey), std::make_move_iterator(keys_.end()));
      keys_.erase(firstKey, keys_.end());
    }
    return Emit(std::move(container));
  }

  Value& root_;
  const std::string& marker_;
  const std::vector<std::string>& bigTokens_;
  std::vector<Frame> frames_;
  std::vector<Value> values_;
  std::vector<std::string> keys_;
  std::string error_;
  bool integerOverflow_ = false;
};

}  // namespace detail

namespace {

std::string NewMarker() {
  thread_local std::mt19937_64 random{std::random_device{}()};
  std::string marker = "\x01#big-number-";
  static constexpr char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 2; ++i) {
    uint64_t r = random();
    for (int k = 0; k < 16; ++k, r >>= 4) marker.push_back(kHex[r & 15]);
  }
  marker.push_back(':');
  return marker;
}

// The text with every integer token of kWideDigits digits or more outside strings replaced by the string
// "<marker><index>" (the marker's control character escaped), the tokens collected in order. One pass; any other
// text is copied as it stands, so a document that was malformed stays malformed.
std::string ReplaceWideIntegers(std::string_view text, const std::string& marker, std::vector<std::string>& tokens) {
  constexpr size_t kWideDigits = 309;  // DBL_MAX has 309 digits: anything shorter fits a double
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto isNumberChar = [&](char c) {
    return isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
  };
  std::string out;
  out.reserve(text.size());
  size_t copied = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
      ++i;
      continue;
    }
    if (!isDigit(c) && c != '-') {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && isNumberChar(text[end])) ++end;
    const std::string_view token = text.substr(i, end - i);
    const std::string_view digits = token.front() == '-' ? token.substr(1) : token;
    if (digits.size() >= kWideDigits && digits.front() != '0' && IsIntegerToken(digits)) {
      out.append(text.substr(copied, i - copied));
      // The marker starts with a control character, which cannot appear raw in a JSON string: escape it.
      out += "\"\\u0001";
      out.append(marker, 1, std::string::npos);
      out += std::to_string(tokens.size());
      out += '"';
      tokens.emplace_back(token);
      copied = end;
    }
    i = end;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace

bool TryParseDom(std::string_view text, Value& out, std::string& error) {
  std::string marker;
  std::vector<std::string> wideTokens;
  std::string rewritten;
  try {
    // At most two parses: the text as it stands, then (only when it holds integers too wide for a double) the
    // text with all of them swapped for markers at once.
    for (;;) {
      Value root;
      const std::string_view input = marker.empty() ? text : std::string_view(rewritten);
      detail::DomBuilder builder(root, marker, wideTokens);
      if (nlohmann::json::sax_parse(input.begin(), input.end(), &builder)) {
        out = std::move(root);
        return true;
      }
      if (!marker.empty() || !builder.IntegerOverflow()) {
        error = builder.Error();
        return false;
      }
      marker = NewMarker();
      rewritten = ReplaceWideIntegers(text, marker, wideTokens);
      if (wideTokens.empty()) {
        error = builder.Error();
        return false;
      }
    }
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

void LogSkippedKeys(const ReadContext& ctx) {
  for (const std::string& key : ctx.SkippedKeys())
    Debug::LogWarning("JSON: an entry of an enum-keyed map was skipped: '" + key +
                      "' is not a member of the key's enumeration");
}

std::string Dump(const Value& value) {
  std::string out;
  Writer writer(out);
  writer.Write(value);
  return out;
}

}  // namespace engine::json
