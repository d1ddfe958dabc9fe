#pragma once
// Named local shared objects: each is a record of dynamic values under text keys, kept by the
// platform under its name and read back in later runs. Changes live in memory until `flush`
// writes the whole object to disk. UI thread only.
// Header-only so the kit can reach it without linking the platform backend; the backend
// installs the real store. Until then objects live in memory only, for the run.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/ServiceSlot.hpp"
#include "runtime/Value.hpp"

namespace fp::platform {

class SharedObjectStore : public runtime::ServiceSlot<SharedObjectStore> {
public:
    class Memory;
    // Until the backend installs the real store: objects live in memory, for the run.
    using Fallback = Memory;

    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // One opened shared object.
    class Object {
    public:
        virtual ~Object() = default;
        // The entry under `key`, or none when absent.
        virtual runtime::Value get(std::string_view key) const = 0;
        // Sets the entry. Throws Error for a value the store cannot keep (a callback), and
        // then changes nothing.
        virtual void set(std::string_view key, const runtime::Value& value) = 0;
        virtual void remove(std::string_view key) = 0;
        virtual void clear() = 0;
        // Writes the whole object to disk before returning. Throws Error.
        virtual void flush() = 0;
    };

    virtual ~SharedObjectStore() = default;

    // Opens the object of that name, creating it empty when it does not exist yet. Throws
    // Error when the name is unusable or the stored object cannot be read.
    virtual std::shared_ptr<Object> open(std::string_view name) = 0;
};

class SharedObjectStore::Memory final : public SharedObjectStore {
    class Record final : public Object {
    public:
        runtime::Value get(std::string_view key) const override {
            auto it = entries_.find(key);
            return it == entries_.end() ? runtime::Value{} : it->second;
        }
        void set(std::string_view key, const runtime::Value& value) override {
            entries_[std::string(key)] = value;
        }
        void remove(std::string_view key) override {
            auto it = entries_.find(key);
            if (it != entries_.end()) entries_.erase(it);
        }
        void clear() override { entries_.clear(); }
        void flush() override {}

    private:
        std::map<std::string, runtime::Value, std::less<>> entries_;
    };

public:
    std::shared_ptr<Object> open(std::string_view name) override {
        auto& object = objects_[std::string(name)];
        if (!object) object = std::make_shared<Record>();
        return object;
    }

private:
    std::map<std::string, std::shared_ptr<Object>, std::less<>> objects_;
};

}  // namespace fp::platform
