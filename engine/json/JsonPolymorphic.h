#pragma once
// Polymorphic families: objects of several record types behind one base, told apart by a kind member.
//
//   struct Ability { virtual ~Ability() = default; std::string kind; float cooldown = 0; };
//   ENGINE_JSON(Ability, kind, cooldown)
//   ENGINE_JSON_FAMILY(Ability, "kind")                    // the key that names the kind, in Ability's namespace
//   struct Fireball : Ability { int damage = 0; };
//   ENGINE_JSON_MEMBERS(Fireball, engine::json::Inherit<Ability>(), ENGINE_JSON_FIELD(Fireball, damage))
//   ...
//   engine::json::PolymorphicRegistry<Ability>::Instance().Register<Fireball>("Fireball");   // at start-up
//
// Then std::unique_ptr<Ability> / std::shared_ptr<Ability> (also inside lists and records) read the kind and
// make the registered type, and write the object's own record (with the kind member first when the record does
// not map one itself). Registrations are code, like templates and scenes: the static reset keeps them.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/json/JsonRecord.h"

#define ENGINE_JSON_FAMILY(Base, kindKey)                                                   \
  [[maybe_unused]] inline constexpr ::std::string_view EngineJsonFamilyKey(::std::type_identity<Base>) { \
    return kindKey;                                                                         \
  }

namespace engine::json {

template <class Base>
class PolymorphicRegistry {
 public:
  static PolymorphicRegistry& Instance() {
    static PolymorphicRegistry registry;
    return registry;
  }

  static constexpr std::string_view KindKey() { return EngineJsonFamilyKey(std::type_identity<Base>{}); }

  // Registers (or replaces) the type made for `kind`.
  template <class Derived>
  void Register(std::string kind) {
    static_assert(std::is_base_of_v<Base, Derived>, "a family member must derive from the family's base");
    Entry entry;
    entry.kind = std::move(kind);
    entry.type = std::type_index(typeid(Derived));
    entry.read = [](const Value& v, std::unique_ptr<Base>& out, ReadContext& ctx) {
      auto made = std::make_unique<Derived>();
      if (!ReadValue(v, *made, ctx)) return false;
      out = std::move(made);
      return true;
    };
    entry.write = [](Writer& w, const Base& object, std::string_view kindName) {
      const auto& derived = static_cast<const Derived&>(object);
      if constexpr (JsonRecord<Derived>) {
        if (!detail::RecordInfo<Derived>::HasMember(KindKey())) {
          w.BeginObject();
          w.Key(KindKey());
          w.String(kindName);
          detail::RecordInfo<Derived>::WriteMembers(w, derived);
          w.EndObject();
          return;
        }
      }
      WriteValue(w, derived);
    };
    for (auto& existing : entries_) {
      if (existing.kind == entry.kind) {
        existing = std::move(entry);
        return;
      }
    }
    entries_.push_back(std::move(entry));
  }

  bool IsRegistered(std::string_view kind) const { return FindKind(kind) != nullptr; }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const auto& entry : entries_) kinds.push_back(entry.kind);
    return kinds;
  }

  // Reads an object of the kind it names. The kind is matched exactly, then ignoring letter case; a number
  // is matched as its decimal text.
  bool Read(const Value& v, std::unique_ptr<Base>& out, ReadContext& ctx) const {
    if (!v.IsObject()) return ctx.Fail(std::string("expected an object, got ") + detail::Describe(v));
    const Value* kindValue = v.Find(KindKey());
    if (!kindValue || !(kindValue->IsString() || kindValue->IsNumber()))
      return ctx.Fail("missing the kind member '" + std::string(KindKey()) + "'");
    const std::string kind = kindValue->IsString() ? kindValue->StringValue() : kindValue->NumberText();
    const Entry* entry = FindKind(kind);
    if (!entry) return ctx.Fail("unknown kind '" + kind.substr(0, 64) + "'");
    return entry->read(v, out, ctx);
  }

  void Write(Writer& w, const Base& object) const {
    const std::type_index type(typeid(object));
    for (const auto& entry : entries_) {
      if (entry.type == type) {
        entry.write(w, object, entry.kind);
        return;
      }
    }
    w.Fail(std::string("type ") + type.name() + " is not registered in its family");
    w.Null();
  }

  // Never throws.
  std::unique_ptr<Base> Create(const Value& v, std::string& error) const {
    try {
      ReadContext ctx;
      std::unique_ptr<Base> out;
      if (!Read(v, out, ctx)) {
        error = ctx.Message();
        return nullptr;
      }
      return out;
    } catch (const std::exception& e) {
      error = e.what();
      return nullptr;
    }
  }
  bool TryParse(std::string_view text, std::unique_ptr<Base>& out, std::string& error) const {
    Value dom;
    if (!TryParseDom(text, dom, error)) return false;
    auto made = Create(dom, error);
    if (!made) return false;
    out = std::move(made);
    return true;
  }

 private:
  struct Entry {
    std::string kind;
    std::type_index type{typeid(void)};
    bool (*read)(const Value&, std::unique_ptr<Base>&, ReadContext&) = nullptr;
    void (*write)(Writer&, const Base&, std::string_view) = nullptr;
  };

  const Entry* FindKind(std::string_view kind) const {
    for (const auto& entry : entries_)
      if (entry.kind == kind) return &entry;
    for (const auto& entry : entries_)
      if (engine::detail::EqualsIgnoreCase(entry.kind, kind)) return &entry;
    return nullptr;
  }

  std::vector<Entry> entries_;
};

}  // namespace engine::json
