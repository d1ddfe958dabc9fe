#pragma once
// Texts handed from the page's script to C++: a JavaScript string made into a UTF-8 copy on
// the wasm heap (malloc'd by the script) is taken over and freed here.

#include <cstdlib>
#include <string>

namespace fp::platform::web {

inline std::string takeText(char* text) {
    if (!text) return {};
    std::string out(text);
    std::free(text);
    return out;
}

}  // namespace fp::platform::web
