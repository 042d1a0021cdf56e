#pragma once
#include <string_view>

#include "engine/core/Given.h"

namespace zumora {

// Told of every player reset, with the slot's key ("User1" or "User2"), so that push
// registration drops the slot's tags. Push registration gives it when it starts; with none
// given a reset tells no one.
class PlayerResetListener : public engine::core::Given<PlayerResetListener> {
public:
    virtual ~PlayerResetListener() = default;
    virtual void playerReset(std::string_view playerKey) = 0;
};

}  // namespace zumora
