#pragma once
// Writes a whole file into an open folder so that nobody ever finds it half written: the
// platform's atomic writer (a hidden temporary file beside it, synced, then renamed over the
// name). UI thread only. Header-only so the kit can write its app files without linking the
// platform backend; the backend installs the real writer with the stores. Until then there
// is none, and whatever needs it fails.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/ServiceSlot.hpp"

namespace fp::platform {

class WholeFileWriter : public runtime::OptionalServiceSlot<const WholeFileWriter> {
public:
    using Bytes = std::vector<std::uint8_t>;

    virtual ~WholeFileWriter() = default;

    // Replaces the file `name` (one name, no folder part) in the folder open as `folderFd`
    // with `bytes`, readable and writable by the owner only. A link under `name` is
    // replaced, never followed. False, the old file unchanged, when it cannot.
    virtual bool replace(int folderFd, const std::string& name, const Bytes& bytes) const = 0;
};

}  // namespace fp::platform
