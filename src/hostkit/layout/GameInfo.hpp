#pragma once
// The device record the whole game reads: platform flags, design and screen sizes, the stage's
// two stretch factors, the density and pad factors, the application's identity and the debug
// flag. Measured once by `init` at start-up; later calls change nothing. UI thread only.

#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace fp::runtime {
class Stage;
}

namespace fp {

class GameInfo {
public:
    GameInfo() = delete;

    // Measures the device for a design canvas of designWidth x designHeight stage units.
    // Only the first call has any effect; with debug on it ends with the debug start-up.
    static void init(std::shared_ptr<runtime::Stage> stage, int designWidth, int designHeight,
                     bool debug = true);

    static bool debug() { return debug_; }

    static inline std::shared_ptr<runtime::Stage> stage;
    static inline bool isPC = false;
    static inline bool isiOS = false;
    static inline bool isPad = false;
    static inline bool isCN = false;
    // Sizes read NaN until measured.
    static inline double stageOriginalWidth = std::numeric_limits<double>::quiet_NaN();
    static inline double stageOriginalHeight = std::numeric_limits<double>::quiet_NaN();
    static inline double screenWidth = std::numeric_limits<double>::quiet_NaN();
    static inline double screenHeight = std::numeric_limits<double>::quiet_NaN();
    static inline double screenSizeInInch = std::numeric_limits<double>::quiet_NaN();
    static inline std::optional<std::string> appAspectRatio;
    static inline std::optional<std::string> appPackageID;
    static inline std::optional<std::string> appVersion;
    static inline double stageScaleX = 1;
    static inline double stageScaleY = 1;
    static inline double dpiScaleFactor = 1;
    static inline double screenScaleFactor = 1;

    // Back to the unmeasured record. For tests only: the game measures once per run.
    static void resetForTests();

private:
    static void readPackageInfo(const std::optional<std::string>& descriptor);
    static double densityFactor(const std::string& os, double dpi);

    static inline bool debug_ = false;
};

}  // namespace fp
