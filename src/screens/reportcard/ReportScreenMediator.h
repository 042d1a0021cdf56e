#pragma once
#include <memory>
#include <string>
#include <vector>

#include "view/components/GradePicker.h"
#include "screens/reportcard/ReportCardView.h"
#include "screens/shared/ScreenMediator.h"

namespace zumora {

class ProgressProxy;

// The report card screen: it shows the current player's card for that player's grade, turns to
// the other child or (in the universal edition) another grade by loading that progress anew,
// replays levels from its pages and comes back to the page they were started from, and goes
// back to the screen that opened it.
class ReportScreenMediator : public ScreenMediator {
public:
    static inline constexpr const char* NAME = "ReportScreenMediator";
    // The screens it goes to.
    static inline constexpr const char* HOME = "SplashScreenMediator";
    static inline constexpr const char* DOMAIN_MAP = "MacrolevelScreenMediator";
    static inline constexpr const char* LEVEL_LIST = "MicrolevelScreenMediator";
    static inline constexpr int TOPICS_TAB = ReportCardView::TOPICS;
    static inline constexpr int ACTIVITY_TAB = ReportCardView::ACTIVITY;

    // The page to open on after a replay (0: Summary), and the domain the replayed level came
    // from on the Topics page (-1: none) with its name, by which it unfolds again. Kept across
    // the replay; cleared by Back.
    static inline int screenNumber = 0;
    static inline int lastMacroNumber = -1;
    static inline std::string lastMacroName;

    ReportScreenMediator();

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const engine::mvc::Notification& notification) override;
    void onRegister() override;
    void onRemove() override;

    // Plays a level again from a page of the card: the level list starts it at once, and its
    // end comes back here on that page.
    static void replay(const std::string& domain, const std::string& level, int fromTab, int macroNumber,
                       const std::string& macroName);

    const std::shared_ptr<ReportCardView>& card() const { return reportCard; }
    const std::shared_ptr<GradePicker>& gradePicker() const { return picker; }

private:
    void setReportView();
    void loadProgress();
    void buildCard();
    void changePressed();
    void onGradeChange();
    void onReturn(int newGrade);
    void closePicker();
    void onBackClick();
    // From the first tap that leaves the card, nothing on it answers.
    void leave();
    void starSplashScreen();

    std::shared_ptr<ProgressProxy> progressProxy;
    std::shared_ptr<ReportCardView> reportCard;
    std::shared_ptr<GradePicker> picker;
    bool leaving = false;
};

}  // namespace zumora
