#include "platform/SharedLibrary.hpp"

#include <dlfcn.h>

namespace fp::platform {

std::shared_ptr<SharedLibrary> SharedLibrary::open(const std::string& file, Unload unload) {
    if (file.empty()) return nullptr;  // dlopen would hand back the program itself
    const int keep = unload == Unload::Never ? RTLD_NODELETE : 0;
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | keep);
    if (!handle) return nullptr;
    return std::make_shared<SharedLibrary>(Key{}, handle);
}

SharedLibrary::~SharedLibrary() {
    dlclose(handle_);
}

void* SharedLibrary::symbol(const std::string& name) const {
    return dlsym(handle_, name.c_str());
}

}  // namespace fp::platform
