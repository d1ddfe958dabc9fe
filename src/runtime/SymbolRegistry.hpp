#pragma once
// Where symbols come from: symbol name -> timeline data (filled by the artwork loader),
// and class or symbol name -> factory (game classes bind to their symbols by class name;
// the art code registers its graphics the same way). Class or symbol name -> the members
// the code reaches in such a symbol, which the artwork loader checks. UI thread only.
//
// instantiate(symbol): a symbol with a timeline is built by the factory of its timeline's
// class name if there is one, else by a factory under the symbol's own name, else as a
// plain MovieClip of that timeline. A symbol without a timeline needs a factory. Unknown
// symbols give none.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/MovieClip.hpp"
#include "runtime/RequiredMember.hpp"
#include "runtime/Timeline.hpp"

namespace fp::runtime {

class SymbolRegistry {
public:
    // `timeline` is the symbol's data, or none for symbols without one.
    using Factory =
        std::function<std::shared_ptr<DisplayObject>(const std::shared_ptr<const Timeline>&)>;

    static SymbolRegistry& instance();

    void defineTimeline(std::string symbol, std::shared_ptr<const Timeline> timeline);
    std::shared_ptr<const Timeline> timeline(std::string_view symbol) const;
    // The names of the symbols whose timeline binds class `className`, in name order.
    std::vector<std::string> symbolsOfClass(std::string_view className) const;
    void registerFactory(std::string name, Factory factory);
    // Binds class T: clips are made with MovieClip::create<T>(timeline), others with
    // std::make_shared<T>().
    template <class T>
    void registerClass(std::string className) {
        registerFactory(
            std::move(className),
            [](const std::shared_ptr<const Timeline>& tl) -> std::shared_ptr<DisplayObject> {
                if constexpr (std::is_base_of_v<MovieClip, T>) {
                    return MovieClip::create<T>(tl);
                } else {
                    return std::make_shared<T>();
                }
            });
    }

    // `name`: a class name, or the name of a symbol the code builds by name.
    void requireMembers(std::string name, MemberNeeds needs);
    // What the code needs of `symbol`: the needs of its class and those of its own name.
    std::vector<RequiredMember> requiredMembers(std::string_view symbol, std::string_view className,
                                                const Value::Record& params) const;

    std::shared_ptr<DisplayObject> instantiate(std::string_view symbol) const;
    // Forgets everything (tests).
    void clear();

private:
    std::map<std::string, std::shared_ptr<const Timeline>, std::less<>> timelines_;
    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::string, MemberNeeds, std::less<>> needs_;
};

}  // namespace fp::runtime
