#pragma once
// A life token: lets callbacks registered with a raw `this` (even inside a constructor)
// tell later whether their owner still exists. Copies get a token of their own.

#include <memory>

namespace fp::runtime {

class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    // Expires when this object is destroyed.
    std::weak_ptr<const void> lifeToken() const { return life_; }

private:
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

}  // namespace fp::runtime
