#pragma once
// The program's command line: what a run was asked to do.

#include <optional>
#include <string>
#include <vector>

namespace fp::platform {

struct Options {
    bool debug = false;              // the debug argument of start-up; off when absent
    std::string assetsDir;           // empty: the built-in assets folder
    std::string settings;            // empty: /etc/<program>/settings.json, over the assets' own
    std::string dataDir;             // empty: the platform's per-user data folder
    std::string picturesDir;         // empty: the XDG Pictures folder's facepaint subfolder
    bool noGallery = false;          // behave like a device without a picture gallery
    bool noEncryptedStore = false;   // behave like a device without the encrypted store
    std::string device;              // empty: the real desktop; else a preset name or a JSON file
    std::optional<int> hostDelayMs;  // fill the host slot this long after start
    bool noHost = false;             // never fill the host slot
    std::string remoteConfig;        // JSON file with the remote configuration record
    std::string hostLog;             // JSON-lines file of every host command
    bool automation = false;         // requests on stdin, answers on stdout, virtual clock
    bool show = false;               // open a window even in automation mode
    bool fullscreen = false;         // the window fills the screen (F11 toggles)
    std::string checkAssets;         // non-empty: only check this assets folder, then exit
    std::string applicationsDir;     // empty: the XDG applications folder (none in automation)
    std::optional<int> notification; // start as a launch through this local notification
    bool simulateAds = false;        // the host shows simulated ad cards (for makers)
    bool noVideoAds = false;         // with simulated ads, the host offers no video ads
    bool tapToHold = false;          // a tap picks up the pencil or a brush, the next puts it down
};

struct ParseResult {
    std::optional<Options> options;  // none: the program should exit with `exitCode`
    int exitCode = 0;
    std::string output;  // text for stdout (help) or stderr (errors)
};

// Parses argv. Never throws: a bad command line gives a message and exit code 2,
// `--help` gives the usage text and `--version` (offered when `version` is given) the
// program's version, both with exit code 0.
ParseResult parseCommandLine(const std::vector<std::string>& args, const std::string& version = "");

}  // namespace fp::platform
