#pragma once
#include "platform/GameConstants.h"

namespace zumora {

// The game's entry object: the standalone start-up, and the guest start when a host runs the
// game with a record of constants.
class FWHandler {
public:
    // Copies a host's constants record into the run-wide record. Everything in it is outside
    // text: the level document is parsed without entities or a DTD (a bad one gives an empty
    // document), the level list is taken only when it is a list of entries, and an aspect
    // class or mode that is none of the known names is logged.
    static void setConstants(const GameConstants& gameConstants);
};

}  // namespace zumora
