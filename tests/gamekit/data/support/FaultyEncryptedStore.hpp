#pragma once
// The real encrypted store with faults that a test can switch on per operation.

#include <memory>

#include "platform/api/EncryptedStore.hpp"

class FaultyEncryptedStore final : public fp::platform::EncryptedStore {
public:
    explicit FaultyEncryptedStore(std::shared_ptr<EncryptedStore> real) : real_(std::move(real)) {}

    bool failSet = false;
    bool failGet = false;
    bool failRemove = false;
    bool failReset = false;

    void setItem(std::string_view key, const Bytes& bytes) override {
        if (failSet) throw Error("injected");
        real_->setItem(key, bytes);
    }
    std::optional<Bytes> getItem(std::string_view key) override {
        if (failGet) throw Error("injected");
        return real_->getItem(key);
    }
    void removeItem(std::string_view key) override {
        if (failRemove) throw Error("injected");
        real_->removeItem(key);
    }
    void reset() override {
        if (failReset) throw Error("injected");
        real_->reset();
    }
    void failAll(bool on) { failSet = failGet = failRemove = failReset = on; }

private:
    std::shared_ptr<EncryptedStore> real_;
};
