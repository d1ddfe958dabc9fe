#include "runtime/BoundedJson.hpp"

namespace fp::runtime {

namespace {
struct TooDeep {};
}  // namespace

std::optional<nlohmann::json> BoundedJson::parse(std::string_view text, int maxDepth) {
    using Json = nlohmann::json;
    // The reader reports each value with the depth it sits at; refusing there keeps the
    // reader (iterative) from building the deep part at all.
    const Json::parser_callback_t guard = [maxDepth](int depth, Json::parse_event_t event,
                                                     Json&) {
        if (depth >= maxDepth && (event == Json::parse_event_t::object_start ||
                                  event == Json::parse_event_t::array_start)) {
            throw TooDeep{};
        }
        return true;
    };
    try {
        Json doc = Json::parse(text, guard, false);
        if (doc.is_discarded()) return std::nullopt;
        return doc;
    } catch (const TooDeep&) {
        return std::nullopt;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

}  // namespace fp::runtime
