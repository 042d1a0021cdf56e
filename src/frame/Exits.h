#pragma once

namespace zumora::FWHelper {

// The two exits that clear the app.

// Clears the app before the side game takes the screen: the screens are removed, the
// effects cancelled and both displays emptied; models, sounds and assets stay.
void ExitPlatform();
// Ends hosted play: models and screens removed, effects cancelled, both displays emptied, sounds paused,
// assets freed, the listeners the game attached to the host's display dropped, and
// "onComplete" dispatched on the classic stage for the host.
void ExitGame();

}  // namespace zumora::FWHelper
