#pragma once
#include <functional>
#include <string>

namespace engine::device {

// What the game asks of the device: its screen, its system, links opened in the system's own
// handler, and memory reclaiming (nothing to do on the desktop).
class DeviceInfo {
public:
    using LinkOpener = std::function<bool(const std::string& url)>;

    // Screen size in pixels: what was set, else the desktop's display mode, else 1024 x 768.
    static int screenWidth();
    static int screenHeight();
    // Sets the screen size (the window's size, a headless run).
    static void setScreenSize(int width, int height);
    // The operating system as text, such as "Linux 6.1.0 x86_64".
    static std::string osDescription();
    // The maker of the device ("PC" on the desktop).
    static std::string manufacturer();
    // Opens an http, https or mailto link in the system's handler, without a shell; any other
    // link, or one with blanks or control characters, is refused. False when refused or failed.
    static bool openLink(const std::string& url);
    // True for the links openLink accepts.
    static bool isOpenableLink(const std::string& url);
    // Replaces how links are opened (tests record instead); empty restores the system handler.
    static void setLinkOpener(LinkOpener opener);
    // Asks the runtime to give memory back; nothing to do here.
    static void reclaimMemory() {}
};

}  // namespace engine::device
