#include <gtest/gtest.h>

#include "support/KillPoints.h"
#include "support/LevelEndFixture.h"

namespace zumora::testing {
namespace {

class LevelEndKill : public LevelEndFixture {
protected:
    KillReport check(FileFault fault) {
        played(17, 0.75, 2);
        KillReport report = checkEveryEvent(Save{data, [this] { endLevel(); }, nullptr}, fault);
        std::printf("level end, %s: %s\n", faultName(fault), report.summary().c_str());
        return report;
    }
};

// Every record of a level end (the progress file, the wallet, the leaderboard pair, the report
// record, the logging queue) lands as one: stopped at any file event, the restarted game finds
// the child's data as before the play or with all of it.
TEST_F(LevelEndKill, AKillAtAnyFileEventLeavesBeforeOrAfter) {
    KillReport report = check(FileFault::Kill);
    EXPECT_GT(report.events, 10);
    EXPECT_EQ(report.points, report.events);
    EXPECT_EQ(report.halfStates, 0) << report.faultLines();
    // One save: no state between saves to stop in.
    EXPECT_EQ(report.between, 0);
    // Both outcomes are met: the save's transaction is a point inside the run, not its end.
    EXPECT_GT(report.before, 0);
    EXPECT_GT(report.after, 0);
}

// A full disk at any event, once or from then on, loses the play or keeps all of it; once the
// space is back the exit's write takes all of it.
TEST_F(LevelEndKill, AFullDiskAtAnyFileEventLeavesBeforeOrAfter) {
    for (FileFault fault : {FileFault::FullOnce, FileFault::FullFromThen}) {
        KillReport report = check(fault);
        EXPECT_GT(report.events, 10) << faultName(fault);
        EXPECT_EQ(report.halfStates, 0) << faultName(fault) << "\n" << report.faultLines();
        EXPECT_EQ(report.between, 0) << faultName(fault);
    }
}

}  // namespace
}  // namespace zumora::testing
