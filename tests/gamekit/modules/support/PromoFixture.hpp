#pragma once
// Common ground for the promotion tests: the kit fixture's stage and virtual clock, a fresh
// bridge on the runtime's clock with a fake host already there, fresh configuration and
// catalogue singletons, the real picture decoder and HTTP client, a browser that records what it
// opens, and a local HTTP server.

#include <cairo.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LocalHttpServer.hpp"
#include "gamekit/modules/ad/GameAdData.hpp"
#include "gamekit/modules/ad/WebFetcher.hpp"
#include "gamekit/support/KitFixture.hpp"
#include "gamekit/utils/CallLater.hpp"
#include "hostkit/ConfigData.hpp"
#include "hostkit/api/API.hpp"
#include "hostkit/api/API_internal.hpp"
#include "hostkit/api/FakeHost.hpp"
#include "hostkit/api/RuntimeBridgeClock.hpp"
#include "platform/CurlHttpClient.hpp"
#include "platform/picture/LimitedPictureDecoder.hpp"
#include "platform/api/AppSettings.hpp"
#include "platform/api/Browser.hpp"
#include "render/Image.hpp"
#include "render/Png.hpp"
#include "runtime/GlobalSlots.hpp"

namespace fp::test {

class OpenedLinks final : public platform::Browser {
public:
    bool open(const std::string& url, const std::string&) override {
        urls.push_back(url);
        return true;
    }
    std::vector<std::string> urls;
};

class PromoFixture : public KitFixture, protected API_internal {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        runtime::GlobalSlots::clear(ApiCore::SLOT_NAME);
        resetBridge(std::make_shared<RuntimeBridgeClock>());
        ConfigData::resetForTests();
        GameAdData::resetForTests();
        WebFetcher::instance().abortAll();
        WebFetcher::instance().setLimits(FetchLimits{});
        previousDecoder =
            platform::PictureDecoder::install(std::make_shared<platform::LimitedPictureDecoder>());
        previousHttp = platform::HttpClient::install(std::make_shared<platform::CurlHttpClient>());
        previousBrowser = platform::Browser::install(links);
        // The grown-ups' gate has tests of its own; here links open as they are clicked.
        previousSettings = platform::AppSettings::install(std::make_shared<platform::AppSettings>(
            std::map<std::string, std::string, std::less<>>{},
            std::map<std::string, double, std::less<>>{},
            std::map<std::string, bool, std::less<>>{{"parentalGate", false}}));
        host.install();
        ASSERT_TRUE(API::isReady());
    }
    void TearDown() override {
        WebFetcher::instance().abortAll();
        WebFetcher::instance().setLimits(FetchLimits{});
        CallLater::instance().clearCallLater();
        stage->removeChildren();
        GameAdData::resetForTests();
        ConfigData::resetForTests();
        platform::Browser::install(previousBrowser);
        platform::AppSettings::install(previousSettings);
        platform::PictureDecoder::install(previousDecoder);
        platform::HttpClient::install(previousHttp);
        runtime::GlobalSlots::clear(ApiCore::SLOT_NAME);
        resetBridge(std::make_shared<RuntimeBridgeClock>());
        KitFixture::TearDown();
    }

    // Calls the configuration's handler as the host would.
    void deliverConfig(const runtime::Value& record) {
        ConfigData::instance();
        for (const auto& c : host.calls) {
            if (c.command == "QUORREL_REMOTE_CONFIG_COMPLETE_CB") {
                c.payload["handler"].call({record});
                return;
            }
        }
        FAIL() << "no remote-configuration handler was registered";
    }

    // Ticks (one frame of virtual time each, a little real time between) until `done` holds
    // or two seconds of real time have passed; returns `done()`.
    bool tickUntil(const std::function<bool()>& done, int realMs = 2000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (!done() && std::chrono::steady_clock::now() < until) {
            runtime::Ticker::instance().step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Ticks until every fetch has been delivered.
    bool settle(int realMs = 2000) {
        return tickUntil([] { return WebFetcher::instance().pending() == 0; }, realMs);
    }

    // The analytics payloads sent under `key`.
    std::vector<runtime::Value> tracked(const std::string& key) const {
        std::vector<runtime::Value> found;
        for (const auto& c : host.calls) {
            if (c.command == "QUORREL_GOOGLE_ANALYTICS" && c.payload["key"].asText() == key) {
                found.push_back(c.payload);
            }
        }
        return found;
    }

    // PNG bytes of a w x h picture of one colour.
    static std::string png(int w, int h, double r = 1, double g = 0.5, double b = 0) {
        render::Image image(w, h);
        cairo_t* cr = cairo_create(image.surface());
        cairo_set_source_rgb(cr, r, g, b);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(image.surface());
        auto bytes = render::encodePng(image);
        return std::string(bytes.begin(), bytes.end());
    }

    FakeHost host;
    LocalHttpServer server;
    std::shared_ptr<OpenedLinks> links = std::make_shared<OpenedLinks>();
    std::shared_ptr<platform::Browser> previousBrowser;
    std::shared_ptr<const platform::AppSettings> previousSettings;
    std::shared_ptr<const platform::PictureDecoder> previousDecoder;
    std::shared_ptr<const platform::HttpClient> previousHttp;
};

}  // namespace fp::test
