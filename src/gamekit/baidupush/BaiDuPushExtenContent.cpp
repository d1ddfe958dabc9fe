#include "gamekit/baidupush/BaiDuPushExtenContent.hpp"

#include <string>

namespace fp {

namespace {

// Characters, not bytes: a UTF-8 continuation byte does not start one.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xc0) != 0x80) ++count;
    return count;
}

constexpr std::size_t kShortestKey = 11;

}  // namespace

std::shared_ptr<BaiDuPushExtenContent>& BaiDuPushExtenContent::instance() {
    static std::shared_ptr<BaiDuPushExtenContent> kept;
    return kept;
}

std::shared_ptr<BaiDuPushExtenContent> BaiDuPushExtenContent::getInstance() {
    auto& kept = instance();
    if (kept) return kept;
    auto made = std::make_shared<BaiDuPushExtenContent>(Token{});
    if (made->hasHandle()) kept = made;
    return made;
}

BaiDuPushExtenContent::BaiDuPushExtenContent(Token)
    : handle_(platform::NativeExtensions::current().open(EXTENSION_ID)) {}

void BaiDuPushExtenContent::startWork(std::string_view key) {
    if (!handle_ || characterCount(key) < kShortestKey) return;
    handle_->call(START_FUNCTION, {std::string(key)});
}

void BaiDuPushExtenContent::resetForTests() {
    instance().reset();
}

}  // namespace fp
