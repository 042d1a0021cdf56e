#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/OwnedCall.h"
#include "engine/anim/Scope.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"

namespace zumora {

// The more-games page: the maker's cross-promotion page in an embedded view over the home
// screen, with a click catcher around it that closes it. This desktop build has no embedded
// browser, so the view is a framed panel on the classic layer that names the page. A
// navigation the page starts goes on inside only to http and https; one to an address with the
// app-link marker closes the page and opens the address outside, through the system, when it is
// an http or https address. What it listens to goes with it.
class MoreGamesPage : public std::enable_shared_from_this<MoreGamesPage>, public engine::anim::Scoped {
public:
    static inline constexpr const char* APP_LINK = "isAppLink";
    static inline constexpr const char* PAGE_PATH = "/services/crosspromo";
    // The setting naming the maker's site that holds the page.
    static inline constexpr const char* SITE_SETTING = "crosspromo_url";
    // The viewport, in design units.
    static inline constexpr double VIEW_X = 110, VIEW_Y = 90, VIEW_WIDTH = 820, VIEW_HEIGHT = 615;

    // What a navigation the page starts comes to.
    struct Navigation {
        bool goesOn = false;              // it goes on inside the view
        std::optional<std::string> open;  // the page closes and this opens outside
    };
    // The rule for one navigation: an address with the marker loses its first one and, when it
    // then is an http or https address, opens outside (the page closes either way); any other
    // address goes on inside when it is http or https and is refused otherwise.
    static Navigation navigation(const std::string& address);
    // The page's address for the session grade: the site, the path and the query, the grade
    // encoded; none when the site is not a safe https address.
    static std::optional<std::string> pageAddress(const std::string& grade);

    // Opens the page on the classic root; onClosed runs once when it closes.
    static std::shared_ptr<MoreGamesPage> open(engine::anim::OwnedCall<void()> onClosed);
    // A navigation the page starts (the embedded browser calls this).
    void navigate(const std::string& address);
    void close();
    bool isOpen() const { return catcher != nullptr; }
    // The address shown in the view.
    const std::string& address() const { return shown; }

protected:
    std::weak_ptr<void> scopeHolder() override { return weak_from_this(); }

private:
    MoreGamesPage() = default;
    void build(const std::optional<std::string>& address);

    std::shared_ptr<engine::display::Quad> catcher;
    std::shared_ptr<engine::display::DisplayObjectContainer> view;
    std::shared_ptr<engine::display::TextField> addressText;
    std::string shown;
    engine::anim::OwnedCall<void()> onClosed;
};

}  // namespace zumora
