#include "hostkit/layout/DebugStartup.hpp"

#include "gamekit/data/IO.hpp"
#include "hostkit/api/UtilsAPI.hpp"

namespace fp {

void DebugStartup::run() {
    UtilsAPI::showInfo(NOTICE, NOTICE_MS);
    IO::deleteData();
}

}  // namespace fp
