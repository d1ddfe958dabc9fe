#pragma once
// The one error the artwork code raises: a missing or malformed asset, naming the file.

#include <stdexcept>
#include <string>

namespace fp::render {

class ArtworkError : public std::runtime_error {
public:
    ArtworkError(std::string file, std::string fault)
        : std::runtime_error(file + ": " + fault),
          file_(std::move(file)),
          fault_(std::move(fault)) {}

    const std::string& file() const { return file_; }
    const std::string& fault() const { return fault_; }

private:
    std::string file_;
    std::string fault_;
};

}  // namespace fp::render
