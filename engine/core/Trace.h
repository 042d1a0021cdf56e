#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine::core {

// The debug trace: where every failure that is not shown to the child is written.
// Never give it identifiers, keys or secrets.
class Trace {
public:
    using Sink = std::function<void(std::string_view category, std::string_view message)>;

    // Writes one line to the current sink (stderr unless a test replaced it).
    static void log(std::string_view category, std::string_view message);
    // Writes the line only the first time this key is seen in the run (missing textures, sounds...).
    static void once(std::string_view key, std::string_view category, std::string_view message);
    // Replaces the sink; an empty sink restores stderr. Returns the previous one.
    static Sink setSink(Sink sink);
    // Forgets the keys remembered by once(), so tests start clean.
    static void resetOnce();
};

// Collects trace lines while alive, for tests that assert a failure was reported.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;
    // Every line captured so far, as "category: message".
    const std::string& text() const { return captured; }
    // True when some captured line contains the fragment.
    bool contains(std::string_view fragment) const;

private:
    std::string captured;
    Trace::Sink previous;
};

}  // namespace engine::core
