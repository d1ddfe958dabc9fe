#pragma once
// The push service's key, read from the "pushApiKey" text of an assets folder's
// settings.json. Empty when the file, the field or a text is missing: then the push is not
// started. The key is a secret: never log or show it.

#include <filesystem>
#include <string>

namespace fp {

class PushKeySetting {
public:
    static std::string read(const std::filesystem::path& assetsFolder);
};

}  // namespace fp
