#include "gamekit/modules/ad/FormQuery.hpp"

#include <cctype>

namespace fp {

std::string FormQuery::encode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string FormQuery::append(const std::string& address, const Fields& fields) {
    const auto hash = address.find('#');
    std::string base = address.substr(0, hash);
    const std::string fragment = hash == std::string::npos ? "" : address.substr(hash);
    std::string query;
    for (const auto& [name, value] : fields) {
        if (!query.empty()) query.push_back('&');
        query += encode(name) + "=" + encode(value);
    }
    if (!query.empty()) {
        const bool hasQuery = base.find('?') != std::string::npos;
        if (!hasQuery) {
            base.push_back('?');
        } else if (base.back() != '?' && base.back() != '&') {
            base.push_back('&');
        }
        base += query;
    }
    return base + fragment;
}

}  // namespace fp
