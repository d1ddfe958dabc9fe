#pragma once
// A shared library opened with dlopen and closed when the last holder lets go; its symbols
// are looked up by name. Native extensions are opened this way, and so are the libraries
// of features a start does not need (the network, sound): the game neither loads them
// before its first frame nor fails to start without them. Any thread.

#include <memory>
#include <string>

namespace fp::platform {

class SharedLibrary {
public:
    enum class Unload {
        WithLastHolder,
        Never,  // for libraries whose threads or exit handlers may outlive every holder
    };
    // Opens `file`: a path, or a library name the system's search path resolves (such as
    // "libcurl.so.4"). Its symbols are resolved at once and kept to it. None when it cannot
    // be opened.
    static std::shared_ptr<SharedLibrary> open(const std::string& file,
                                               Unload unload = Unload::WithLastHolder);

    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The address of `name`, or null when the library has no such symbol.
    void* symbol(const std::string& name) const;
    // The function `name` as a pointer of type F, or null.
    template <typename F>
    F function(const std::string& name) const {
        return reinterpret_cast<F>(symbol(name));
    }

    struct Key {};  // only open() makes these
    SharedLibrary(Key, void* handle) : handle_(handle) {}

private:
    void* handle_;
};

}  // namespace fp::platform
