#pragma once
// The kit's whole-file writer on the platform's AtomicFile.

#include "platform/api/WholeFileWriter.hpp"

namespace fp::platform {

class AtomicWholeFileWriter final : public WholeFileWriter {
public:
    bool replace(int folderFd, const std::string& name, const Bytes& bytes) const override;
};

}  // namespace fp::platform
