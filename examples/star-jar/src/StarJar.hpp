#pragma once
// Star Jar, a second game on the facepaint kit: a title and one screen where each tap on the
// jar catches a star. The stars are kept in the kit's storage, each catch is told through the
// host bridge (a toast and an analytics event), and a reminder brings the child back.

#include <memory>
#include <string_view>

namespace fp::runtime {
class DisplayObject;
class Stage;
}  // namespace fp::runtime

namespace starjar {

class StarJar {
public:
    static constexpr std::string_view TITLE = "StarTitle";
    static constexpr std::string_view JAR = "JarScreen";
    // Where the caught stars are kept between runs.
    static constexpr std::string_view STARS_KEY = "starjar_stars";

    // Registers the game's classes and its entry with the platform, before it runs.
    static void registerEntry();
    // Shows the screen of that symbol in place of the current one.
    static void show(std::string_view screen);

private:
    static void start(std::shared_ptr<fp::runtime::Stage> stage, bool debug);
};

}  // namespace starjar
