/*
 * Puts the file read on the main timer queue with no delay, so the result reaches one of the two
 * callbacks after loadXml has returned.
 */
#include "model/XmlLoader.h"

#include "engine/anim/TimerQueue.h"
#include "engine/core/Files.h"
#include "engine/core/Trace.h"

namespace zumora {

void XmlLoader::loadXml(const std::filesystem::path& xmlPath, Loaded callback, Failed onFailure) {
    // The path is captured by copy, since the caller's reference may be gone when the call runs.
    engine::anim::TimerQueue::main()->delayedCall(0, [xmlPath, callback = std::move(callback),
                                                     onFailure = std::move(onFailure)] {
        std::optional<std::string> text = engine::core::readFile(xmlPath);
        if (!text) {
            engine::core::Trace::log("xml", "cannot read " + xmlPath.filename().string());
            onFailure();
            return;
        }
        callback(*text);
    });
}

}  // namespace zumora
