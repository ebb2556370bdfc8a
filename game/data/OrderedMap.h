#pragma once
// A map that enumerates its entries in insertion order, the way the game's tables and
// stored maps are meant to be walked ("the first NormalCar weight, then ...", the board
// order of the parking places). Replacing the value of a present key keeps its position;
// lookups go through a hash index, so it is as fast to query as an unordered map.

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

template <class Key, class Value>
class OrderedMap {
public:
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) {
            InsertOrAssign(key, value);
        }
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool Contains(const Key& key) const { return index_.contains(key); }

    // The value under `key`, or nullptr when there is none.
    Value* Find(const Key& key) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const Value* Find(const Key& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }

    // Throws std::out_of_range for a missing key: a lookup the caller was sure of.
    Value& at(const Key& key) {
        if (Value* value = Find(key)) {
            return *value;
        }
        throw std::out_of_range("OrderedMap: no entry for the key");
    }
    const Value& at(const Key& key) const {
        if (const Value* value = Find(key)) {
            return *value;
        }
        throw std::out_of_range("OrderedMap: no entry for the key");
    }

    // Inserts a default value at the end when the key is new.
    Value& operator[](const Key& key) {
        if (Value* value = Find(key)) {
            return *value;
        }
        index_.emplace(key, entries_.size());
        return entries_.emplace_back(key, Value{}).second;
    }

    // A present key keeps its position and gets the new value (the last write wins).
    Value& InsertOrAssign(const Key& key, Value value) {
        if (Value* present = Find(key)) {
            *present = std::move(value);
            return *present;
        }
        index_.emplace(key, entries_.size());
        return entries_.emplace_back(key, std::move(value)).second;
    }

    bool Erase(const Key& key) {
        const auto it = index_.find(key);
        if (it == index_.end()) {
            return false;
        }
        const std::size_t position = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + std::ptrdiff_t(position));
        for (auto& [otherKey, otherPosition] : index_) {
            if (otherPosition > position) {
                --otherPosition;
            }
        }
        return true;
    }

    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    std::vector<value_type> entries_;
    std::unordered_map<Key, std::size_t> index_;
};

}  // namespace game
