#pragma once
#include <memory>
#include <string>
#include <vector>

#include "screens/parents/ParentView.h"
#include "screens/shared/ScreenMediator.h"

namespace zumora {

// The parents' area, opened from the home screen once the parents' gate was passed. It shows
// the dashboard and goes back home when its back button is tapped. While it stands the
// session recording is paused, so an adult's e-mail address is never recorded.
class ParentScreenMediator : public ScreenMediator {
public:
    static inline constexpr const char* NAME = "ParentScreenMediator";

    ParentScreenMediator();

    std::vector<std::string> listNotificationInterests() const override { return {}; }
    void onRegister() override;
    void onRemove() override;

    std::shared_ptr<ParentView> parentView() const { return view<ParentView>(); }

private:
    void onBackPressed();
};

}  // namespace zumora
