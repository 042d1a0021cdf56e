#include "root/Registrations.h"

#include "diagnostics/LevelLintCheck.h"
#include "frame/ScreenRegistry.h"
#include "screens/parents/ParentGate.h"
#include "screens/parents/FeedbackPopup.h"
#include "screens/level/GameScreenMediator.h"
#include "screens/parents/ParentScreenMediator.h"
#include "screens/playerform/PopUpMediator.h"
#include "screens/reportcard/ReportScreenMediator.h"
#include "screens/scorecard/ScoreScreenMediator.h"
#include "screens/topicmap/MacrolevelScreenMediator.h"
#include "screens/levellist/MicrolevelScreenMediator.h"
#include "screens/settings/SettingScreenMediator.h"
#include "screens/home/HomeOverlays.h"
#include "screens/home/SplashScreenMediator.h"
#include "mechanics/Mcq.h"
#include "mechanics/SkipCounting.h"
#include "mechanics/Sorting.h"
#include "modules/fungame/FunGame.h"
#include "modules/fungame/RunTrace.h"
#include "frame/PlayTrace.h"
#include "mechanics/DragPop.h"
#include "mechanics/LinePop.h"
#include "services/content/LevelCheck.h"

namespace zumora {

namespace {

// The side game tells the run's play trace, whichever one root or a test gave it.
class SideGameTrace : public fungame::RunTrace {
public:
    void say(const std::string& line) override {
        if (PlayTrace* trace = PlayTrace::current()) trace->say(line);
    }
};

}  // namespace

void Registrations::install() {
    // Each screen class joins here with ScreenRegistry::addScreenClass<M>(name), in the order
    // the exits are to remove them, each answer mechanic with MechanicViews::add(mechanicType,
    // factory), and each side game with ModuleRegistry::registerModule.
    ScreenRegistry::addScreenClass<SplashScreenMediator>(SplashScreenMediator::NAME);
    ScreenRegistry::addScreenClass<ScoreScreenMediator>(ScoreScreenMediator::NAME);
    ScreenRegistry::addScreenClass<GameScreenMediator>(GameScreenMediator::NAME);
    ScreenRegistry::addScreenClass<PopUpMediator>(PopUpMediator::NAME);
    ScreenRegistry::addScreenClass<ReportScreenMediator>(ReportScreenMediator::NAME);
    ScreenRegistry::addScreenClass<MacrolevelScreenMediator>(MacrolevelScreenMediator::NAME);
    ScreenRegistry::addScreenClass<MicrolevelScreenMediator>(MicrolevelScreenMediator::NAME);
    MechanicViews::add(Mcq::NAME, [](const std::shared_ptr<QuestionVO>& question) { return Mcq::create(question); });
    MechanicViews::add(SkipCounting::NAME,
                       [](const std::shared_ptr<QuestionVO>& question) { return SkipCounting::create(question); });
    MechanicViews::add(Sorting::NAME, [](const std::shared_ptr<QuestionVO>& question) { return Sorting::create(question); });
    ScreenRegistry::addScreenClass<ParentScreenMediator>(ParentScreenMediator::NAME);
    ScreenRegistry::addScreenClass<SettingScreenMediator>(SettingScreenMediator::NAME);
    // The overlays the home screen opens: the parents' gate and, behind it, the feedback form.
    struct ParentsOverlays : HomeOverlays {
        std::shared_ptr<engine::display::DisplayObject> gate() override { return ParentGate::create(); }
        std::shared_ptr<engine::display::DisplayObject> feedback() override { return FeedbackPopup::create(); }
    };
    HomeOverlays::give(std::make_shared<ParentsOverlays>());
    fungame::FunGame::registerModule();
    fungame::RunTrace::give(std::make_shared<SideGameTrace>());
    MechanicViews::add(LinePop::NAME, [](const std::shared_ptr<QuestionVO>& question) { return LinePop::create(question); });
    MechanicViews::add(DragPop::NAME, [](const std::shared_ptr<QuestionVO>& question) { return DragPop::create(question); });
    // A content update stores a downloaded level only once the content checker has passed it.
    LevelCheck::give(std::make_shared<LevelLintCheck>());
}

}  // namespace zumora
