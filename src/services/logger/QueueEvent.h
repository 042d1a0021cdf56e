#pragma once
#include <string>

#include "engine/display/Event.h"
#include "services/logger/HttpStatus.h"

namespace zumora {

// What the logging queue says when it finds itself empty or stops on a transient failure.
class QueueEvent : public engine::display::Event {
public:
    static constexpr const char* QUEUE_PROCESSED = "queueProcessed";

    explicit QueueEvent(std::string type, int httpStatus = HttpStatus::OK, std::string error = "")
        : Event(std::move(type)), httpStatus(httpStatus), error(std::move(error)),
          success(HttpStatus::isSuccess(httpStatus) || !HttpStatus::isTransientError(httpStatus)) {}

    int httpStatus;
    std::string error;
    // True unless the queue stopped with requests left to send.
    bool success;
};

}  // namespace zumora
