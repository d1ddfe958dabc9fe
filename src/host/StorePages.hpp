#pragma once
// The store pages the desktop host opens: this app's page in the store of the device's
// family, built from the store host settings and the package id as the game's rate link
// is, and the publisher's page (a setting of its own).

#include <string>

#include "runtime/Value.hpp"

namespace fp::host {

struct StorePages {
    std::string iosHost;
    std::string amazonHost;
    std::string googlePlayHost;
    std::string publisherPage;  // a whole link; empty: none

    // This app's page. `device` holds `isiOS`, `isAmazon`, `packageID` and `platformID`;
    // `id` (the command's) comes before the device's platform id. Empty when the family's
    // host is not set.
    std::string appPage(const runtime::Value& device, const std::string& id) const;
};

}  // namespace fp::host
