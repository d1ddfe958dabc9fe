#pragma once
// Starts the Baidu push service through the maker's native extension "com.quorrel.baidupush"
// with the service's API key. The key is a setting ("pushApiKey" in settings.json), never
// built in, and is never logged or shown. UI thread only.

#include <memory>
#include <string_view>

#include "platform/api/NativeExtensions.hpp"

namespace fp {

class BaiDuPushExtenContent {
    // Only the class can make one: its constructor is private, so not even `{}` works
    // outside.
    class Token {
        friend class BaiDuPushExtenContent;
        Token() {}
    };

public:
    static constexpr const char* EXTENSION_ID = "com.quorrel.baidupush";
    static constexpr const char* START_FUNCTION = "AndroidAirStartBaiDuPush";

    // The push starter. Only an instance that got a handle to the extension is kept; without
    // the extension each call makes a new instance without one, and tries again.
    static std::shared_ptr<BaiDuPushExtenContent> getInstance();

    // Made only by getInstance.
    explicit BaiDuPushExtenContent(Token);

    // Calls the extension's start function with `key`; does nothing without a handle or when
    // the key is 10 characters long or shorter.
    void startWork(std::string_view key);

    bool hasHandle() const { return handle_ != nullptr; }

    // Forgets the kept instance. For tests only.
    static void resetForTests();

private:
    static std::shared_ptr<BaiDuPushExtenContent>& instance();

    std::shared_ptr<platform::NativeExtensions::Handle> handle_;
};

}  // namespace fp
