#include "app/Reminders.hpp"

#include <iterator>
#include <string>

#include "gamekit/manager/RandomLNManager.hpp"

namespace fp {

const Reminders::Text Reminders::TEXTS[] = {
    {"facepaint_tiger", "The tiger is waiting!", "Come and paint a stripy tiger face."},
    {"facepaint_butterfly", "Flutter by!", "A butterfly wants bright new colours today."},
    {"facepaint_cat", "Meow!", "The kitty would love some whiskers. Come and paint!"},
    {"facepaint_hero", "Hero time!", "Paint a super-hero mask and save the day."},
    {"facepaint_brushes", "Your brushes miss you", "Join the dots and paint a happy face."},
    {"facepaint_gallery", "Make a new picture", "Paint a face and save it for the family."},
};

const std::size_t Reminders::COUNT = std::size(Reminders::TEXTS);

void Reminders::start() {
    auto& manager = RandomLNManager::instance();
    for (const auto& text : TEXTS) {
        manager.addNotification(std::string(text.id), std::string(text.title),
                                std::string(text.message));
    }
    manager.startWork();
}

}  // namespace fp
