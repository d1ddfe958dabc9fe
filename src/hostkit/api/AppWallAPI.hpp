#pragma once
// The host's app-store logo and app wall. UI thread only.

namespace fp {

class AppWallAPI {
public:
    AppWallAPI() = delete;

    static void showLogo();  // needs the host; dropped while it is not found
    static void hideLogo();  // queued until the host is found
    static void open();      // needs the host; dropped while it is not found
};

}  // namespace fp
