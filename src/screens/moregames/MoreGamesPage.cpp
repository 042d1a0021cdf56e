#include "screens/moregames/MoreGamesPage.h"

#include <cctype>

#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/device/DeviceInfo.h"
#include "engine/display/MouseEvent.h"
#include "engine/net/HttpClient.h"
#include "model/AppConstants.h"
#include "model/SessionConstants.h"
#include "view/display/starHelper.h"

namespace zumora {

namespace {

bool webAddress(const std::string& address) {
    std::string start;
    for (char c : address.substr(0, 8)) start.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    return (start.rfind("https://", 0) == 0 && address.size() > 8) || (start.rfind("http://", 0) == 0 && address.size() > 7);
}

}  // namespace

MoreGamesPage::Navigation MoreGamesPage::navigation(const std::string& address) {
    Navigation result;
    const auto marker = address.find(APP_LINK);
    if (marker == std::string::npos) {
        result.goesOn = webAddress(address);
        return result;
    }
    std::string outside = address;
    outside.erase(marker, std::string(APP_LINK).size());
    // Only web addresses leave the app: the page cannot make the system open files or other apps.
    if (webAddress(outside)) result.open = outside;
    return result;
}

std::optional<std::string> MoreGamesPage::pageAddress(const std::string& grade) {
    const std::string site = engine::core::Settings::serviceAddress(SITE_SETTING);
    if (site.empty()) return std::nullopt;
    std::string base = site;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + PAGE_PATH + "?" + engine::net::HttpClient::encodeFields({{"gamever", "zmor"}, {"grade1", grade}});
}

std::shared_ptr<MoreGamesPage> MoreGamesPage::open(engine::anim::OwnedCall<void()> closed) {
    std::shared_ptr<MoreGamesPage> page(new MoreGamesPage());
    page->onClosed = std::move(closed);
    page->build(pageAddress(SessionConstants::GRADE));
    return page;
}

void MoreGamesPage::build(const std::optional<std::string>& address) {
    auto root = AppConstants::stageRef;
    if (!root) return;
    if (!address) engine::core::Trace::once("crosspromo", "home", "no more-games page: its site is not set");
    shown = address.value_or("");
    using engine::display::TextField;
    // The catcher covers the whole design space, below the view; a click on it closes the page.
    catcher = std::make_shared<engine::display::Quad>(1024, 768, 0x000000);
    catcher->setAlpha(0.6);
    root->addChild(catcher);
    catcher->addEventListener(engine::display::MouseEvent::MOUSE_UP, scope(), [this](engine::display::Event&) { close(); });
    view = std::make_shared<engine::display::DisplayObjectContainer>();
    view->setX(VIEW_X);
    view->setY(VIEW_Y);
    view->addChild(std::make_shared<engine::display::Quad>(VIEW_WIDTH, VIEW_HEIGHT, 0xFFFFFF));
    auto band = std::make_shared<engine::display::Quad>(VIEW_WIDTH, 60, 0x1B6FB3);
    view->addChild(band);
    auto title = std::make_shared<TextField>(VIEW_WIDTH, 60, "More games", "dimboFW", 30, 0xFFFFFF);
    view->addChild(title);
    addressText = std::make_shared<TextField>(VIEW_WIDTH - 40, 40, shown, "dimboFW", 16, 0x06325E);
    addressText->setX(20);
    addressText->setY(90);
    view->addChild(addressText);
    auto offline = std::make_shared<TextField>(VIEW_WIDTH, 60, "This page is not available offline.", "dimboFW", 22,
                                               0x06325E);
    offline->setY(VIEW_HEIGHT / 2 - 30);
    view->addChild(offline);
    root->addChild(view);
}

void MoreGamesPage::navigate(const std::string& address) {
    if (!isOpen()) return;
    Navigation next = navigation(address);
    if (next.goesOn) {
        shown = address;
        if (addressText) addressText->setText(shown);
        return;
    }
    if (address.find(APP_LINK) == std::string::npos) {
        engine::core::Trace::log("home", "a page navigation that is not http or https was refused");
        return;
    }
    close();
    if (next.open) {
        engine::device::DeviceInfo::openLink(*next.open);
    } else {
        engine::core::Trace::log("home", "an app link that is not http or https was not opened");
    }
}

void MoreGamesPage::close() {
    if (!isOpen()) return;
    catcher->removeFromParent(true);
    catcher.reset();
    if (view) view->removeFromParent(true);
    view.reset();
    addressText.reset();
    auto closed = std::move(onClosed);
    closed();
}

}  // namespace zumora
