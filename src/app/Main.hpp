#pragma once
// The game's entry object, one per run: it holds the stage, measures the device at start-up
// and shows one screen at a time. Screens move on only through loadScreen with a screen name
// of Config; every call builds a new screen from the screen table, so a screen always starts
// fresh.
//
// loadScreen is called from click handlers of the very screen it replaces. That is safe: the
// runtime keeps every object on a dispatch's path alive until the dispatch ends, so the old
// screen only leaves the stage here and goes once its handler has returned. A loadScreen made
// while a new screen is being built (from its construction or frame-1 script) wins over the
// one that is building it. UI thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fp::runtime {
class DisplayObject;
class Stage;
}  // namespace fp::runtime

namespace fp {

class DoubleTapGuard;

class Main {
    struct Token {};

public:
    using ScreenFactory = std::function<std::shared_ptr<runtime::DisplayObject>()>;
    using ScreenTable = std::map<std::string, ScreenFactory, std::less<>>;

    // The setting that holds the push service's key; empty means no push start.
    static constexpr const char* PUSH_KEY_SETTING = "pushApiKey";

    // The single entry object, made on first call.
    static Main& getInstance();

    // Start-up, once per run: keeps the stage (the platform has stretched the design canvas
    // over the screen, x and y apart), measures the device with GameInfo.init and the debug
    // argument, shows the title screen and starts the reminder and push services.
    static void start(std::shared_ptr<runtime::Stage> stage, bool debug);
    // Registers the game's classes with the artwork and `start` as the platform's game entry
    // ("Main"). The program calls it once, before the platform runs.
    static void registerEntry();

    // Replaces the current screen by a new screen of that name; an unknown name, or a call
    // before start, changes nothing.
    void loadScreen(std::string_view name);

    // The screen on the stage now, or none (for tests and the automation tree).
    std::shared_ptr<runtime::DisplayObject> currentScreen() const { return current_; }

    // Made only by getInstance.
    explicit Main(Token);
    ~Main();

    // Every screen name with the factory of its screen.
    static const ScreenTable& screenTable();

    // Starts over with `stage` and the screens of `table`, without measuring the device
    // or starting services. For tests only.
    static void resetForTests(std::shared_ptr<runtime::Stage> stage = nullptr,
                              ScreenTable table = screenTable());

private:
    static std::unique_ptr<Main>& slot();
    static void startServices();
    static void releaseBehavioursOnLeaving(const std::shared_ptr<runtime::DisplayObject>& screen);
    static void releaseBehaviours(runtime::DisplayObject& screen);
    void releaseBehavioursLeftBehind(const std::vector<std::string>& attachedNow);

    std::shared_ptr<runtime::Stage> stage_;
    ScreenTable table_;
    std::shared_ptr<runtime::DisplayObject> current_;
    std::unique_ptr<DoubleTapGuard> doubleTapGuard_;
    unsigned long switches_ = 0;
    // The behaviour keys the registry held when the current screen was built (sorted).
    std::vector<std::string> attachedBeforeShown_;
};

}  // namespace fp
