#include "render/MemberCheck.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/ArtworkError.hpp"
#include "runtime/ValueJson.hpp"

namespace fp::render {
namespace {

// The placement named `name` on `frame` of a clip (any frame when 0).
const PlacementSpec* placed(const SymbolSpec& s, std::string_view name, int frame) {
    for (const PlacementSpec& p : s.placements) {
        if (p.name == name && (frame == 0 || (p.from <= frame && frame <= p.to))) return &p;
    }
    return nullptr;
}

// Follows the member's path down through the placed symbols.
bool holds(const SymbolLibrary& library, const SymbolSpec& symbol,
           const runtime::RequiredMember& member) {
    const SymbolSpec* at = &symbol;
    int frame = member.frame;
    size_t from = 0;
    while (from <= member.path.size()) {
        const size_t slash = std::min(member.path.find('/', from), member.path.size());
        const PlacementSpec* p =
            at ? placed(*at, std::string_view(member.path).substr(from, slash - from), frame)
               : nullptr;
        if (!p) return false;
        at = p->symbol.empty() ? nullptr : library.symbol(p->symbol);
        frame = 0;
        from = slash + 1;
    }
    return true;
}

std::string lacking(const SymbolSpec& s, const runtime::RequiredMember& member) {
    std::string fault = "symbol \"" + s.name + "\" has no member \"" + member.path + "\"";
    if (member.frame > 0) fault += " on frame " + std::to_string(member.frame);
    return fault + ", which the code of " + (s.className.empty() ? s.name : s.className) + " needs";
}

}  // namespace

void checkRequiredMembers(const SymbolLibrary& library, const runtime::SymbolRegistry& registry) {
    for (const SymbolSpec& s : library.symbols()) {
        const auto params = runtime::ValueJson::fromJson(s.params).asRecord();
        std::vector<runtime::RequiredMember> needed;
        try {
            needed = registry.requiredMembers(s.name, s.className, params);
        } catch (const std::invalid_argument& e) {  // the class refuses the symbol's params
            throw ArtworkError(s.file, "symbol \"" + s.name + "\": " + e.what());
        }
        for (const auto& member : needed) {
            if (!holds(library, s, member)) throw ArtworkError(s.file, lacking(s, member));
        }
    }
}

}  // namespace fp::render
