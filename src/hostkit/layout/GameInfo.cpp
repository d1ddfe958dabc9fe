#include "hostkit/layout/GameInfo.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "hostkit/layout/DebugStartup.hpp"
#include "platform/api/DeviceFacts.hpp"

namespace fp {

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool containsAny(const std::string& lowerText, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view w) { return lowerText.find(w) != std::string::npos; });
}

// The text between the first `open` and the next `close`; none when either is missing, or
// when `sameLine` and a line break comes first.
std::optional<std::string> between(const std::string& doc, std::string_view open,
                                   std::string_view close, bool sameLine) {
    const auto start = doc.find(open);
    if (start == std::string::npos) return std::nullopt;
    const auto from = start + open.size();
    const auto end = doc.find(close, from);
    if (end == std::string::npos) return std::nullopt;
    std::string text = doc.substr(from, end - from);
    if (sameLine && text.find('\n') != std::string::npos) return std::nullopt;
    return text;
}

struct DensityBucket {
    double low;
    bool lowIncluded;
    double high;
    bool highIncluded;
    double factor;
};

// Densities above the last bucket keep the factor 1.
constexpr DensityBucket kBuckets[] = {
    {-INFINITY, false, 200, false, 1}, {200, true, 280, false, 1.5}, {280, true, 320, true, 2},
    {320, false, 480, true, 3},        {480, false, 640, true, 4},
};

}  // namespace

void GameInfo::init(std::shared_ptr<runtime::Stage> theStage, int designWidth, int designHeight,
                    bool debugArg) {
    if (stage) return;
    stage = std::move(theStage);

    const auto& facts = platform::DeviceFacts::current();
    const std::string os = lowered(facts.operatingSystem());
    isPC = containsAny(os, {"win", "mac"});
    isiOS = containsAny(os, {"iphone", "ipad", "itouch"});

    readPackageInfo(facts.applicationDescriptor());

    stageOriginalWidth = designWidth;
    stageOriginalHeight = designHeight;
    if (isPC) {
        screenWidth = designWidth;
        screenHeight = designHeight;
    } else {
        const double a = facts.fullScreenWidth();
        const double b = facts.fullScreenHeight();
        const bool portrait = appAspectRatio == "portrait";
        screenWidth = portrait ? std::min(a, b) : std::max(a, b);
        screenHeight = portrait ? std::max(a, b) : std::min(a, b);
    }
    stageScaleX = screenWidth / stageOriginalWidth;
    stageScaleY = screenHeight / stageOriginalHeight;

    const double dpi = facts.dpi();
    // The diagonal in pixels first: one rounding less, so a diagonal of exactly 6.8 inches
    // measures 6.8.
    screenSizeInInch = std::hypot(screenWidth, screenHeight) / dpi;
    isPad = screenSizeInInch > 6.8;
    if (isPad) screenScaleFactor = 1.3;

    isCN = lowered(facts.language()).find("cn") != std::string::npos;
    dpiScaleFactor = densityFactor(os, dpi);

    debug_ = debugArg;
    if (debug_) DebugStartup::run();
}

double GameInfo::densityFactor(const std::string& os, double dpi) {
    if (isiOS) {
        double factor = 1;
        if (containsAny(os, {"iphone", "ipod"})) factor = std::ceil(dpi / 163);
        // Runs whatever the test above found: a text naming both devices is an iPad.
        if (containsAny(os, {"ipad"})) factor = std::ceil(dpi / 132);
        return factor;
    }
    for (const auto& b : kBuckets) {
        const bool aboveLow = b.lowIncluded ? dpi >= b.low : dpi > b.low;
        const bool belowHigh = b.highIncluded ? dpi <= b.high : dpi < b.high;
        if (aboveLow && belowHigh) return b.factor;
    }
    return 1;
}

void GameInfo::readPackageInfo(const std::optional<std::string>& descriptor) {
    if (!descriptor) return;
    auto id = between(*descriptor, "<id>", "</id>", true);
    if (!id) return;
    appPackageID = isiOS ? *id : "air." + *id;
    appAspectRatio = between(*descriptor, "aspectRatio>", "</aspectRatio", false);
    if (!appAspectRatio) return;
    appVersion = between(*descriptor, "<versionNumber>", "</versionNumber>", false);
}

void GameInfo::resetForTests() {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    stage.reset();
    isPC = isiOS = isPad = isCN = false;
    stageOriginalWidth = stageOriginalHeight = screenWidth = screenHeight = nan;
    screenSizeInInch = nan;
    appAspectRatio.reset();
    appPackageID.reset();
    appVersion.reset();
    stageScaleX = stageScaleY = dpiScaleFactor = screenScaleFactor = 1;
    debug_ = false;
}

}  // namespace fp
