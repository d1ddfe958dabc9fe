#include "gamekit/gate/ParentalGate.hpp"

#include <algorithm>
#include <numeric>
#include <random>

#include "gamekit/SoundAssets.hpp"
#include "gamekit/gate/GateTexts.hpp"
#include "gamekit/property/core/PropertyManager.hpp"
#include "gamekit/property/effect/ExcludeSnapshotProperty.hpp"
#include "gamekit/property/effect/PopupProperty.hpp"
#include "gamekit/property/utils/ButtonProperty.hpp"
#include "hostkit/layout/GameInfo.hpp"
#include "platform/api/AppSettings.hpp"
#include "platform/api/GrownUpConsent.hpp"
#include "platform/api/Translations.hpp"
#include "render/api/TextMaker.hpp"
#include "runtime/Clock.hpp"
#include "runtime/Event.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/Sprite.hpp"

namespace fp {

namespace {

// The panel, in its own units before the popup fits it: the prompt across the top, the
// asked numbers one a line on the left, a 3 x 3 grid of digit buttons on the right. Landscape,
// so that on a phone, where the popup's height decides its size, the words stand over 6 mm.
constexpr double kPanelW = 1300, kPanelH = 640, kPanelRadius = 48, kMargin = 34;
constexpr double kPromptSize = 76, kQuestionSize = 92, kQuestionTop = 142;
constexpr double kDigitW = 150, kDigitH = 140, kDigitGap = 20, kGridTop = 144;
constexpr double kDigitSize = 84;
constexpr double kRightTapAlpha = 0.35;
constexpr std::uint32_t kCream = 0xFFF4E0, kOutline = 0x2B2D42, kDeepBlue = 0x3A86FF,
                        kWhite = 0xFFFFFF;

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

std::string ParentalGate::question(const Asked& asked) {
    std::string words;
    for (int number : asked) {
        if (number < 1 || number > 9) return {};
        if (!words.empty()) words += kGateTexts.between;
        words += platform::tr(kGateTexts.numbers[static_cast<size_t>(number - 1)]);
    }
    return words;
}

ParentalGate::ParentalGate(Token, std::function<void()> action) : action_(std::move(action)) {}

void ParentalGate::open() {
    std::array<int, 9> order{};
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), randomEngine());
    std::copy_n(order.begin(), kAsked, asked_.begin());
    std::shuffle(order.begin(), order.end(), randomEngine());

    auto panel = std::make_shared<runtime::Sprite>();
    panel->setName(std::string(PANEL_NAME));
    panel->graphics().lineStyle(8, kOutline);
    panel->graphics().beginFill(kCream);
    panel->graphics().drawRoundRect(0, 0, kPanelW, kPanelH, kPanelRadius, kPanelRadius);
    panel->graphics().endFill();

    // One line above the digits: a translation longer than the English is drawn smaller.
    auto prompt = render::TextMaker::current().make(platform::tr(kGateTexts.prompt),
                                                    {.size = kPromptSize, .rgb = kOutline});
    prompt->setName(std::string(PROMPT_NAME));
    const double promptRoom = kPanelW - 2 * kMargin;
    if (prompt->width() > promptRoom) prompt->setScale(promptRoom / prompt->width());
    prompt->setPosition((kPanelW - prompt->width()) / 2, kMargin - 12);
    panel->addChild(prompt);

    const double gridW = 3 * kDigitW + 2 * kDigitGap;
    const double gridLeft = kPanelW - kMargin - gridW;
    auto words =
        render::TextMaker::current().make(question(asked_), {.size = kQuestionSize,
                                                             .rgb = kDeepBlue,
                                                             .wrapWidth = gridLeft - 2 * kMargin,
                                                             .centred = true});
    words->setName(std::string(QUESTION_NAME));
    words->setPosition(kMargin, kQuestionTop);
    panel->addChild(words);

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
    auto* button = event.currentTargetAs<runtime::DisplayObject>();
    if (!button || growingIn() || answered_) return;
    const auto expected = std::string(DIGIT_PREFIX) + std::to_string(asked_[rightTaps_]);
    if (button->name() != expected) return answer(false);
    onRightDigit(*button);
}

void ParentalGate::onRightDigit(runtime::DisplayObject& button) {
    button.setAlpha(kRightTapAlpha);
    if (++rightTaps_ == kAsked) answer(true);
}

// A tap beside the gate closes it, with a sound as a button's; whatever is tapped while it
// shrinks counts no more.
void ParentalGate::onDimTap() {
    if (growingIn() || answered_) return;
    if (auto sound = SoundAssets::defaultClickSound()) sound->play();
    answer(false);
}

void ParentalGate::answer(bool right) {
    if (std::exchange(answered_, true)) return;
    if (waitingSlot().lock().get() == this) waitingSlot().reset();
    auto action = std::exchange(action_, nullptr);
    PropertyManager::removeProperty(POPUP_KEY);
    if (!right) return;
    platform::GrownUpConsent::current().gatePassed();
    if (action) action();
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
