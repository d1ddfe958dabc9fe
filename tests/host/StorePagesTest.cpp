#include "host/StorePages.hpp"

#include <gtest/gtest.h>

#include "host/HostFramework.hpp"
#include "runtime/GlobalSlots.hpp"

using fp::host::HostFramework;
using fp::host::HostOptions;
using fp::host::StorePages;
using fp::runtime::GlobalSlots;
using fp::runtime::Value;

namespace {

const StorePages kPages{"apps.apple.com", "www.amazon.com", "play.google.com",
                        "https://play.google.com/store/apps/developer?id=Maker"};

}  // namespace

TEST(StorePages, TheAppsPageFollowsTheDevicesStoreFamilyAsTheRateLinkDoes) {
    struct Case {
        const char* name;
        Value device;
        const char* id;
        const char* page;
    } cases[] = {
        {"android", Value{}.set("packageID", "air.com.kids"), "",
         "https://play.google.com/store/apps/details?id=air.com.kids"},
        {"iOS with the command's id", Value{}.set("isiOS", true).set("packageID", "com.kids"),
         "1592643071", "http://apps.apple.com/app/id1592643071"},
        {"iOS with the device's id",
         Value{}.set("isiOS", true).set("platformID", "77").set("packageID", "com.kids"), "",
         "http://apps.apple.com/app/id77"},
        {"iOS without an id", Value{}.set("isiOS", true).set("packageID", "com.kids"), "",
         "http://apps.apple.com/search?term=com.kids"},
        {"Amazon with an id", Value{}.set("isAmazon", true).set("platformID", "B0C7"), "",
         "http://www.amazon.com/dp/B0C7"},
        {"Amazon without", Value{}.set("isAmazon", true).set("packageID", "air.com.kids"), "",
         "http://www.amazon.com/gp/mas/dl/android?p=air.com.kids"},
    };
    for (const auto& c : cases) EXPECT_EQ(kPages.appPage(c.device, c.id), c.page) << c.name;
    EXPECT_EQ(StorePages{}.appPage(Value{}, ""), "") << "no host set: no page";
}

TEST(StorePages, TheHostOpensTheAppsPageAndThePublishersPageOrLogsWhyNot) {
    GlobalSlots::clear(HostFramework::SLOT_NAME);
    std::vector<std::string> opened, lines;
    HostOptions o;
    o.storePages = kPages;
    o.deviceProfile = Value{}.set("packageID", "air.com.kids");
    o.openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    o.log = [&](const std::string& line) { lines.push_back(line); };
    {
        HostFramework host(o);
        host.tick(0);
        for (const char* command :
             {"QUORREL_SHOW_APP_DETAIL", "QUORREL_MORE_GAME", "QUORREL_OPEN_APP_STORE"}) {
            host.handle(command, Value{}.set("id", ""));
        }
        EXPECT_EQ(opened, (std::vector<std::string>{
                              "https://play.google.com/store/apps/details?id=air.com.kids",
                              kPages.publisherPage, kPages.publisherPage}));
        EXPECT_TRUE(lines.empty());
    }
    GlobalSlots::clear(HostFramework::SLOT_NAME);
    o.storePages.publisherPage.clear();
    o.openUrl = [](const std::string&) { return false; };
    HostFramework host(o);
    host.tick(0);
    host.handle("QUORREL_MORE_GAME", Value{});
    host.handle("QUORREL_SHOW_APP_DETAIL", Value{}.set("id", ""));
    EXPECT_EQ(lines.size(), 2u) << "no page, or a browser that refuses: one line each";
    GlobalSlots::clear(HostFramework::SLOT_NAME);
}
