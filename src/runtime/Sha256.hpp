#pragma once
// SHA-256 of a byte string, as lower-case hex: how the automation protocol names byte values
// without sending them. Plain C++, so it builds wherever the runtime does.

#include <cstdint>
#include <string>
#include <vector>

namespace fp::runtime {

std::string sha256Hex(const std::vector<std::uint8_t>& bytes);

}  // namespace fp::runtime
