#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/OwnedCall.h"

namespace zumora {

// A queued channel: records wait as an array in a named local store and go out from the front
// in bounded batches (at most MAX_BATCH records and MAX_BATCH_BYTES of JSON text, at least one
// record), one batch per call; an accepted batch is removed from the front of the array,
// anything else leaves it for the next call. Delivery is at least once: a batch whose acceptance was lost is
// posted again, so the server must take repeats. The reply limit and the callback delay are
// delayed calls on the tween clock, held while all tweens are paused.
class RequestQueue {
public:
    // Field values of the batch post.
    static inline constexpr std::string_view DATA_FIELD = "data_arr";
    static inline constexpr std::string_view TABLE_FIELD = "tname";
    static inline constexpr std::string_view TABLE_NAME = "zumora";
    // Seconds a flight waits for its reply, and before its callback runs once it settled.
    static inline constexpr double REPLY_LIMIT_S = 7;
    static inline constexpr double CALLBACK_DELAY_S = 0.3;
    // The size of one post: a long queue goes out over several calls, each batch small enough
    // to finish well within the reply limit and to pass servers' limits on form bodies (8 KiB
    // is common; JSON text grows by up to three times when form-encoded).
    static inline constexpr std::size_t MAX_BATCH = 50;
    static inline constexpr std::size_t MAX_BATCH_BYTES = 2500;

    // Keeps the three values; sends nothing and reads nothing.
    RequestQueue(std::string storeName, std::string key, std::string address);
    ~RequestQueue();
    RequestQueue(const RequestQueue&) = delete;
    RequestQueue& operator=(const RequestQueue&) = delete;

    // Asks the channel to post what is stored. The callback runs once for this call, unless its
    // owner is gone by then: at once when nothing is posted, or 0.3 s after the post it started has settled.
    void onReqTimerChange(engine::anim::OwnedCall<void()> callback = {});
    // The posting step for an idle channel while online.
    void sendRequest(engine::anim::OwnedCall<void()> callback = {});
    // Writes the channel's array back under its key.
    void updateData();

    // True while idle, false while a post is out.
    bool reqReadyTOGO() const;

private:
    struct Flight;
    void settle(std::uint64_t mark, bool accepted);

    std::string storeName;
    std::string key;
    std::string address;
    // What the reply and the timer of a flight reach; they hold it weakly, so a channel that is
    // gone takes its flights with it.
    std::shared_ptr<Flight> flight;
};

}  // namespace zumora
