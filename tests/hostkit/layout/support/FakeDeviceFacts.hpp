#pragma once
// Device facts for tests, set field by field and installed for the scope of one test.

#include <memory>
#include <optional>
#include <string>

#include "platform/api/DeviceFacts.hpp"

namespace fp::test {

struct FakeDeviceFacts final : platform::DeviceFacts {
    std::string os = "Android 13";
    std::string maker = "Acme";
    std::string lang = "en";
    double density = 160;
    int width = 800;
    int height = 480;
    std::optional<std::string> descriptor;

    std::string operatingSystem() const override { return os; }
    std::string manufacturer() const override { return maker; }
    std::string language() const override { return lang; }
    double dpi() const override { return density; }
    int fullScreenWidth() const override { return width; }
    int fullScreenHeight() const override { return height; }
    std::optional<std::string> applicationDescriptor() const override { return descriptor; }
};

// Installs a copy of `facts` until the end of the scope.
class InstalledFacts {
public:
    explicit InstalledFacts(const FakeDeviceFacts& facts) {
        platform::DeviceFacts::install(std::make_shared<FakeDeviceFacts>(facts));
    }
    ~InstalledFacts() { platform::DeviceFacts::install(nullptr); }
    InstalledFacts(const InstalledFacts&) = delete;
    InstalledFacts& operator=(const InstalledFacts&) = delete;
};

inline std::string descriptorWith(const std::string& id, const std::string& aspect,
                                  const std::string& version) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<application>\n  <id>" + id +
           "</id>\n  <versionNumber>" + version +
           "</versionNumber>\n  <initialWindow>\n    <aspectRatio>" + aspect +
           "</aspectRatio>\n  </initialWindow>\n</application>\n";
}

}  // namespace fp::test
