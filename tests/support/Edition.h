#pragma once
#include <string>

#include "model/AppConstants.h"

namespace testsupport {

// Plays the rest of the test in the edition named, whatever edition the run started in: set
// before the start-up, which reads the edition's settings and grade. For a test whose point is
// one edition's screens; the run's reset brings the run's own edition back.
inline void playEdition(const std::string& edition) {
    zumora::AppConstants::CURRENT_APP = edition;
    zumora::AppConstants::isUniversal = edition == "ZUMORA_UNIVERSAL";
}

}  // namespace testsupport
