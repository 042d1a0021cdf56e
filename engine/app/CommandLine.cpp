/*
 * Turns the argument list into one options struct, in two stages. A single left-to-right pass
 * matches each word to an option, and the options that need a value take the next word, with sizes
 * and times checked by the two helpers. Rules that span several options are tested after the pass,
 * so the order of options doesn't matter to them. Nothing is thrown or printed: the first problem
 * found ends the pass and is returned as text in the error field, which callers must read before
 * the other fields.
 */
#include "engine/app/CommandLine.h"

#include <charconv>

namespace engine::app {

namespace {

// Splits at the first x, so "1024x768x2" fails because "768x2" is not a whole number to its end.
// The width may already be overwritten when the height is refused.
bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    auto num = [](std::string_view s, int& out) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // The end test refuses trailing characters such as "768px", which from_chars alone would
        // accept as 768.
        return ec == std::errc() && end == s.data() + s.size() && out > 0 && out <= 16384;
    };
    std::string_view all(text);
    return num(all.substr(0, x), w) && num(all.substr(x + 1), h);
}

bool parseMs(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The range also refuses what from_chars can read as a double but no run can last: "inf" is
    // above the 86400000 ms of a day, and "nan" fails both comparisons.
    return ec == std::errc() && end == text.data() + text.size() && out >= 0 && out <= 24.0 * 3600 * 1000;
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine c;
    for (std::size_t i = 0; i < args.size() && c.error.empty(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                c.error = a + " needs " + what;
                return nullptr;
            }
            // Moving i here makes the loop skip the value, so a value is never read as an option,
            // even if it starts with dashes.
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--screen") {
            // A missing value gives null and skips parseSize, which keeps the "needs" message set
            // by the lambda.
            if (auto v = value("a size such as 1024x768"); v && !parseSize(*v, c.screenWidth, c.screenHeight))
                c.error = "--screen wants WIDTHxHEIGHT, got '" + *v + "'";
        } else if (a == "--run-ms") {
            if (auto v = value("a number of milliseconds"); v && !parseMs(*v, c.runMs))
                c.error = "--run-ms wants milliseconds, got '" + *v + "'";
        } else if (a == "--snapshot") {
            if (auto v = value("a PNG file")) c.snapshot = *v;
        } else if (a == "--script") {
            if (auto v = value("a script file")) c.script = *v;
        } else if (a == "--trace-screens") {
            c.traceScreens = true;
        } else if (a == "--seed") {
            // Being unsigned, it makes from_chars refuse "-1"; a number past 64 bits fails through
            // ec.
            std::uint64_t n = 0;
            if (auto v = value("a whole number")) {
                auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
                if (ec != std::errc() || end != v->data() + v->size()) c.error = "--seed wants a whole number, got '" + *v + "'";
                else c.seed = n;
            }
        } else if (a == "--data-dir") {
            if (auto v = value("a folder")) {
                if (v->empty()) c.error = "--data-dir needs a folder, got an empty name";
                else c.dataDir = *v;
            }
        } else {
            c.error = "unknown option '" + a + "'";
        }
    }
    // Checked only without an earlier error, so the first message stands. A run time of 0 equals
    // the default and passes.
    if (c.error.empty() && !c.headless && (c.snapshot || c.runMs > 0))
        c.error = "--run-ms and --snapshot only work with --headless";
    // Nothing ends a headless run by itself: it needs to be told how long to play, or what.
    if (c.error.empty() && c.headless && !c.help && c.runMs <= 0 && !c.script)
        c.error = "--headless needs --run-ms N (the milliseconds of the game to run) or --script FILE";
    return c;
}

std::string CommandLine::usage() {
    return "Usage: zumora [options]\n"
           "  --screen WxH        the device's screen in pixels (default 1024x768); any size is\n"
           "                      laid out for the nearest of 1024x768, 2048x1536, 1136x640 and\n"
           "                      960x640, in a window that fits the desktop\n"
           "  --data-dir DIR      app storage folder (default $ZUMORA_DATA_DIR, else the user's own)\n"
           "  --headless          run without a window, on a manual clock (needs --run-ms or --script)\n"
           "  --run-ms N          with --headless: run N ms of the game, then exit\n"
           "  --snapshot FILE     with --headless: write the last frame to FILE (PNG)\n"
           "  --script FILE       play the script's lines (wait MS, tap X Y, drag X1 Y1 X2 Y2\n"
           "                      [STEPS], type TEXT, key NAME, snapshot FILE; points in the\n"
           "                      1024x768 design space): with --headless, then --run-ms; in\n"
           "                      the window on the real clock, which stays open after it\n"
           "  --trace-screens     print a line per screen switch, level start, question, level end\n"
           "  --seed N            fix the random source (the same questions and bubble places)\n"
           "  --help              show this text\n";
}

}  // namespace engine::app
