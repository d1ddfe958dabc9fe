#include "app/GameClasses.hpp"

#include "UI/BtnRateMe.hpp"
#include "UI/BtnReturn.hpp"
#include "UI/BtnSave.hpp"
#include "app/GamePlay.hpp"
#include "app/HelpScreen.hpp"
#include "app/SplashScreen.hpp"
#include "runtime/SymbolRegistry.hpp"

namespace fp {

void GameClasses::registerAll() {
    auto& registry = runtime::SymbolRegistry::instance();
    registry.registerClass<SplashScreen>("SplashScreen");
    registry.registerClass<HelpScreen>("HelpScreen");
    registry.registerClass<GamePlay>("GamePlay");
    registry.registerClass<BtnReturn>("BtnReturn");
    registry.registerClass<BtnSave>("BtnSave");
    registry.registerClass<BtnRateMe>("BtnRateMe");
}

}  // namespace fp
