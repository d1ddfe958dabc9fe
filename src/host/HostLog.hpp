#pragma once
// The host log: one JSON object a line, flushed as written. Without a file it keeps nothing.

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace fp::host {

class HostLog {
public:
    explicit HostLog(const std::filesystem::path& file);

    void write(const nlohmann::json& line);
    bool isOpen() const { return out_.is_open(); }

private:
    std::ofstream out_;
};

}  // namespace fp::host
