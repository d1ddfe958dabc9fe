#pragma once
// The grown-ups' gate in front of every way out of the game: store pages, promoted games,
// the mini-game link and home-screen shortcuts. With the setting "parentalGate" on (also
// when it is missing), `guard` opens a popup named `parentalGate` over a dim layer. It asks a
// grown-up to tap three different numbers, named in words (`gateQuestion`, under the prompt
// `gatePrompt`), in that order on nine big buttons `gateDigit1` ... `gateDigit9` laid out in
// a shuffled order: reading the words is what a young child cannot do yet, and mashing the
// buttons hits the three in order once in 729 tries at most. Each right tap dims its button;
// the third closes the gate and carries the action out. A wrong digit (a dimmed one too) or
// a tap on the dim layer closes it with nothing done. Digits and the dim layer tapped while
// the gate grows in (0.6 s) count for nothing. With the setting off the action runs at once.
// The gate and its dim layer are left out of saved pictures; its words are in `kGateTexts`,
// shown in the system's language.
//
// One gate at a time: a request while a gate waits for its answer is dropped. An open gate
// keeps itself alive through its panel until the panel leaves the stage. UI thread only.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/Trackable.hpp"

namespace fp::runtime {
class DisplayObject;
class Event;
class Sprite;
}  // namespace fp::runtime

namespace fp {

class PopupProperty;

class ParentalGate : public std::enable_shared_from_this<ParentalGate>, public runtime::Trackable {
    struct Token {};

public:
    static constexpr std::string_view SETTING = "parentalGate";
    static constexpr std::string_view POPUP_KEY = "parentalGate";
    static constexpr std::string_view PANEL_NAME = "parentalGate";
    static constexpr std::string_view QUESTION_NAME = "gateQuestion";
    static constexpr std::string_view PROMPT_NAME = "gatePrompt";
    static constexpr std::string_view DIGIT_PREFIX = "gateDigit";
    static constexpr double POPUP_SCALE = 0.8;
    static constexpr int kAsked = 3;  // numbers asked for, all different
    using Asked = std::array<int, kAsked>;

    // Whether the installed settings ask for the gate.
    static bool enabled();
    // Runs `action` once a grown-up has given the right answer, or at once with the gate off.
    static void guard(std::function<void()> action);
    // The gate waiting for its answer, or none.
    static std::shared_ptr<ParentalGate> waiting();

    // The words that ask for `asked` (each 1 to 9), in order; empty when one is not.
    static std::string question(const Asked& asked);

    ParentalGate(Token, std::function<void()> action);

    // The numbers asked for, in the order they are to be tapped.
    const Asked& asked() const { return asked_; }

private:
    void open();
    std::shared_ptr<runtime::Sprite> makeDigit(int digit, double centreX, double centreY);
    void onDigit(runtime::Event& event);
    bool growingIn() const;
    void onDimTap();
    void onRightDigit(runtime::DisplayObject& button);
    void onPanelLeft(runtime::Event& event);
    void answer(bool right);

    std::function<void()> action_;
    Asked asked_{1, 2, 3};
    int rightTaps_ = 0;  // of asked_, in order
    bool answered_ = false;
    double openedAt_ = 0;
    std::weak_ptr<runtime::Sprite> panel_;
    std::weak_ptr<runtime::Sprite> mask_;
    std::array<std::weak_ptr<runtime::Sprite>, 9> digits_;
};

}  // namespace fp
