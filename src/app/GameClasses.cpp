#include "app/GameClasses.hpp"

#include "UI/BtnRateMe.hpp"
#include "UI/BtnReturn.hpp"
#include "UI/BtnSave.hpp"
#include "app/GamePlay.hpp"
#include "app/HelpScreen.hpp"
#include "app/LevelScreen.hpp"
#include "app/Player_Mask_1.hpp"
#include "app/Player_Mask_2.hpp"
#include "app/Player_Mask_3.hpp"
#include "app/Player_Mask_4.hpp"
#include "app/SplashScreen.hpp"
#include "gamekit/modules/ad/ShortcutAlert.hpp"
#include "runtime/SymbolRegistry.hpp"
#include "stage/HandCursorClip.hpp"
#include "stage/PaintingStage.hpp"
#include "stage/ProgressBarClip.hpp"
#include "stage/RevealClip.hpp"
#include "stage/TwinkleClip.hpp"

namespace fp {

void GameClasses::registerAll() {
    auto& registry = runtime::SymbolRegistry::instance();
    registry.registerClass<SplashScreen>("SplashScreen");
    registry.registerClass<HelpScreen>("HelpScreen");
    registry.registerClass<GamePlay>("GamePlay");
    registry.registerClass<BtnReturn>("BtnReturn");
    registry.registerClass<BtnSave>("BtnSave");
    registry.registerClass<BtnRateMe>("BtnRateMe");
    registry.registerClass<Player_Mask_1>("Player_Mask_1");
    registry.registerClass<Player_Mask_2>("Player_Mask_2");
    registry.registerClass<Player_Mask_3>("Player_Mask_3");
    registry.registerClass<Player_Mask_4>("Player_Mask_4");
    registry.registerClass<LevelScreen>("LevelScreen");
    registry.registerClass<PaintingStage>("PaintingStage");
    registry.registerClass<RevealClip>("RevealClip");
    registry.registerClass<ProgressBarClip>("ProgressBarClip");
    registry.registerClass<TwinkleClip>("TwinkleClip");
    registry.registerClass<HandCursorClip>("HandCursorClip");

    // What the code reaches by name in the symbols it binds or builds, checked at load.
    registry.requireMembers("SplashScreen", &SplashScreen::requiredMembers);
    registry.requireMembers("HelpScreen", &HelpScreen::requiredMembers);
    registry.requireMembers("GamePlay", &GamePlay::requiredMembers);
    registry.requireMembers("PaintingStage", &PaintingStage::requiredMembers);
    registry.requireMembers(std::string(PaintingStage::PENCIL), &PaintingStage::pencilMembers);
    registry.requireMembers(std::string(ShortcutAlert::DRAWING), &ShortcutAlert::requiredMembers);
}

}  // namespace fp
