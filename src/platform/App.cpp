#include "platform/App.hpp"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <future>
#include <iostream>
#include <optional>

#include "platform/BuiltInAssets.hpp"
#include "platform/DataFolderPath.hpp"
#include "platform/DeviceProfile.hpp"
#include "platform/FixedDeviceFacts.hpp"
#include "platform/FramePainter.hpp"
#include "platform/GameSession.hpp"
#include "platform/PlatformServices.hpp"
#include "platform/ScreenSize.hpp"
#include "platform/SdlWindow.hpp"
#include "platform/SessionBusProbe.hpp"
#include "platform/SettingsFiles.hpp"
#include "platform/SharedLibraryExtensions.hpp"
#include "platform/VideoDrivers.hpp"
#include "platform/WindowIcon.hpp"
#include "platform/WindowLoop.hpp"
#include "platform/automation/EventLog.hpp"
#include "platform/automation/GameTarget.hpp"
#include "platform/automation/LineReader.hpp"
#include "platform/automation/Server.hpp"
#include "platform/storage/StorageSetup.hpp"
#include "render/ArtworkError.hpp"
#include "render/ArtworkLibrary.hpp"
#include "render/ArtworkLoader.hpp"
#include "runtime/AppIdentity.hpp"
#include "runtime/BoundedFile.hpp"
#include "runtime/Clock.hpp"
#include "runtime/Stage.hpp"

namespace fp::platform {
namespace {

const char* program() {
    return runtime::AppIdentity::current().program.c_str();
}

constexpr PixelSize kDesignScreen{static_cast<int>(runtime::Stage::kDesignWidth),
                                  static_cast<int>(runtime::Stage::kDesignHeight)};

// The application descriptor of `assets`, or none when it has none. Throws ArtworkError
// naming the file when one is there but refused (larger than a descriptor could be, not a
// regular file, unreadable).
std::optional<std::string> readDescriptor(const std::filesystem::path& assets) {
    constexpr std::size_t kMaxDescriptorBytes = 64 * 1024;
    const auto file = assets / "application.xml";
    auto read = runtime::BoundedFile::read(file, kMaxDescriptorBytes);
    if (read.missing) return std::nullopt;
    if (!read.bytes) throw render::ArtworkError(file.string(), read.reason);
    return std::move(read.bytes);
}

// Docks draw window icons at up to 128 pixels, scaled down from this for smaller places.
constexpr int kWindowIconSize = 128;

// The text of one field of the application descriptor, trimmed; empty when there is none.
std::string descriptorField(const std::optional<std::string>& descriptor, const std::string& name) {
    if (!descriptor) return {};
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    const auto start = descriptor->find(open);
    const auto end = start == std::string::npos ? start : descriptor->find(close, start);
    if (end == std::string::npos) return {};
    std::string text = descriptor->substr(start + open.size(), end - start - open.size());
    text.erase(0, text.find_first_not_of(" \t\r\n"));
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    return text;
}

// The usable area of the main display, or its whole screen; nothing when unknown.
PixelSize displayBounds(bool wholeScreen = false) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
    SDL_Rect r{};
    struct Quit {
        ~Quit() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    } quit;
    if (wholeScreen) {
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
        return {mode.w, mode.h};
    }
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) return {};
    return {r.w, r.h};
}

// The density of the main display in dots per inch; 0 when it does not say.
double displayDpi() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
    float diagonal = 0, horizontal = 0, vertical = 0;
    const bool known = SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) == 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return known ? std::max({diagonal, horizontal, vertical}) : 0;
}

// The window of a played desktop game: the design size as big to the eye as on a plain
// display, fitted to the display. It is also the window that full screen is left to.
PixelSize desktopWindow() {
    return densityScaled(kDesignScreen, displayDpi(), displayBounds());
}

// The game's screen: an emulated device's, the whole display when the game fills it (the
// stage stretches to it as on a device), else `windowed` (the design size in automation).
PixelSize gameScreen(const std::optional<DeviceProfile>& device,
                     const std::optional<std::string>& descriptor, bool fillDisplay,
                     PixelSize windowed) {
    if (device) return orientedScreen(device->fullScreenWidth, device->fullScreenHeight, descriptor);
    if (fillDisplay) {
        const PixelSize display = displayBounds(true);
        if (display.width > 0 && display.height > 0) return display;
    }
    return windowed;
}

// Extensions ship with the program, beside it; never from a folder the game writes to.
std::filesystem::path extensionsFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path folder = std::filesystem::path(base) / "extensions";
    SDL_free(base);
    return folder;
}

// What the host knows of the device and the app: store facts, and for store pages whether
// the device is an iOS one and the app's package id (the descriptor's id, as that store
// family names it).
runtime::Value hostDevice(const std::optional<DeviceProfile>& device,
                          const std::optional<std::string>& descriptor) {
    runtime::Value record{runtime::Value::Record{}};
    record.set("isAmazon", device && device->amazon);
    record.set("isTV", false);
    if (device && device->platformId) record.set("platformID", *device->platformId);
    std::string os = device ? device->os : "";
    for (auto& c : os) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool iOS = os.find("iphone") != std::string::npos ||
                     os.find("ipad") != std::string::npos || os.find("itouch") != std::string::npos;
    record.set("isiOS", iOS);
    const std::string id = descriptorField(descriptor, "id");
    if (!id.empty()) record.set("packageID", iOS ? id : "air." + id);
    return record;
}

// Answers requests from standard input while keeping a shown window responsive.
void serveWithWindow(automation::Server& server, WindowLoop& loop) {
    automation::LineReader reader(STDIN_FILENO, automation::Server::kMaxLineBytes);
    std::string line;
    // The window's own events need no answer within a request: between requests that come
    // quickly, they are taken every few milliseconds, not at every line.
    constexpr auto kPumpEvery = std::chrono::milliseconds(4);
    auto pumped = std::chrono::steady_clock::now() - kPumpEvery;
    // A request that runs no ticks (a pointer move, a query) leaves its present owed: done
    // before the next request unless that one ticks and draws anyway, or once requests
    // pause, so a move and the tick after it draw one frame, as in a played window, and the
    // window shows each answered request's changes once the next request is answered.
    bool owed = false;
    for (;;) {
        auto status = reader.next(line, 15);
        if (status == automation::LineReader::Status::Ended) break;
        const auto now = std::chrono::steady_clock::now();
        const bool request = status == automation::LineReader::Status::Line ||
                             status == automation::LineReader::Status::TooLong;
        if (!request || now - pumped >= kPumpEvery) {
            loop.pumpEvents();
            pumped = now;
        }
        if (!request) {
            loop.present();
            owed = false;
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const bool tooLong = status == automation::LineReader::Status::TooLong;
        const auto parsed = tooLong ? automation::ParsedRequest{} : automation::parseRequest(line);
        const bool ticks = parsed.request && automation::runsTicks(*parsed.request);
        if (owed && !ticks) loop.present();
        auto reply = tooLong ? automation::Server::refuseLongLine() : server.handle(parsed);
        std::cout << reply.line << '\n' << std::flush;
        if (reply.quit) return;
        owed = !ticks;
        if (ticks) loop.present();
    }
    server.handle(R"({"op":"quit"})");  // end of input: flush as quit does, answer nobody
}

// A folder with the application descriptor is the game's own assets, not an artist's few
// symbols: without the file of its screens it would start on a blank preview.
void requireGameScreens(const std::filesystem::path& assets) {
    std::error_code ec;
    if (!std::filesystem::exists(assets / "application.xml", ec)) return;
    const auto screens = assets / "timelines" / "shell.json";
    if (!std::filesystem::is_regular_file(screens, ec))
        throw render::ArtworkError(screens.string(), "is missing");
}

// --check-assets: the same checks as a start, and nothing else.
int checkAssets(const std::filesystem::path& assets) {
    try {
        requireGameScreens(assets);
        readDescriptor(assets);
        render::ArtworkLoader::check(assets);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program(), e.what());
        return 1;
    }
    std::printf("%s: %s holds everything the game needs\n", program(), assets.c_str());
    return 0;
}

}  // namespace

int App::run() {
    if (!options_.checkAssets.empty()) return checkAssets(options_.checkAssets);
    std::optional<DeviceProfile> device;
    if (!options_.device.empty()) {
        auto loaded = loadDeviceProfile(options_.device);
        if (!loaded.profile) {
            std::fprintf(stderr, "%s: %s\n", program(), loaded.error.c_str());
            return 2;
        }
        device = loaded.profile;
    }
    const std::filesystem::path assets =
        options_.assetsDir.empty() ? builtInAssets_ : std::filesystem::path(options_.assetsDir);
    const bool automation = options_.automation;
    std::shared_ptr<const render::ArtworkLibrary> library;
    std::optional<std::string> descriptor;
    // A played game parses only the drawings its title needs before the first frame, and
    // reads its timelines while the window opens; automation finds every broken drawing
    // before its first answer.
    std::future<std::shared_ptr<render::ArtworkLibrary>> reading;
    try {
        requireGameScreens(assets);
        descriptor = readDescriptor(assets);
        if (automation) {
            library = render::ArtworkLoader::load(assets, render::ArtReading::AtLoad);
        } else {
            reading = std::async(std::launch::async, [assets] {
                return render::ArtworkLibrary::load(assets, render::ArtReading::WhenNeeded);
            });
        }
    } catch (const std::exception& e) {  // ArtworkError names the file; others say why
        std::fprintf(stderr, "%s: cannot load the assets: %s\n", program(), e.what());
        return 1;
    }
    const bool windowed = !automation || options_.show;
    if (!automation) useVisibleVideoDriversOnly();
    if (windowed) SdlWindow::setWindowClass(descriptorField(descriptor, "id"));
    if (windowed) {
        const std::string wedged = SessionBusProbe::leaveOutAWedgedBus();
        if (!wedged.empty()) std::fprintf(stderr, "%s: %s\n", program(), wedged.c_str());
    }
    // SDL's video stays set up from the questions about the display to the window's
    // opening, instead of being set up for each.
    struct VideoHold {
        bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        ~VideoHold() {
            if (held) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    };
    std::optional<VideoHold> video;
    if (windowed) video.emplace();
    // A played desktop game sizes its window from the display's density; automation keeps
    // the design size, so its coordinates are the same on every machine.
    const PixelSize desktop = windowed && !automation && !device ? desktopWindow() : kDesignScreen;
    const PixelSize screen = gameScreen(device, descriptor, windowed && options_.fullscreen, desktop);

    std::unique_ptr<SdlWindow> window;
    std::string noWindow;
    if (windowed) {
        try {
            PixelSize size = device ? fitInside(screen, displayBounds()) : screen;
            window = std::make_unique<SdlWindow>(runtime::AppIdentity::current().title, size.width,
                                                 size.height, options_.fullscreen);
            // Leaving full screen gives about the window a played game opens (of the
            // screen's shape, so the stage is not squeezed), not one as big as the screen.
            if (options_.fullscreen && !device) window->setWindowedSize(fitInside(screen, desktop));
        } catch (const std::exception& e) {
            noWindow = e.what();
        }
    }
    video.reset();
    // Broken assets are reported first, as when nothing is read beside the window.
    if (reading.valid()) {
        try {
            library = render::ArtworkLoader::checkAndInstall(reading.get());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: cannot load the assets: %s\n", program(), e.what());
            return 1;
        }
    }
    if (windowed && !window) {
        std::fprintf(stderr, "%s: no window could be opened: %s\n", program(), noWindow.c_str());
        return 3;
    }

    std::shared_ptr<automation::EventLog> events;
    if (automation)
        events = std::make_shared<automation::EventLog>(
            [] { return runtime::Clock::instance().nowMs(); });
    ServiceSetup services{
        assets,
        device ? *device : FixedDeviceFacts::desktop(screen.width, screen.height),
        descriptor,
        options_.noGallery,
        options_.picturesDir,
        events,
        options_.settings.empty() ? systemSettingsFile() : std::filesystem::path(options_.settings),
        builtInLocales()};
    auto installed = std::make_unique<PlatformServices>(services);

    SessionSetup setup;
    setup.options = &options_;
    setup.library = library;
    setup.screen = screen;
    setup.dataDir = resolveDataFolder(options_.dataDir);
    if (!setup.dataDir.empty()) StorageSetup::install(setup.dataDir, !options_.noEncryptedStore);
    NativeExtensions::install(std::make_shared<SharedLibraryExtensions>(extensionsFolder()));
    setup.hostDevice = hostDevice(device, descriptor);
    if (events) setup.hostEvents = [events](const nlohmann::json& e) { events->push(e); };
    int status = 0;
    {
        GameSession session(setup);
        FramePainter painter(session, windowed);
        std::unique_ptr<WindowLoop> loop;
        if (window) loop = std::make_unique<WindowLoop>(session, *window, painter, screen);
        session.start();

        if (!automation) {
            // Once the title is up: the window's icon, the drawings the title did not need,
            // then the sound device.
            // A played desktop game draws at the window's real pixels after every resize and
            // full screen switch, the stage stretched over them; an emulated device keeps its
            // screen, shown scaled.
            if (!device)
                loop->setResizeHandler([&session, &loop = *loop](PixelSize shown) {
                    if (shown.width < 1 || shown.height < 1) return;
                    session.stage().setScreenSize(shown.width, shown.height);
                    loop.setScreen(shown);
                });
            bool iconShown = false;
            loop->setSpareWork([&, &services = *installed](double untilMs) {
                if (!std::exchange(iconShown, true)) {
                    window->setIcon(drawWindowIcon(assets, kWindowIconSize));
                    return true;
                }
                if (session.readArtUntil(untilMs)) return true;
                services.openSound();
                return false;
            });
            loop->setUpkeep([&services = *installed](double nowMs, bool input) {
                return services.keepSound(nowMs, input);
            });
            try {
                loop->run();
            } catch (const render::ArtworkError& e) {
                std::fprintf(stderr, "%s: cannot load the assets: %s\n", program(), e.what());
                status = 1;
            }
        } else {
            render::Image offscreen(screen.width, screen.height);
            automation::GameTarget target(session, *installed, [&]() -> const render::Image& {
                painter.paintWhole(offscreen.surface(), offscreen.width(), offscreen.height());
                return offscreen;
            });
            automation::Server server(target, events);
            if (window) window->setIcon(drawWindowIcon(assets, kWindowIconSize));
            if (loop)
                serveWithWindow(server, *loop);
            else
                server.run(std::cin, std::cout);
        }
    }
    installed.reset();  // flushes the gallery and closes the audio device
    NativeExtensions::install(nullptr);
    StorageSetup::uninstall();
    window.reset();
    SDL_Quit();
    return status;
}

}  // namespace fp::platform
