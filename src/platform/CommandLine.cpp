#include "platform/CommandLine.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>

#include "platform/SettingsFiles.hpp"

#include "runtime/AppIdentity.hpp"

namespace fp::platform {
namespace {

// A whole number of milliseconds from 0 up; the message names the value given and the range
// in plain numbers (CLI11's own range check prints the largest double in full).
CLI::Validator wholeMilliseconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int value = 0;
            const char* end = text.data() + text.size();
            auto [stop, error] = std::from_chars(text.data(), end, value);
            if (error == std::errc() && stop == end && value >= 0) return {};
            return "Value " + text + " is not a whole number of milliseconds from 0 to " +
                   std::to_string(std::numeric_limits<int>::max());
        },
        "");
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args, const std::string& version) {
    Options o;
    const auto& identity = runtime::AppIdentity::current();
    CLI::App app{identity.program + ": " + identity.description, identity.program};
    app.add_flag("--debug", o.debug,
                 "debug run: storage is wiped at start and reminders come sooner");
    app.add_option("--assets", o.assetsDir, "another assets folder (for artists and tests)");
    app.add_option("--settings", o.settings,
                   "settings file read over the assets' settings (default: " +
                       systemSettingsFile().string() + ")");
    app.add_option("--data-dir", o.dataDir, "folder for saved settings and files");
    app.add_option("--pictures-dir", o.picturesDir, "folder where saved pictures go");
    app.add_flag("--no-gallery", o.noGallery, "act as a device without a picture gallery");
    app.add_flag("--no-encrypted-store", o.noEncryptedStore,
                 "act as a device without the encrypted store");
    app.add_option("--device", o.device,
                   "emulate a device: android-phone, android-tablet, amazon-tablet, iphone, ipad, "
                   "or a JSON profile file");
    int delay = 0;
    auto* delayOpt =
        app.add_option("--host-delay", delay, "the host appears this many ms after start")
            ->type_name("MS")
            ->check(wholeMilliseconds());
    app.add_flag("--no-host", o.noHost, "run without the host framework");
    app.add_option("--remote-config", o.remoteConfig,
                   "JSON file of the remote configuration record");
    app.add_option("--host-log", o.hostLog, "write every host command to this JSON-lines file");
    app.add_flag("--automation", o.automation, "read JSON requests on stdin, answer on stdout");
    app.add_flag("--show", o.show, "open a window in automation mode too");
    app.add_flag("--fullscreen", o.fullscreen, "fill the screen (F11 switches back and forth)");
    app.add_option("--check-assets", o.checkAssets,
                   "check an assets folder for everything the game needs, then exit");
    app.add_option("--applications-dir", o.applicationsDir,
                   "folder where home-screen shortcuts and their icons go");
    int notification = 0;
    auto* notificationOpt = app.add_option("--notification", notification,
                                           "start as if opened through local notification ID");
    app.add_flag("--simulate-ads", o.simulateAds,
                 "the host shows simulated ad cards and a banner (for makers; a desktop has no ads)");
    app.add_flag("--no-video-ads", o.noVideoAds, "with --simulate-ads: the host has no video ads");
    app.add_flag("--tap-to-hold", o.tapToHold,
                 "a tap picks up the pencil or a brush and the next tap puts it down");

    if (!version.empty()) app.set_version_flag("--version", "facepaint " + version, "print the version and exit");

    std::vector<std::string> rest(args.rbegin(), args.rend());
    if (!rest.empty()) rest.pop_back();  // program name
    ParseResult result;
    try {
        app.parse(rest);
    } catch (const CLI::CallForHelp&) {
        result.output = app.help();
        return result;
    } catch (const CLI::CallForVersion& e) {
        result.output = std::string(e.what()) + "\n";
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = 2;
        result.output = identity.program + ": " + e.what() + "\nRun with --help for the options.\n";
        return result;
    }
    if (delayOpt->count() > 0) o.hostDelayMs = delay;
    if (notificationOpt->count() > 0) o.notification = notification;
    result.options = o;
    return result;
}

}  // namespace fp::platform
