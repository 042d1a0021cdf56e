/*
 * Checks the key rules of `OrderedTable` and what they mean for its entries. Numbers and texts can
 * name the same entry, objects count by identity, and setting an existing key replaces its value
 * without moving it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/OrderedTable.h"

using engine::core::OrderedTable;
using engine::core::TableKey;

namespace {

TEST(TableKeyTest, NumbersAndTextsCompareLoosely) {
    struct Case {
        TableKey a;
        TableKey b;
        bool same;
    };
    int object = 0, other = 0;
    // Against a number, a text is read as a number: " 1 " is 1, "" is 0 and "0x1A" is 26. Two
    // texts compare character by character, so "1" and "1.0" differ although both equal the number
    // 1. NaN equals nothing, itself included.
    const Case cases[] = {
        {1, "1", true},          {1, " 1 ", true},      {1.5, "1.5", true},   {0, "", true},
        {26, "0x1A", true},      {100, "1e2", true},    {1, "1.0", true},     {"1", "1.0", false},
        {"1", "1", true},        {1, "one", false},     {std::nan(""), std::nan(""), false},
        {1, 2, false},           {"a", "A", false},     {&object, &object, true},
        {&object, &other, false}, {&object, "1", false}, {0, "inf", false},   {0, "nan", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.looselyEquals(c.b), c.same) << c.a.number() << "/" << c.a.text() << " vs " << c.b.number() << "/" << c.b.text();
        // The same pair the other way round, as the result must not depend on which side holds the
        // number.
        EXPECT_EQ(c.b.looselyEquals(c.a), c.same);
    }
}

TEST(OrderedTableTest, KeepsFirstInsertionOrderAndReplacesInPlace) {
    // The content ids of a grade: a grade switch replaces the two values, their order stays.
    OrderedTable<std::string> pfid;
    pfid.set("SEQUENCE", "14079329677051");
    pfid.set("BINS", "14085505402472");
    pfid.set("SEQUENCE", "14084429142262");
    pfid.set("BINS", "14086594429425");
    EXPECT_EQ(pfid.items(), (std::vector<std::string>{"14084429142262", "14086594429425"}));
    EXPECT_EQ(pfid.keys()[0].text(), "SEQUENCE");
}

TEST(OrderedTableTest, NumberAndTextNameOneEntry) {
    OrderedTable<int> labels;
    labels.set(120, 1);
    labels.set("120", 2);
    // Stored under the number 240.0 and removed below as "240"; the second removal finds nothing.
    labels.set(240.0, 3);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(*labels.find("120"), 2);
    EXPECT_EQ(*labels.find(120), 2);
    EXPECT_EQ(labels.remove("240"), 3);
    EXPECT_FALSE(labels.remove(240).has_value());
    EXPECT_EQ(labels.find("x"), nullptr);
}

TEST(OrderedTableTest, ObjectKeysByIdentity) {
    // Both point to equal values, so only their addresses can tell them apart.
    auto coin = std::make_shared<int>(1), fish = std::make_shared<int>(1);
    OrderedTable<int> tracked;
    tracked.set(coin, 1);
    tracked.set(fish, 1);
    tracked.set(coin, 1);
    EXPECT_EQ(tracked.size(), 2u);
    tracked.remove(coin);
    EXPECT_FALSE(tracked.has(coin));
    EXPECT_TRUE(tracked.has(fish));
}

}  // namespace
