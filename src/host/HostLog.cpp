#include "host/HostLog.hpp"

namespace fp::host {

HostLog::HostLog(const std::filesystem::path& file) {
    if (!file.empty()) out_.open(file, std::ios::trunc);
}

void HostLog::write(const nlohmann::json& line) {
    if (!out_.is_open()) return;
    // Texts from the game may hold invalid UTF-8; they are replaced rather than refused.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

}  // namespace fp::host
