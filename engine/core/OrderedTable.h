#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine::core {

// A key of an OrderedTable: a number, a text or an object's identity. Keys compare loosely,
// as the game's records expect: a number and a text are one key when the text reads as that
// number (1 and "1", 0 and "" alike); two texts compare as texts; objects by identity only.
class TableKey {
public:
    TableKey(double number) : value(number) {}
    TableKey(int number) : value(static_cast<double>(number)) {}
    TableKey(long number) : value(static_cast<double>(number)) {}
    TableKey(long long number) : value(static_cast<double>(number)) {}
    TableKey(std::string text) : value(std::move(text)) {}
    TableKey(const char* text) : value(std::string(text ? text : "")) {}
    TableKey(const void* object) : value(object) {}
    template <typename T>
    TableKey(const std::shared_ptr<T>& object) : value(static_cast<const void*>(object.get())) {}

    // Loose equality (see the class comment).
    bool looselyEquals(const TableKey& other) const;
    // The number a text reads as, as the game's loose comparison reads it: surrounding white
    // space ignored, empty text 0, "0x" hexadecimal, else a decimal number; nothing when it is
    // no number.
    static std::optional<double> textAsNumber(const std::string& text);

    // The key's parts, for callers that show or store keys.
    bool isNumber() const { return std::holds_alternative<double>(value); }
    bool isText() const { return std::holds_alternative<std::string>(value); }
    double number() const { return isNumber() ? std::get<double>(value) : 0; }
    const std::string& text() const;
    const void* object() const { return std::holds_alternative<const void*>(value) ? std::get<const void*>(value) : nullptr; }

private:
    std::variant<double, std::string, const void*> value;
};

// An insertion-ordered table from loosely compared keys to items. Setting a key that is
// already there replaces its item in place, so the order of first insertion stays. Lookups
// walk the table in order: tables of the game hold a handful to a few hundred entries.
template <typename Item>
class OrderedTable {
public:
    using Entry = std::pair<TableKey, Item>;

    // Puts the item under the key: in place when the key is there, else at the end.
    void set(const TableKey& key, Item item) {
        if (Item* existing = find(key))
            *existing = std::move(item);
        else
            entries.emplace_back(key, std::move(item));
    }
    // The item under the key, or null.
    Item* find(const TableKey& key) {
        for (auto& e : entries)
            if (e.first.looselyEquals(key)) return &e.second;
        return nullptr;
    }
    const Item* find(const TableKey& key) const { return const_cast<OrderedTable*>(this)->find(key); }
    // True when the key is there.
    bool has(const TableKey& key) const { return find(key) != nullptr; }
    // Takes the key out; returns its item, or nothing when it was not there.
    std::optional<Item> remove(const TableKey& key) {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->first.looselyEquals(key)) {
                Item item = std::move(it->second);
                entries.erase(it);
                return item;
            }
        return std::nullopt;
    }
    // Empties the table.
    void clear() { entries.clear(); }
    // Entries held.
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    // The keys and the items in insertion order.
    std::vector<TableKey> keys() const {
        std::vector<TableKey> out;
        for (const auto& e : entries) out.push_back(e.first);
        return out;
    }
    std::vector<Item> items() const {
        std::vector<Item> out;
        for (const auto& e : entries) out.push_back(e.second);
        return out;
    }
    // Entries in insertion order (do not set or remove while iterating).
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
};

}  // namespace engine::core
