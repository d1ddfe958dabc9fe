#pragma once
// Appends query fields to a web address in the standard form encoding (letters, digits and
// "-_.*" kept, spaces as "+", every other byte as %XX), after any query the address has and
// before any fragment.

#include <string>
#include <utility>
#include <vector>

namespace fp {

class FormQuery {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static std::string encode(const std::string& text);
    static std::string append(const std::string& address, const Fields& fields);
};

}  // namespace fp
