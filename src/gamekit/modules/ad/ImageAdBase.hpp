#pragma once
// An image slot advertising one game of the promotion catalogue; its origin is its centre.
// Invisible when made; on the frame after it joins the stage it shows itself, sends
// "uad_init" and, once the catalogue is there, shows the picture under `dataKey` of the next
// game, scaled to imageW x imageH screen pixels times the dpi factor. A click opens the
// game's "url" in the system browser and sends "uad_click", once a grown-up has answered
// the gate (ParentalGate). In debug runs it only shows a
// grey placeholder. Once it leaves the stage it stops waiting for the catalogue (a screen
// makes new slots on every visit). Reached through its kinds IconAd and ImageAd200x120. UI
// thread only.

#include <memory>
#include <string>

#include "runtime/BitmapData.hpp"
#include "runtime/Shape.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/Value.hpp"

namespace fp {

class ImageAdBase : public runtime::Sprite {
public:
    static constexpr std::uint32_t PLACEHOLDER_COLOR = 0x999999;
    static constexpr double PLACEHOLDER_ALPHA = 0.8;
    static constexpr std::uint32_t BORDER_COLOR = 0x999999;
    static constexpr double BORDER_MARGIN_PIXELS = 6;

    // Loads the picture at `address` and shows it in place of the current one; an empty
    // address, a failed load or a slot gone meanwhile change nothing.
    void loadImage(const std::string& address);

    int imageW() const { return imageW_; }
    int imageH() const { return imageH_; }
    const std::string& dataKey() const { return dataKey_; }
    bool showBorder() const { return showBorder_; }
    const std::shared_ptr<runtime::DisplayObject>& content() const { return content_; }
    const std::shared_ptr<runtime::Shape>& border() const { return border_; }
    // The game the slot advertises; none before one was dealt.
    const runtime::Value& currentGame() const { return currentGame_; }

protected:
    ImageAdBase(int imageW, int imageH, std::string dataKey, bool showBorder = true);

    // Waits for the catalogue, then shows a game.
    virtual void init();
    // Shows the next game (a second try when the first lacks this slot's picture).
    void initContent();
    void setContent(const std::shared_ptr<runtime::DisplayObject>& object);
    // Opens the current game's link; the kinds add what follows a click.
    virtual void onClick();

private:
    void onAddedToStage();
    void onRemovedFromStage(runtime::Event& event);
    void start();
    void onCatalogueComplete();
    void onPicture(const std::shared_ptr<runtime::BitmapData>& pixels);
    void attachBehaviours(bool bitmap);

    int imageW_;
    int imageH_;
    std::string dataKey_;
    bool showBorder_;
    std::shared_ptr<runtime::DisplayObject> content_;
    std::shared_ptr<runtime::Shape> border_;
    runtime::Value currentGame_;
    bool hasClickSound_ = false;
    bool hasBreathe_ = false;
};

}  // namespace fp
