#pragma once
#include <atomic>
#include <cstddef>

namespace engine::core {

// Counts live engine objects of a kind in debug and test builds, so a test that empties
// the stage can assert that nothing leaked. Inherit LiveCounted<Kind> to be counted.
template <typename Kind>
class LiveCounted {
public:
#if defined(ZUMORA_COUNT_LIVE_OBJECTS)
    LiveCounted() { ++counter(); }
    LiveCounted(const LiveCounted&) { ++counter(); }
    ~LiveCounted() { --counter(); }
    // Objects of this kind alive right now.
    static std::size_t liveCount() { return counter().load(); }

private:
    static std::atomic<std::size_t>& counter() {
        static std::atomic<std::size_t> c{0};
        return c;
    }
#else
    static std::size_t liveCount() { return 0; }
#endif
};

}  // namespace engine::core
