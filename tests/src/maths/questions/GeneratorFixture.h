#pragma once
#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"
#include "maths/LevelXml.h"
#include "maths/questions/QuestionDraw.h"
#include "maths/questions/QuestionVO.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace zumora::testing {

// The draw r that makes the range draw of lo-hi give v.
inline double drawFor(double v, double lo, double hi) { return (v - lo) / (hi - lo); }
// The draw r that makes a uniform pick among n give index i.
inline double pickFor(int i, int n) { return (i + 0.5) / n; }

// One item of a level file and an empty question record to build from it, with the draws
// scripted and the trace captured, so a generator can be followed draw by draw.
class GeneratorTest : public ::testing::Test {
protected:
    // Builds <item><IID>77</IID><data><question>...</question></data></item>.
    void item(const std::string& questionXml) {
        const std::string xml = "<item><IID>77</IID><data><question>" + questionXml + "</question></data></item>";
        ASSERT_TRUE(doc.load_string(xml.c_str()));
        node = doc.child("item");
        q = std::make_unique<QuestionVO>();
        q->itemID = "77";
    }
    // Plays these draws back in order (then repeats the last).
    void script(std::vector<double> draws) {
        scripted = std::make_shared<engine::core::ScriptedRandom>(std::move(draws));
        scope.reset();
        scope = std::make_unique<engine::core::ScopedRandom>(scripted);
    }
    void seed(std::uint64_t s) {
        scope.reset();
        scope = std::make_unique<engine::core::ScopedRandom>(std::make_shared<engine::core::SeededRandom>(s));
    }
    std::vector<std::string> values() const {
        std::vector<std::string> out;
        for (const auto& b : q->bubbles) out.push_back(b->value());
        return out;
    }
    bool distinct() const {
        std::vector<std::string> v = values();
        std::sort(v.begin(), v.end());
        return std::adjacent_find(v.begin(), v.end()) == v.end();
    }

    pugi::xml_document doc;
    pugi::xml_node node;
    std::unique_ptr<QuestionVO> q;
    std::shared_ptr<engine::core::ScriptedRandom> scripted;
    std::unique_ptr<engine::core::ScopedRandom> scope;
    engine::core::TraceCapture trace;
};

}  // namespace zumora::testing
