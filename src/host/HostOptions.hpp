#pragma once
// How the desktop host is set up for a run.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "host/FileWriter.hpp"
#include "host/ShortcutMaker.hpp"
#include "host/StorePages.hpp"
#include "runtime/Value.hpp"

namespace fp::host {

struct HostOptions {
    // When the host function goes into the shared slot: at the end of the first tick by
    // default, at the first tick at least `installDelayMs` after start when set, never
    // with `noHost`.
    std::optional<double> installDelayMs;
    bool noHost = false;
    // Automation: nothing outside happens (no desktop notifications unless
    // `desktopInAutomation`, no shortcut files unless `applicationsDir` is given); effects
    // become events.
    bool automation = false;
    // Automation that shows its window (`--show`): due reminders are shown on the desktop
    // through the session bus too, besides their events, as in a played run.
    bool desktopInAutomation = false;
    // Where pending notifications are kept; empty: in memory only.
    std::filesystem::path dataDir;
    // JSON lines of every command; empty: no log.
    std::filesystem::path hostLog;
    // JSON file with the remote configuration record; empty: none.
    std::filesystem::path remoteConfig;
    // Where shortcut entries go; empty: the user's applications folder (none in automation).
    std::filesystem::path applicationsDir;
    // Writes the host's files; empty: the host writes none (notifications stay in memory).
    FileWriter writeFile;
    // Makes a shortcut's icon from the picture it was handed (PNG bytes, empty when it is not
    // a picture); empty: shortcuts get no icon.
    IconEncoder encodeIcon;
    // The run starts as a launch through the local notification with this id.
    std::optional<int> launchNotification;
    // The host shows simulated ad cards and a banner, for makers (`--simulate-ads`). Off, it
    // answers as a host with no ad to show: no card, no banner, an embedded ad over at once,
    // no video ads. A desktop has no ad network, so off is what a player gets.
    bool simulatedAds = false;
    // With simulated ads, video ads are set up and ready (false: the host answers "no video
    // ads").
    bool videoAds = true;
    // The store pages the host opens, and how it opens a web address (the platform's
    // browser; false when it was not opened). Empty: store pages open nothing.
    StorePages storePages;
    std::function<bool(const std::string& url)> openUrl;
    // One line for the game's log (what the host could not do); empty: not logged.
    std::function<void(const std::string& line)> log;
    // Facts of the emulated device the host reports: `platformID` (text), `isAmazon`,
    // `isTV` (booleans); and what it knows for store pages: `isiOS`, `packageID` (the
    // app's package id). None: a desktop with no store id.
    runtime::Value deviceProfile;
    // Milliseconds since start, for the times of events, toasts and ads. Empty: the time
    // given to the last tick (commands sent inside a tick then carry the previous one).
    std::function<double()> clock;
};

}  // namespace fp::host
