#pragma once
// The one process-wide slot of a service behind an interface: what the platform (or a
// test) installed, or a harmless stand-in until then. An interface derives from it:
//
//   class Browser : public runtime::ServiceSlot<Browser> {
//   public:
//       using Fallback = NoBrowser;  // serves until something is installed
//       ...
//   };
//
// `Held` is the type handed out (`const Browser` for a read-only service). The stand-in is
// one object for the whole run, made on first use. Install and read on the UI thread; hand
// workers the shared() handle.

#include <memory>
#include <utility>

namespace fp::runtime {

template <class Interface, class Held = Interface>
class ServiceSlot {
public:
    using Pointer = std::shared_ptr<Held>;

    // The installed service, or the stand-in.
    static Held& current() { return *slot(); }
    static Pointer shared() { return slot(); }
    // Installs `service` (none restores the stand-in) and returns the previous one.
    static Pointer install(Pointer service) {
        if (!service) service = fallback();
        return std::exchange(slot(), std::move(service));
    }

private:
    static Pointer fallback() {
        static const Pointer standIn = std::make_shared<typename Interface::Fallback>();
        return standIn;
    }
    static Pointer& slot() {
        static Pointer installed = fallback();
        return installed;
    }
};

// The same for a service a device may lack: none until something is installed.
template <class Held>
class OptionalServiceSlot {
public:
    using Pointer = std::shared_ptr<Held>;

    // The installed service, or none.
    static Pointer shared() { return slot(); }
    // Installs `service` (none removes it) and returns the previous one.
    static Pointer install(Pointer service) { return std::exchange(slot(), std::move(service)); }

private:
    static Pointer& slot() {
        static Pointer installed;
        return installed;
    }
};

}  // namespace fp::runtime
