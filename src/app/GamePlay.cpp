#include "app/GamePlay.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "app/Config.hpp"
#include "app/Main.hpp"
#include "gamekit/modules/ad/IconAd.hpp"
#include "gamekit/property/core/PropertyManager.hpp"
#include "gamekit/property/utils/GetFreeProperty.hpp"
#include "gamekit/utils/ArtLabel.hpp"
#include "hostkit/api/AppWallAPI.hpp"
#include "platform/api/Translations.hpp"
#include "runtime/MouseEvent.hpp"
#include "runtime/Sprite.hpp"
#include "runtime/SymbolRegistry.hpp"
#include "stage/FaceEntry.hpp"

namespace fp {

namespace {

constexpr std::string_view kBadge = "getfree_mc";
constexpr std::string_view kPanelPrefix = "Panle_mc";
constexpr std::string_view kPageArrows[] = {"pagePrev_btn", "pageNext_btn"};

// Up to four panels stand in one row at full size; up to eight in two rows, smaller; more
// go on pages, turned by the arrows at the sides.
constexpr std::size_t kOneRow = 4;
constexpr std::size_t kPerPage = 8;
constexpr double kRowY = 410, kSpacing = 248;
constexpr double kTwoRowsY[] = {330, 556};
constexpr double kTwoRowsScale = 0.66;
constexpr double kArrowX[] = {62, 962};
constexpr double kArrowRadius = 50;  // a child's finger: over 88 units across

struct Place {
    double x, y, scale;
};

// Where panel `index` of `count` on a page stands.
Place panelPlace(std::size_t index, std::size_t count) {
    if (count <= kOneRow) {
        const double first = 512 - kSpacing * static_cast<double>(count - 1) / 2;
        return {first + kSpacing * static_cast<double>(index), kRowY, 1};
    }
    const std::size_t perRow = (count + 1) / 2;
    const std::size_t row = index / perRow, column = index % perRow;
    const std::size_t inRow = row == 0 ? perRow : count - perRow;
    const double spacing = kSpacing * kTwoRowsScale * 1.1;
    const double first = 512 - spacing * static_cast<double>(inRow - 1) / 2;
    return {first + spacing * static_cast<double>(column), kTwoRowsY[row], kTwoRowsScale};
}

// A round arrow button drawn in the palette's colours, pointing left or right.
std::shared_ptr<runtime::Sprite> pageArrow(bool right) {
    auto arrow = std::make_shared<runtime::Sprite>();
    auto& g = arrow->graphics();
    g.lineStyle(6, 0x2B2D42, 1);
    g.beginFill(0x5BD67B, 1);
    g.drawCircle(0, 0, kArrowRadius);
    g.endFill();
    const double d = right ? 1 : -1;
    g.lineStyle(6, 0x2B2D42, 1);
    g.beginFill(0xFFFFFF, 1);
    g.moveTo(d * 22, 0);
    g.lineTo(-d * 14, -24);
    g.lineTo(-d * 14, 24);
    g.lineTo(d * 22, 0);
    g.endFill();
    arrow->setButtonMode(true);
    return arrow;
}

// On the banner at the top.
constexpr ArtLabel kTitle[] = {{.english = platform::translatable("Pick a face!"),
                                .box = {280, 104, 464, 96},
                                .size = 60,
                                .rgb = 0xFFFFFF,
                                .outline = 0x2B2D42}};
// On the badge's ribbon, right of its play sign (the badge's centre at the origin).
constexpr ArtLabel kBadgeWords[] = {{.english = platform::translatable("FREE"),
                                     .box = {-26, -20, 92, 40},
                                     .size = 30,
                                     .rgb = 0xFFFFFF,
                                     .outline = 0x2B2D42}};

}  // namespace

std::vector<runtime::RequiredMember> GamePlay::requiredMembers(const runtime::Value::Record&) {
    return {};  // the panels come from the faces' entries (FaceEntry), laid out here
}

GamePlay::GamePlay() {
    AppWallAPI::hideLogo();
    addFrameScript(1, [this] {
        stop();
        GameLevel_1();
    });
    gotoAndStop(GAMESTATE);
}

void GamePlay::GameLevel_1() {
    if (std::exchange(wired_, true)) return;
    addArtLabels(*this, kTitle);
    faces_ = FaceEntry::all();
    showPage(0);
    addPromotionControls();
}

std::size_t GamePlay::pageCount() const {
    return faces_.empty() ? 1 : (faces_.size() + kPerPage - 1) / kPerPage;
}

void GamePlay::showPage(std::size_t page) {
    for (const auto& [name, screen] : panels_) {
        if (auto old = getChildByName(name)) {
            PropertyManager::removeProperty(old->sharedAs<runtime::InteractiveObject>());
            old->removeFromParent();
        }
    }
    panels_.clear();
    page_ = page;
    const std::size_t first = page * kPerPage;
    const std::size_t count = std::min(kPerPage, faces_.size() - std::min(first, faces_.size()));
    for (std::size_t i = 0; i < count; ++i) {
        const FaceEntry& face = faces_[first + i];
        auto ui = std::dynamic_pointer_cast<runtime::MovieClip>(
            runtime::SymbolRegistry::instance().instantiate(face.panel));
        if (!ui) continue;
        const std::string name = std::string(kPanelPrefix) + std::to_string(first + i + 1);
        const Place place = panelPlace(i, count);
        ui->setName(name);
        ui->setPosition(place.x, place.y);
        ui->setScaleX(place.scale);
        ui->setScaleY(place.scale);
        addChild(ui);
        panels_.emplace_back(name, face.screen);
        auto badge = ui->getChildByName(kBadge);
        if (face.badge && badge) {
            if (auto* ribbon = badge->asContainer()) addArtLabels(*ribbon, kBadgeWords);
            PropertyManager::addProperty(ui, std::make_shared<GetFreeProperty>(badge));
        } else if (badge) {
            badge->setVisible(false);
        }
        ui->addEventListener(runtime::MouseEvent::CLICK, this, &GamePlay::onPanelClick);
        ui->setButtonMode(true);
    }
    showPageArrows();
}

void GamePlay::showPageArrows() {
    for (std::size_t side = 0; side < 2; ++side) {
        const bool wanted = side == 0 ? page_ > 0 : page_ + 1 < pageCount();
        auto arrow = getChildByName(kPageArrows[side]);
        if (!wanted) {
            if (arrow) arrow->removeFromParent();
            continue;
        }
        if (arrow) continue;
        auto made = pageArrow(side == 1);
        made->setName(std::string(kPageArrows[side]));
        made->setPosition(kArrowX[side], kRowY);
        made->addEventListener(runtime::MouseEvent::CLICK, this, &GamePlay::onPageClick);
        addChild(made);
    }
}

void GamePlay::onPageClick(runtime::MouseEvent& event) {
    auto* clicked = event.currentTargetAs<runtime::DisplayObject>();
    if (!clicked) return;
    if (clicked->name() == kPageArrows[0] && page_ > 0) showPage(page_ - 1);
    if (clicked->name() == kPageArrows[1] && page_ + 1 < pageCount()) showPage(page_ + 1);
}

// The promotion control of level selection (the icon ad) is added here, in the room the
// artwork leaves free on the grass below the panels.
void GamePlay::addPromotionControls() {
    auto icon = std::make_shared<IconAd>();
    icon->setName("iconad_mc");
    icon->setPosition(512, 710);
    addChild(icon);
}

void GamePlay::onPanelClick(runtime::MouseEvent& event) {
    auto* clicked = event.currentTargetAs<runtime::DisplayObject>();
    if (!clicked) return;
    for (const auto& [name, screen] : panels_) {
        if (clicked->name() == name) {
            Main::getInstance().loadScreen(screen);
            return;
        }
    }
}

}  // namespace fp
