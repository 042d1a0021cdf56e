/*
 * Checks which replies JSONHelper::parse accepts by how deeply they nest. Each case pairs a text
 * with whether a value should come back. The texts at the limit and beyond it are built by
 * nested() from JSONHelper::MAX_DEPTH, so they move along when the limit changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/requests/JSONHelper.h"
#include "support/CaseName.h"

using zumora::JSONHelper;

namespace {

// Arrays and objects take turns, starting with an array, and the second loop closes them in
// reverse order: nested(3) gives [{"k":[1]}]. The result is valid JSON only if inner is.
std::string nested(int depth, const std::string& inner = "") {
    std::string out;
    for (int i = 0; i < depth; ++i) out += i % 2 ? "{\"k\":" : "[";
    out += inner.empty() ? "1" : inner;
    for (int i = depth - 1; i >= 0; --i) out += i % 2 ? "}" : "]";
    return out;
}

// How deep a reply may nest: up to the limit it parses, one level more and it is refused
// whole; brackets inside texts (also after an escaped quote) are no nesting.
struct DepthCase {
    const char* name;
    std::string text;
    bool parses;
};

class JSONHelperDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(JSONHelperDepth, RefusesWholeWhatNestsTooDeep) {
    const DepthCase& c = GetParam();
    // The failure message is cut to 80 characters because some texts run to 100,000 and more.
    EXPECT_EQ(JSONHelper::parse(c.text).has_value(), c.parses) << c.text.substr(0, 80);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, JSONHelperDepth,
    ::testing::Values(DepthCase{"AtTheLimit", nested(JSONHelper::MAX_DEPTH), true},
                      DepthCase{"OneBeyond", nested(JSONHelper::MAX_DEPTH + 1), false},
                      DepthCase{"FarBeyond", nested(200000), false},
                      DepthCase{"BracketsInATextDoNotCount",
                                nested(JSONHelper::MAX_DEPTH, "\"" + std::string(100, '[') + "\""), true},
                      DepthCase{"AnEscapedQuoteDoesNotEndTheText",
                                nested(JSONHelper::MAX_DEPTH, R"("\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[")"),
                                true},
                      DepthCase{"AnUnclosedFlood", std::string(100000, '{'), false},
                      DepthCase{"NotJson", "<html>", false}),
    CaseName());

}  // namespace
