/*
 * Combines a vector of separately allocated entries, which holds the order, with a hash index from
 * each key to its position in that vector. Lookups go through the index to the entry; adding
 * extends both, and erasing closes the gap and renumbers the entries behind it. The two must
 * change together: every key has one entry, and its index value is that entry's position. Separate
 * allocation keeps the values' addresses fixed while the vector grows or shifts.
 */
#pragma once
#include <cstddef>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/json/JsonCodec.h"

namespace OrvaneTeam {

// A dictionary that iterates in the order keys were first added (replacing a value keeps its place), with
// references to values that stay valid until their key is erased. The player state's maps and the
// configuration tables use it, because several callers depend on first-insertion order.
template <class K, class V>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;

  // Wraps the vector's iterator and dereferences twice, so callers see the key and value pair, not
  // the owning pointer. Unlike references to values, it becomes invalid when an append reallocates
  // the vector or an erase removes an entry at or before it.
  template <bool Const>
  class Iter {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = std::pair<const K, V>;
    using difference_type = std::ptrdiff_t;
    using Base = std::conditional_t<Const, typename std::vector<std::unique_ptr<value_type>>::const_iterator,
                                    typename std::vector<std::unique_ptr<value_type>>::iterator>;
    using reference = std::conditional_t<Const, const value_type&, value_type&>;
    using pointer = std::conditional_t<Const, const value_type*, value_type*>;

    Iter() = default;
    explicit Iter(Base it) : it_(it) {}
    // Converts iterator to const_iterator but not the reverse, so a mutable find result can be
    // compared with a const end.
    template <bool C = Const, class = std::enable_if_t<C>>
    Iter(const Iter<false>& other) : it_(other.base()) {}
    reference operator*() const { return **it_; }
    pointer operator->() const { return it_->get(); }
    Iter& operator++() {
      ++it_;
      return *this;
    }
    Iter operator++(int) {
      Iter copy = *this;
      ++it_;
      return copy;
    }
    Iter& operator--() {
      --it_;
      return *this;
    }
    bool operator==(const Iter& o) const { return it_ == o.it_; }
    Base base() const { return it_; }

   private:
    Base it_{};
  };
  using iterator = Iter<false>;
  using const_iterator = Iter<true>;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<std::pair<K, V>> items) {
    // A key listed twice keeps its first place and takes the last value.
    for (auto& item : items) insert_or_assign(item.first, item.second);
  }
  OrderedMap(const OrderedMap& other) { *this = other; }
  OrderedMap& operator=(const OrderedMap& other) {
    // Must precede clear, which would otherwise empty the source of a self-assignment. The entries
    // are unique_ptrs and cannot be copied, so the copy is rebuilt pair by pair in order.
    if (this == &other) return *this;
    clear();
    for (const auto& [k, v] : other) insert_or_assign(k, v);
    return *this;
  }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  iterator begin() { return iterator(entries_.begin()); }
  iterator end() { return iterator(entries_.end()); }
  const_iterator begin() const { return const_iterator(entries_.cbegin()); }
  const_iterator end() const { return const_iterator(entries_.cend()); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }

  bool contains(const K& key) const { return index_.count(key) != 0; }
  std::size_t count(const K& key) const { return index_.count(key); }

  iterator find(const K& key) {
    const auto it = index_.find(key);
    return it == index_.end() ? end() : iterator(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
  }
  const_iterator find(const K& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? end() : const_iterator(entries_.cbegin() + static_cast<std::ptrdiff_t>(it->second));
  }

  // Null means the key is absent. The pointer survives later additions and the erasing of other
  // keys.
  V* TryGet(const K& key) {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second]->second;
  }
  const V* TryGet(const K& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second]->second;
  }

  V& at(const K& key) {
    if (V* v = TryGet(key)) return *v;
    throw std::out_of_range("OrderedMap: key not found");
  }
  const V& at(const K& key) const {
    if (const V* v = TryGet(key)) return *v;
    throw std::out_of_range("OrderedMap: key not found");
  }

  // Adds the key with a default value when missing.
  V& operator[](const K& key) {
    if (V* v = TryGet(key)) return *v;
    return Append(key, V{});
  }

  // Adds when missing; returns whether it was added (the existing value stays otherwise).
  template <class... A>
  std::pair<iterator, bool> try_emplace(const K& key, A&&... args) {
    // On a hit the arguments are never forwarded, so an object passed with std::move keeps its
    // content.
    if (auto it = find(key); it != end()) return {it, false};
    Append(key, V(std::forward<A>(args)...));
    return {iterator(std::prev(entries_.end())), true};
  }
  std::pair<iterator, bool> insert_or_assign(const K& key, V value) {
    // Assigns into the existing pair, so pointers obtained earlier see the new value.
    if (V* v = TryGet(key)) {
      *v = std::move(value);
      return {find(key), false};
    }
    Append(key, std::move(value));
    return {iterator(std::prev(entries_.end())), true};
  }

  bool erase(const K& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return false;
    // Read the position first: erasing from the index destroys the node that holds it.
    const std::size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    // Entries behind the gap have moved down by one, so their positions are rewritten: erasing b
    // from a, b, c moves c from 2 to 1. The cost grows with the number of entries behind the
    // erased one.
    for (std::size_t i = at; i < entries_.size(); ++i) index_[entries_[i]->first] = i;
    return true;
  }

  // Order counts: the same pairs added in a different order compare unequal.
  bool operator==(const OrderedMap& other) const {
    if (size() != other.size()) return false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (!(entries_[i]->first == other.entries_[i]->first) || !(entries_[i]->second == other.entries_[i]->second))
        return false;
    }
    return true;
  }

 private:
  // The key must be absent, which callers check first. For a present key, emplace would keep the
  // old position while the vector gained a second entry, breaking the match between the two.
  V& Append(const K& key, V value) {
    entries_.push_back(std::make_unique<value_type>(key, std::move(value)));
    index_.emplace(key, entries_.size() - 1);
    return entries_.back()->second;
  }

  std::vector<std::unique_ptr<value_type>> entries_;
  std::unordered_map<K, std::size_t> index_;
};

}  // namespace OrvaneTeam

// A JSON object in iteration order; reading stores each member into the map by key.
template <class K, class V>
struct engine::json::Codec<OrvaneTeam::OrderedMap<K, V>> : engine::json::detail::MapCodec<OrvaneTeam::OrderedMap<K, V>> {};
