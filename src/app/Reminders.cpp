#include "app/Reminders.hpp"

#include <iterator>
#include <string>

#include "gamekit/manager/RandomLNManager.hpp"

namespace fp {

const Reminders::Text Reminders::TEXTS[] = {
    {.id = "facepaint_tiger",
     .title = "The tiger is waiting!",
     .message = "Come and paint a stripy tiger face."},
    {.id = "facepaint_butterfly",
     .title = "Flutter by!",
     .message = "A butterfly wants bright new colours today."},
    {.id = "facepaint_cat",
     .title = "Meow!",
     .message = "The kitty would love some whiskers. Come and paint!"},
    {.id = "facepaint_hero",
     .title = "Hero time!",
     .message = "Paint a super-hero mask and save the day."},
    {.id = "facepaint_brushes",
     .title = "Your brushes miss you",
     .message = "Join the dots and paint a happy face."},
    {.id = "facepaint_gallery",
     .title = "Make a new picture",
     .message = "Paint a face and save it for the family."},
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
