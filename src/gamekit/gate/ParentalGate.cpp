#include "gamekit/gate/ParentalGate.hpp"

#include <algorithm>
#include <numeric>
#include <random>

#include "gamekit/property/core/PropertyManager.hpp"
#include "gamekit/property/effect/ExcludeSnapshotProperty.hpp"
#include "gamekit/property/effect/PopupProperty.hpp"
#include "gamekit/property/utils/ButtonProperty.hpp"
#include "hostkit/layout/GameInfo.hpp"
#include "platform/api/AppSettings.hpp"
#include "render/api/TextMaker.hpp"
#include "runtime/Clock.hpp"
#include "runtime/Event.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/Sprite.hpp"

namespace fp {

namespace {

// The panel, in its own units before the popup fits it: the question above a 3 x 3 grid of
// digit buttons, each well above the smallest size a child's finger needs.
constexpr double kPanelW = 620, kPanelH = 660, kPanelRadius = 48;
constexpr double kQuestionTop = 34, kQuestionSide = 24, kQuestionSize = 44;
constexpr double kDigitW = 160, kDigitH = 140, kDigitGap = 24, kGridTop = 128;
constexpr double kDigitSize = 84;
constexpr std::uint32_t kCream = 0xFFF4E0, kOutline = 0x2B2D42, kDeepBlue = 0x3A86FF,
                        kWhite = 0xFFFFFF;

constexpr const char* kNumberWords[] = {"one", "two",   "three", "four", "five",
                                        "six", "seven", "eight", "nine"};

std::mt19937& randomEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

std::weak_ptr<ParentalGate>& waitingSlot() {
    static std::weak_ptr<ParentalGate> gate;
    return gate;
}

}  // namespace

bool ParentalGate::enabled() {
    return platform::AppSettings::current().flag(SETTING).value_or(true);
}

void ParentalGate::guard(std::function<void()> action) {
    if (!action) return;
    if (!enabled()) {
        action();
        return;
    }
    if (waiting() || !GameInfo::stage) return;
    auto gate = std::make_shared<ParentalGate>(Token{}, std::move(action));
    gate->open();
}

std::shared_ptr<ParentalGate> ParentalGate::waiting() {
    return waitingSlot().lock();
}

std::string ParentalGate::question(int number) {
    if (number < 1 || number > 9) return {};
    return std::string("Grown-ups: tap ") + kNumberWords[number - 1];
}

ParentalGate::ParentalGate(Token, std::function<void()> action) : action_(std::move(action)) {}

void ParentalGate::open() {
    number_ = std::uniform_int_distribution<int>(1, 9)(randomEngine());
    std::array<int, 9> order{};
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), randomEngine());

    auto panel = std::make_shared<runtime::Sprite>();
    panel->setName(std::string(PANEL_NAME));
    panel->graphics().lineStyle(8, kOutline);
    panel->graphics().beginFill(kCream);
    panel->graphics().drawRoundRect(0, 0, kPanelW, kPanelH, kPanelRadius, kPanelRadius);
    panel->graphics().endFill();

    render::TextStyle style{.size = kQuestionSize,
                            .rgb = kOutline,
                            .wrapWidth = kPanelW - 2 * kQuestionSide,
                            .centred = true};
    auto words = render::TextMaker::current().make(question(number_), style);
    words->setName(std::string(QUESTION_NAME));
    words->setPosition(kQuestionSide, kQuestionTop);
    panel->addChild(words);

    const double gridLeft = (kPanelW - 3 * kDigitW - 2 * kDigitGap) / 2;
    for (int place = 0; place < 9; ++place) {
        const double x = gridLeft + (place % 3) * (kDigitW + kDigitGap) + kDigitW / 2;
        const double y = kGridTop + (place / 3) * (kDigitH + kDigitGap) + kDigitH / 2;
        panel->addChild(makeDigit(order[static_cast<size_t>(place)], x, y));
    }

    auto self = shared_from_this();
    panel->addOwningEventListener(runtime::Event::REMOVED_FROM_STAGE, self,
                                  &ParentalGate::onPanelLeft);
    // The gate hears taps on the dim layer itself, so that those of its growing in are let by.
    auto popup = std::make_shared<PopupProperty>(false, nullptr, POPUP_SCALE);
    PropertyManager::addProperty(panel, popup, POPUP_KEY);
    panel_ = panel;
    mask_ = popup->mask();
    if (auto mask = popup->mask())
        mask->addEventListener(runtime::MouseEvent::CLICK, this, &ParentalGate::onDimTap);
    PropertyManager::addProperty(panel, std::make_shared<ExcludeSnapshotProperty>());
    if (auto mask = popup->mask())
        PropertyManager::addProperty(mask, std::make_shared<ExcludeSnapshotProperty>());
    openedAt_ = runtime::Clock::instance().nowMs();
    waitingSlot() = self;
}

std::shared_ptr<runtime::Sprite> ParentalGate::makeDigit(int digit, double centreX,
                                                         double centreY) {
    auto button = std::make_shared<runtime::Sprite>();
    button->setName(std::string(DIGIT_PREFIX) + std::to_string(digit));
    button->graphics().lineStyle(6, kOutline);
    button->graphics().beginFill(kDeepBlue);
    button->graphics().drawRoundRect(-kDigitW / 2, -kDigitH / 2, kDigitW, kDigitH, 36, 36);
    button->graphics().endFill();
    auto label = render::TextMaker::current().make(std::to_string(digit),
                                                   {.size = kDigitSize, .rgb = kWhite});
    label->setPosition(-label->width() / 2, -label->height() / 2);
    button->addChild(label);
    button->setPosition(centreX, centreY);
    button->setButtonMode(true);
    button->addEventListener(runtime::MouseEvent::CLICK, this, &ParentalGate::onDigit);
    PropertyManager::addProperty(button, std::make_shared<ButtonProperty>());
    digits_[static_cast<size_t>(digit - 1)] = button;
    return button;
}

// While the gate grows in, a digit or the dim layer counts for nothing: that is where the
// second tap of a child's quick pair on the control that asked for the gate would land.
bool ParentalGate::growingIn() const {
    return runtime::Clock::instance().nowMs() - openedAt_ < PopupProperty::kOpenSeconds * 1000;
}

void ParentalGate::onDigit(runtime::Event& event) {
    const auto* button = event.currentTargetAs<runtime::DisplayObject>();
    if (!button || growingIn()) return;
    answer(button->name() == std::string(DIGIT_PREFIX) + std::to_string(number_));
}

// A tap beside the gate closes it; whatever is tapped while it shrinks counts no more.
void ParentalGate::onDimTap() {
    if (!growingIn()) answer(false);
}

void ParentalGate::answer(bool right) {
    if (std::exchange(answered_, true)) return;
    if (waitingSlot().lock().get() == this) waitingSlot().reset();
    auto action = std::exchange(action_, nullptr);
    PropertyManager::removeProperty(POPUP_KEY);
    if (right && action) action();
}

// The popup has closed, by an answer or by a tap on the dim layer: nothing more is asked,
// and the behaviours that served the gate go with it.
void ParentalGate::onPanelLeft(runtime::Event& event) {
    auto panel = panel_.lock();
    if (!panel || event.target() != panel.get()) return;
    answered_ = true;
    action_ = nullptr;
    if (waitingSlot().lock().get() == this) waitingSlot().reset();
    for (const auto& digit : digits_)
        if (auto d = digit.lock()) PropertyManager::removeProperty(d);
    if (auto mask = mask_.lock()) PropertyManager::removeProperty(mask);
    PropertyManager::removeProperty(panel);
    auto self = shared_from_this();
    panel->removeEventListener(runtime::Event::REMOVED_FROM_STAGE, self,
                               &ParentalGate::onPanelLeft);
}

}  // namespace fp
