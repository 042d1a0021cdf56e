#pragma once
#include "engine/mvc/Notification.h"
#include "engine/mvc/Notifier.h"

namespace engine::mvc {

// The work mapped to a notification name; a fresh instance runs for every delivery.
class Command : public Notifier {
public:
    // Does the command's work for this delivery.
    virtual void execute(const Notification& notification) = 0;
};

}  // namespace engine::mvc
