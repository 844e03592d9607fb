#pragma once
// Record mappings: a record is a JSON object whose members are the mapped members, in mapping order.
//
//   struct PlayerItems { std::string item_id; int owned_amount = 0; };
//   ENGINE_JSON(PlayerItems, item_id, owned_amount)          // after the struct, in its namespace
//
// With options, renames, accessor pairs or a base record's members, list descriptors instead:
//
//   ENGINE_JSON_MEMBERS(Wallet,
//       engine::json::Inherit<WalletBase>(),                 // the base record's members, here
//       ENGINE_JSON_FIELD(Wallet, id),
//       engine::json::Field("type", &Wallet::walletType).AsName(),  // enum written as its member name
//       engine::json::Property("HasHero", &Wallet::HasHero),        // getter only: written, never read
//       engine::json::Property("level", &Wallet::GetLevel, &Wallet::SetLevel))
//
// Inside the record (private members, or class templates, where `Type` is the template's own name):
//   ENGINE_JSON_INTRUSIVE(Type, a, b) / ENGINE_JSON_INTRUSIVE_MEMBERS(Type, descriptors...)
//
// Reading: a key matches a member by exact name first, then ignoring letter case (a member that one key
// matched exactly is not overwritten by a key that only matches ignoring case); unknown keys are ignored;
// members missing from the text keep their values from construction.
#include <functional>
#include <tuple>

#include "engine/json/ForEachMacro.h"
#include "engine/json/JsonCodec.h"

#define ENGINE_JSON_FIELD_(Type, member) ::engine::json::Field(#member, &Type::member)
#define ENGINE_JSON_FIELD(Type, member) ENGINE_JSON_FIELD_(Type, member)

#define ENGINE_JSON(Type, ...)                                                                   \
  [[maybe_unused]] inline auto EngineJsonMembers(const Type*) {                                  \
    return ::std::make_tuple(ENGINE_PP_FOR_EACH(ENGINE_JSON_FIELD_, Type, __VA_ARGS__));         \
  }
#define ENGINE_JSON_MEMBERS(Type, ...) \
  [[maybe_unused]] inline auto EngineJsonMembers(const Type*) { return ::engine::json::detail::Members(__VA_ARGS__); }
#define ENGINE_JSON_INTRUSIVE(Type, ...)                                                 \
  friend auto EngineJsonMembers(const Type*) {                                           \
    return ::std::make_tuple(ENGINE_PP_FOR_EACH(ENGINE_JSON_FIELD_, Type, __VA_ARGS__)); \
  }
#define ENGINE_JSON_INTRUSIVE_MEMBERS(Type, ...) \
  friend auto EngineJsonMembers(const Type*) { return ::engine::json::detail::Members(__VA_ARGS__); }

namespace engine::json {

// A data member.
template <class T, class M>
struct FieldDesc {
  static constexpr bool kReadable = true;
  std::string_view key;
  M T::*member;
  MemberOptions options{};

  constexpr FieldDesc AsName() const {
    FieldDesc copy = *this;
    copy.options.enumAsName = true;
    return copy;
  }
  template <class R>
  void Write(Writer& w, const R& record) const {
    WriteValue<M>(w, record.*member, options);
  }
  template <class R>
  bool Read(const Value& v, R& record, ReadContext& ctx) const {
    return ReadValue<M>(v, record.*member, ctx, options);
  }
};

template <class T, class M>
constexpr FieldDesc<T, M> Field(std::string_view key, M T::*member) {
  return FieldDesc<T, M>{key, member};
}

// An accessor pair (a getter, and optionally a setter): member functions or callables taking the record.
template <class Get, class Set>
struct PropertyDesc {
  static constexpr bool kReadable = !std::is_same_v<Set, std::nullptr_t>;
  std::string_view key;
  Get get;
  Set set;
  MemberOptions options{};

  constexpr PropertyDesc AsName() const {
    PropertyDesc copy = *this;
    copy.options.enumAsName = true;
    return copy;
  }
  template <class R>
  void Write(Writer& w, const R& record) const {
    using V = std::remove_cvref_t<std::invoke_result_t<const Get&, const R&>>;
    WriteValue<V>(w, std::invoke(get, record), options);
  }
  template <class R>
  bool Read(const Value& v, R& record, ReadContext& ctx) const {
    if constexpr (kReadable) {
      using V = std::remove_cvref_t<std::invoke_result_t<const Get&, const R&>>;
      V value = std::invoke(get, std::as_const(record));
      if (!ReadValue<V>(v, value, ctx, options)) return false;
      std::invoke(set, record, std::move(value));
    }
    return true;
  }
};

template <class Get>
constexpr PropertyDesc<Get, std::nullptr_t> Property(std::string_view key, Get get) {
  return PropertyDesc<Get, std::nullptr_t>{key, get, nullptr};
}
template <class Get, class Set>
constexpr PropertyDesc<Get, Set> Property(std::string_view key, Get get, Set set) {
  return PropertyDesc<Get, Set>{key, get, set};
}

// The mapped members of a base record, for a derived record's descriptor list.
template <class Base>
auto Inherit() {
  return EngineJsonMembers(static_cast<const Base*>(nullptr));
}

template <class T>
concept JsonRecord = std::is_class_v<T> && requires(const T* p) { EngineJsonMembers(p); };

namespace detail {
template <class D>
auto AsTuple(const D& descriptor) {
  return std::make_tuple(descriptor);
}
template <class... D>
auto AsTuple(const std::tuple<D...>& descriptors) {
  return descriptors;
}
template <class... E>
auto Members(const E&... entries) {
  return std::tuple_cat(AsTuple(entries)...);
}

template <class T>
struct RecordInfo {
  using Members = decltype(EngineJsonMembers(static_cast<const T*>(nullptr)));
  static constexpr size_t N = std::tuple_size_v<Members>;
  using Reader = bool (*)(const Value&, T&, ReadContext&);

  static const Members& Get() {
    static const Members members = EngineJsonMembers(static_cast<const T*>(nullptr));
    return members;
  }
  template <size_t I>
  static bool ReadAt(const Value& v, T& record, ReadContext& ctx) {
    return std::get<I>(Get()).Read(v, record, ctx);
  }
  template <size_t I>
  static constexpr Reader ReaderAt() {
    if constexpr (std::tuple_element_t<I, Members>::kReadable) {
      return &ReadAt<I>;
    } else {
      return nullptr;
    }
  }
  template <size_t... I>
  static std::array<std::string_view, N> MakeNames(std::index_sequence<I...>) {
    return {std::get<I>(Get()).key...};
  }
  template <size_t... I>
  static std::array<Reader, N> MakeReaders(std::index_sequence<I...>) {
    return {ReaderAt<I>()...};
  }
  static const std::array<std::string_view, N>& Names() {
    static const auto names = MakeNames(std::make_index_sequence<N>{});
    return names;
  }
  static const std::array<Reader, N>& Readers() {
    static const auto readers = MakeReaders(std::make_index_sequence<N>{});
    return readers;
  }
  static bool HasMember(std::string_view key) {
    for (const auto& name : Names())
      if (name == key) return true;
    return false;
  }

  static void WriteMembers(Writer& w, const T& record) {
    std::apply([&](const auto&... d) { ((w.Key(d.key), d.Write(w, record)), ...); }, Get());
  }

  static bool ReadMembers(const Value& v, T& record, ReadContext& ctx) {
    const auto& names = Names();
    const auto& readers = Readers();
    const auto& keys = v.Keys();
    const auto& items = v.Items();
    std::array<bool, N> exact{};
    std::vector<size_t> unmatched;
    size_t hint = 0;  // keys usually come in member order
    for (size_t k = 0; k < keys.size(); ++k) {
      size_t index = N;
      if (hint < N && names[hint] == keys[k]) {
        index = hint;
      } else {
        for (size_t j = 0; j < N; ++j) {
          if (names[j] == keys[k]) {
            index = j;
            break;
          }
        }
      }
      if (index == N) {
        unmatched.push_back(k);
        continue;
      }
      hint = index + 1;
      exact[index] = true;
      if (readers[index] && !readers[index](items[k], record, ctx)) {
        ctx.AtKey(keys[k]);
        return false;
      }
    }
    for (const size_t k : unmatched) {
      for (size_t j = 0; j < N; ++j) {
        if (exact[j] || !engine::detail::EqualsIgnoreCase(names[j], keys[k])) continue;
        if (readers[j] && !readers[j](items[k], record, ctx)) {
          ctx.AtKey(keys[k]);
          return false;
        }
        break;
      }
    }
    return true;
  }
};
}  // namespace detail

template <class T>
  requires JsonRecord<T>
struct Codec<T> {
  static void Write(Writer& w, const T& v, const MemberOptions&) {
    w.BeginObject();
    detail::RecordInfo<T>::WriteMembers(w, v);
    w.EndObject();
  }
  static bool Read(const Value& v, T& out, ReadContext& ctx, const MemberOptions&) {
    if (!v.IsObject()) return ctx.Fail(std::string("expected an object, got ") + detail::Describe(v));
    return detail::RecordInfo<T>::ReadMembers(v, out, ctx);
  }
};

}  // namespace engine::json
