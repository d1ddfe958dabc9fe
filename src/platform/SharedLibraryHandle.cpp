#include "platform/SharedLibraryHandle.hpp"

#include "platform/SharedLibraryExtensions.hpp"

namespace fp::platform {

bool SharedLibraryHandle::call(std::string_view function, const std::vector<std::string>& args) {
    auto call = library_->function<SharedLibraryExtensions::Function>(std::string(function));
    if (!call) return false;
    std::vector<const char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& arg : args) argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    call(static_cast<int>(args.size()), argv.data());
    return true;
}

}  // namespace fp::platform
