#pragma once
// SDL opens the session bus when its video starts (for the screen saver and input methods)
// and waits on it without a bound: a bus that takes the connection but never answers would
// hold a windowed start for ever, before the first frame. So the bus named by
// DBUS_SESSION_BUS_ADDRESS is tried first, within a bound; one that does not answer in time
// is left out of this run (the address becomes "disabled:", which every D-Bus client
// refuses at once), so SDL, and the desktop notifications, go on without it. UI thread,
// before the video starts.

#include <chrono>
#include <string>

namespace fp::platform {

class SessionBusProbe {
public:
    SessionBusProbe() = delete;

    static constexpr std::chrono::milliseconds kBound{2000};
    static constexpr const char* kDisabled = "disabled:";

    // Whether the bus at `address` completes a connection (authentication and the bus's
    // Hello) within `bound`.
    static bool answersWithin(const std::string& address, std::chrono::milliseconds bound);

    // Tries the session bus, if one is named; when it does not answer within kBound, leaves
    // it out of this run and returns one line saying so (empty otherwise).
    static std::string leaveOutAWedgedBus();
};

}  // namespace fp::platform
