// Feeds arbitrary bytes to the level-file reader and builds every item of whatever parses,
// as a downloaded or host-handed level would be, within the work a level build may do: no
// input may crash, leak, or take longer than the fuzzer's time limit (1 s, see CMakeLists.txt).
#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"
#include "model/LevelProxy.h"
#include "maths/questions/QuestionBuilder.h"
#include "maths/questions/QuestionDraw.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::core::Trace::setSink([](std::string_view, std::string_view) {});
        return true;
    }();
    (void)quiet;
    engine::core::ScopedRandom seeded(std::make_shared<engine::core::SeededRandom>(size));
    auto doc = zumora::LevelProxy::readLevelText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!doc) return 0;
    zumora::QuestionDraw::LevelWork work;
    for (pugi::xml_node item : doc->child("level").child("items").children("item")) {
        zumora::QuestionVO question = zumora::QuestionBuilder::build(item);
        (void)question;
    }
    return 0;
}
