#pragma once

namespace zumora {

// The online test of the leaderboard channel and of the content update.
class NetworkHelper {
public:
    // True when the device reports a connection.
    static bool isOnline();
};

}  // namespace zumora
