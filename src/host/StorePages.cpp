#include "host/StorePages.hpp"

namespace fp::host {

namespace {

std::string link(const std::string& host, const char* scheme, const std::string& pathAndQuery) {
    return host.empty() ? std::string() : std::string(scheme) + "://" + host + pathAndQuery;
}

}  // namespace

std::string StorePages::appPage(const runtime::Value& device, const std::string& id) const {
    std::string storeId = id;
    if (storeId.empty() && device["platformID"].isText()) storeId = device["platformID"].asText();
    const std::string packageId = device["packageID"].asText();
    if (device["isiOS"].truthy()) {
        // Without the app's store id, the store's search for the package finds it.
        if (storeId.empty()) return link(iosHost, "http", "/search?term=" + packageId);
        return link(iosHost, "http", "/app/id" + storeId);
    }
    if (device["isAmazon"].truthy()) {
        if (!storeId.empty()) return link(amazonHost, "http", "/dp/" + storeId);
        return link(amazonHost, "http", "/gp/mas/dl/android?p=" + packageId);
    }
    return link(googlePlayHost, "https", "/store/apps/details?id=" + packageId);
}

}  // namespace fp::host
