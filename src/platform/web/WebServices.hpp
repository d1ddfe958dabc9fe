#pragma once
// The browser's services for a run, installed behind the platform interfaces for as long as
// this object lives: device facts, the assets' settings, sounds, links out, saving pictures,
// the log, web requests and decoding downloaded pictures.

#include <filesystem>
#include <optional>
#include <string>

namespace fp::platform::web {

class WebServices {
public:
    WebServices(const std::filesystem::path& assets, std::optional<std::string> descriptor);
    ~WebServices();
    WebServices(const WebServices&) = delete;
    WebServices& operator=(const WebServices&) = delete;
};

}  // namespace fp::platform::web
