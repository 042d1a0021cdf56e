#pragma once
#include <nlohmann/json.hpp>

namespace zumora {

// Closes the books on a scored level: standalone, the play record goes to the report store
// the report card reads; in the hosted modes "MICRO" and "CONTENT" the level summary goes to
// the host. Both start a new, empty level summary and zero the answer time.
class LogHelper {
public:
    LogHelper() = delete;

    // The play record of the level just scored (its score and stars as the progress file has
    // them now).
    static nlohmann::json reportRecord();
    // Appends reportRecord() under "User" + player + "Grade" + grade in "REPORT_DATA".
    static void updateDatabase();
    // Hands the level summary to the host as "setProgress" on the classic stage.
    static void sendGameLevelLog();

private:
    static void newSummary();
};

}  // namespace zumora
