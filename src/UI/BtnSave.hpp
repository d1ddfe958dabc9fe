#pragma once
// The save control: takes a snapshot of the stage (without the controls that stay out of
// snapshots, itself included), hands it to the device gallery and reports in a toast
// whether the picture reached the disk, once the gallery knows; a picture handed over is
// answered by a white flash over the screen at once. Plays the snapshot sound on press. A
// save takes `kSaveMs` from its click: a tap within it (the second tap of a double tap)
// takes no second picture. Wires itself when it first shows its frame 1.

#include <string_view>

#include "platform/api/Translations.hpp"
#include "runtime/MovieClip.hpp"

namespace fp {

class BtnSave : public runtime::MovieClip {
public:
    // In English; the toast shows them in the system's language.
    static constexpr std::string_view SAVED_TEXT =
        platform::translatable("Save Image Successfully");
    static constexpr std::string_view FAILED_TEXT = platform::translatable("Save Image Failed");
    static constexpr double kSaveMs = 1000;

    BtnSave();

    std::string_view className() const override { return "BtnSave"; }

private:
    void setUp();
    void onClick();

    bool wired_ = false;
    double savingUntil_ = 0;  // clock ms
};

}  // namespace fp
