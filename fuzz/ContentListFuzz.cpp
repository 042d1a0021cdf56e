// Feeds arbitrary bytes to the content update as the content list's reply body: parsed with the
// depth bound, checked list by list, the stored lists written out again as text and a grade
// document patched from the sequence, as ProductHelper does with a reply. No input may crash,
// leak, overflow the stack or take longer than the fuzzer's time limit; a list that would be
// stored is valid as a whole and not empty, and every level file name the patch writes is one
// of the display form.
#include "maths/LevelXml.h"
#include "model/ContentPatch.h"
#include "model/ProgressDocument.h"
#include "engine/core/Trace.h"
#include "services/requests/JSONHelper.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace {

// A grade of two domains, the shape of a shipped grade copy.
constexpr const char* GRADE = R"(<progress><FW><domains>
<domain><name>Counting</name><disp>Counting</disp><levels>
<level><levelName>A</levelName><disp>1.1</disp><levelXml>1.1</levelXml><lid>11</lid></level>
<level><levelName>B</levelName><disp>1.2</disp><levelXml>1.2</levelXml><lid>12</lid></level>
<level><levelName>C</levelName><disp>1.3</disp><levelXml>1.3</levelXml><lid></lid></level>
</levels></domain>
<domain><name>Tens</name><disp>Tens</disp><levels>
<level><levelName>D</levelName><disp>2.1</disp><levelXml>2.1</levelXml><lid>21</lid></level>
</levels></domain>
</domains></FW></progress>)";

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::core::Trace::setSink([](std::string_view, std::string_view) {});
        return true;
    }();
    (void)quiet;
    using nlohmann::json;
    auto reply = zumora::JSONHelper::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!reply || !reply->is_object()) return 0;
    check(zumora::JSONHelper::nestsWithin(reply->dump(), zumora::JSONHelper::MAX_DEPTH));

    auto topics = zumora::ContentPatch::topicList(*reply);
    if (topics) {
        check(!topics->empty());
        (void)reply->at("topiclist").dump();
    }
    const json* sequence = zumora::ContentPatch::levelList(*reply, "seq");
    const json* bins = zumora::ContentPatch::levelList(*reply, "bins");
    if (bins) {
        std::string why;
        auto list = zumora::ContentPatch::binList(*bins, &why);
        check(list.has_value() != !why.empty());
        if (list) {
            check(list->is_array() && !list->empty());
            (void)list->dump();
        }
    }
    if (!sequence) return 0;
    std::set<std::string> refused;
    zumora::ContentPatch::Sequence entries = zumora::ContentPatch::sequence(*sequence, refused);
    zumora::ProgressDocument document;
    check(zumora::ProgressDocument::parse(document.document(), GRADE, nullptr));
    std::map<std::string, std::string> ids;
    for (const zumora::SequenceEntry& entry :
         zumora::ContentPatch::patch(document, entries, topics.value_or(zumora::ContentPatch::Topics{}), refused)) {
        check(zumora::LevelXml::isLevelFileName(entry.levelnumber));
        check(zumora::ContentPatch::isContentId(entry.LID));
        ids[entry.levelnumber] = entry.LID;
    }
    zumora::ContentPatch::commitLids(document, ids);
    (void)document.text();
    return 0;
}
