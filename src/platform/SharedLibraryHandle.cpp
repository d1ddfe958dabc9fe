#include "platform/SharedLibraryHandle.hpp"

#include <dlfcn.h>

#include "platform/SharedLibraryExtensions.hpp"

namespace fp::platform {

SharedLibraryHandle::~SharedLibraryHandle() {
    dlclose(handle_);
}

bool SharedLibraryHandle::call(std::string_view function, const std::vector<std::string>& args) {
    auto symbol = dlsym(handle_, std::string(function).c_str());
    if (!symbol) return false;
    std::vector<const char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& arg : args) argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    reinterpret_cast<SharedLibraryExtensions::Function>(symbol)(static_cast<int>(args.size()),
                                                                argv.data());
    return true;
}

}  // namespace fp::platform
