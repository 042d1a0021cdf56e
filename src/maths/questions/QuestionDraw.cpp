/*
 * Gives the question generators their random draws and item lookups, and keeps the work budget of
 * one level build in two variables shared by the whole file. Creating a LevelWork refills the
 * budget, spend() lowers it as the generators run, and destroying the LevelWork ends the charging.
 * Refusing a question sets its flag and logs the reason, while reporting an invalid item only
 * logs.
 */
#include "maths/questions/QuestionDraw.h"

#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"

#include <cmath>
#include <cstring>

namespace zumora {

pugi::xml_node QuestionDraw::questionOf(pugi::xml_node node) {
    if (std::strcmp(node.name(), "item") == 0) return node.child("data").child("question");
    return node;
}

std::string QuestionDraw::numberText(pugi::xml_node node, const char* child) {
    return LevelXml::pathText(questionOf(node), {"number", child});
}

double QuestionDraw::r() { return engine::core::RandomSource::current().next(); }

bool QuestionDraw::half() { return r() < 0.5; }

int QuestionDraw::pick(int count) { return static_cast<int>(LevelXml::pickIndex(static_cast<std::size_t>(count))); }

const std::string& QuestionDraw::pickFrom(const std::vector<std::string>& list) {
    return list[LevelXml::pickIndex(list.size())];
}

double QuestionDraw::drawSingle(pugi::xml_node node) { return LevelXml::drawRange(numberText(node, "random")); }

std::string QuestionDraw::twoDisplayTypes(pugi::xml_node node) {
    std::vector<std::string> kinds = LevelXml::split(LevelXml::pathText(questionOf(node), {"type", "random"}));
    // The first pick is stored before the second is made, because C++ does not fix which of two
    // calls inside one sum would draw first.
    std::string first = pickFrom(kinds);
    return first + "," + pickFrom(kinds);
}

namespace {
// The level build under way: whether one is, and the work it has left.
bool building = false;
long long workLeft = 0;
}  // namespace

QuestionDraw::LevelWork::LevelWork() {
    building = true;
    workLeft = LEVEL_WORK_LIMIT;
}

QuestionDraw::LevelWork::~LevelWork() { building = false; }

bool QuestionDraw::LevelWork::exceeded() const { return workLeft < 0; }

long long QuestionDraw::LevelWork::spent() const { return LEVEL_WORK_LIMIT - workLeft; }

bool QuestionDraw::spend(long long steps) {
    if (!building) return true;
    // Once the balance is negative nothing more is taken off: with 30 steps left, a charge of 40
    // leaves -10 and returns false, and later charges fail here. A balance of exactly 0 is still
    // within the limit.
    if (workLeft < 0) return false;
    workLeft -= steps;
    return workLeft >= 0;
}

void QuestionDraw::refuse(QuestionVO& q, std::string_view why) {
    q.refused = true;
    engine::core::Trace::log("level", "item IID " + q.itemID + " not served: " + std::string(why));
}

void QuestionDraw::invalidItem(const QuestionVO& q, std::string_view why) {
    engine::core::Trace::log("level", "invalid item IID " + q.itemID + ": " + std::string(why));
}

}  // namespace zumora
