/*
 * Builds random identifiers: randomBytes fills a buffer, base64 turns it into text, and createUID
 * cuts the text to length and redraws the two characters outside ALPHABET.
 */
#include "services/logger/createUID.h"

#include <sys/random.h>

#include <cerrno>
#include <random>
#include <string_view>
#include <vector>

namespace zumora {

namespace {

constexpr std::string_view BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view ALPHABET = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

void randomBytes(unsigned char* out, std::size_t count) {
    std::size_t done = 0;
    // getrandom may give fewer bytes than asked or be interrupted by a signal, so the loop goes on
    // from where it stopped.
    while (done < count) {
        ssize_t got = ::getrandom(out + done, count - done, 0);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        } else if (got < 0 && errno != EINTR) {
            // No kernel source: the system's random device still gives unpredictable bytes.
            std::random_device device;
            for (; done < count; ++done) out[done] = static_cast<unsigned char>(device());
        }
    }
}

// Each 3 bytes give 4 characters, with '=' filling the last group: the single byte 255 gives
// "/w==".
std::string base64(const std::vector<unsigned char>& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned v = bytes[i] << 16;
        if (i + 1 < bytes.size()) v |= bytes[i + 1] << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += BASE64[(v >> 18) & 63];
        out += BASE64[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? BASE64[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? BASE64[v & 63] : '=';
    }
    return out;
}

// A character drawn uniformly from the 62 (bytes of 248 and up are drawn again).
char alphabetChar() {
    // The start value 255 makes the loop draw at least once. As 248 is 4 times 62, each character
    // comes from exactly four byte values.
    unsigned char byte = 255;
    while (byte >= 248) randomBytes(&byte, 1);
    return ALPHABET[byte % ALPHABET.size()];
}

}  // namespace

std::string createUID(std::size_t length) {
    if (length == 0) return "";
    std::vector<unsigned char> bytes(length);
    randomBytes(bytes.data(), bytes.size());
    // 16 bytes give 24 characters, so the cut at 16 never reaches the '=' filling.
    std::string id = base64(bytes).substr(0, length);
    for (char& c : id)
        if (c == '/') c = alphabetChar();
    for (char& c : id)
        if (c == '+') c = alphabetChar();
    return id;
}

}  // namespace zumora
