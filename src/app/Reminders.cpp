#include "app/Reminders.hpp"

#include <iterator>
#include <string>

#include "gamekit/manager/RandomLNManager.hpp"
#include "platform/api/Translations.hpp"

namespace fp {

const Reminders::Text Reminders::TEXTS[] = {
    {.id = "facepaint_tiger",
     .title = platform::translatable("The tiger is waiting!"),
     .message = platform::translatable("Come and paint a stripy tiger face.")},
    {.id = "facepaint_butterfly",
     .title = platform::translatable("Flutter by!"),
     .message = platform::translatable("A butterfly wants bright new colours today.")},
    {.id = "facepaint_cat",
     .title = platform::translatable("Meow!"),
     .message = platform::translatable("The kitty would love some whiskers. Come and paint!")},
    {.id = "facepaint_hero",
     .title = platform::translatable("Hero time!"),
     .message = platform::translatable("Paint a super-hero mask and save the day.")},
    {.id = "facepaint_brushes",
     .title = platform::translatable("Your brushes miss you"),
     .message = platform::translatable("Join the dots and paint a happy face.")},
    {.id = "facepaint_gallery",
     .title = platform::translatable("Make a new picture"),
     .message = platform::translatable("Paint a face and save it for the family.")},
};

const std::size_t Reminders::COUNT = std::size(Reminders::TEXTS);

void Reminders::start() {
    auto& manager = RandomLNManager::instance();
    for (const auto& text : TEXTS) {
        manager.addNotification(std::string(text.id), platform::tr(text.title),
                                platform::tr(text.message));
    }
    manager.startWork();
}

}  // namespace fp
