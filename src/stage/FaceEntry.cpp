#include "stage/FaceEntry.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/SymbolRegistry.hpp"

namespace fp {
namespace {

using runtime::Value;

[[noreturn]] void refuse(const std::string& face, const std::string& why) {
    throw std::invalid_argument("face \"" + face + "\": " + why);
}

const Value* field(const Value::Record& params, std::string_view key) {
    auto it = params.find(key);
    return it == params.end() ? nullptr : &it->second;
}

std::string text(const Value::Record& params, std::string_view key, const std::string& face,
                 bool required) {
    const Value* v = field(params, key);
    if (!v) {
        if (required) refuse(face, "has no \"" + std::string(key) + "\"");
        return {};
    }
    if (!v->isText() || (required && v->asText().empty()))
        refuse(face, "\"" + std::string(key) + "\" must be a text");
    return v->asText();
}

int whole(const Value::Record& params, std::string_view key, const std::string& face, int low,
          int high, const std::string& meaning) {
    const Value* v = field(params, key);
    if (!v) refuse(face, "has no \"" + std::string(key) + "\" (" + meaning + ")");
    const double n = v->isNumber() ? v->asNumber() : NAN;
    if (!std::isfinite(n) || n != std::floor(n) || n < low || n > high) {
        const bool shown = std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e9;
        const std::string given =
            shown ? std::to_string(static_cast<long long>(n)) : std::string("not a whole number");
        refuse(face, "\"" + std::string(key) + "\" is " + given + ", but " + meaning + " must be " +
                         (low == high ? std::to_string(low)
                                      : std::to_string(low) + " to " + std::to_string(high)));
    }
    return static_cast<int>(n);
}

bool flag(const Value::Record& params, std::string_view key, const std::string& face,
          bool fallback) {
    const Value* v = field(params, key);
    if (!v) return fallback;
    if (!v->isBoolean()) refuse(face, "\"" + std::string(key) + "\" must be true or false");
    return v->asBoolean();
}

std::string rowNames() {
    std::string names;
    for (const StepRow& r : PaintingStageVariant::stepTable())
        names += (names.empty() ? "" : ", ") + std::string(r.name);
    return names;
}

}  // namespace

FaceEntry FaceEntry::parse(const Value::Record& params) {
    FaceEntry entry;
    entry.face = text(params, "face", "?", true);
    const std::string& face = entry.face;
    entry.screen = text(params, "screen", face, true);
    entry.panel = text(params, "panel", face, true);
    entry.badge = flag(params, "badge", face, false);
    if (const Value* order = field(params, "order")) {
        if (!order->isNumber() || !std::isfinite(order->asNumber()))
            refuse(face, "\"order\" must be a number");
        entry.order = order->asNumber();
    }
    PaintingStageVariant& v = entry.variant;
    v.points = whole(params, "dots", face, PaintingStageVariant::kMinPoints,
                     PaintingStageVariant::kMaxPoints, "the dots of an outline (p1, p2, ...)");
    whole(params, "steps", face, PaintingStageVariant::kSteps, PaintingStageVariant::kSteps,
          "the brush steps (frames 3 to 7)");
    const Value* rows = field(params, "rows");
    if (!rows || !rows->isList() ||
        rows->asList().size() != static_cast<std::size_t>(PaintingStageVariant::kSteps))
        refuse(face, "\"rows\" must list one row of the step table for each of its " +
                         std::to_string(PaintingStageVariant::kSteps) + " steps");
    for (int k = 0; k < PaintingStageVariant::kSteps; ++k) {
        const Value& name = rows->asList()[static_cast<std::size_t>(k)];
        const StepRow* row = name.isText() ? PaintingStageVariant::row(name.asText()) : nullptr;
        if (!row)
            refuse(face, "step " + std::to_string(k + 1) + " names no row of the step table (" +
                             rowNames() + ")");
        BrushStep step = row->step;
        step.frame = PaintingStageVariant::kFirstStepFrame + k;
        step.nextFrame = k + 1 == PaintingStageVariant::kSteps ? PaintingStageVariant::kFinishFrame
                                                               : step.frame + 1;
        v.steps[static_cast<std::size_t>(k)] = step;
    }
    v.nextGoesOn = flag(params, "nextGoesOn", face, true);
    v.restartLogLine = text(params, "restartLog", face, false);
    return entry;
}

std::vector<FaceEntry> FaceEntry::all() {
    const auto& registry = runtime::SymbolRegistry::instance();
    std::vector<FaceEntry> faces;
    for (const std::string& symbol : registry.symbolsOfClass("PaintingStage")) {
        try {
            faces.push_back(parse(registry.timeline(symbol)->params));
        } catch (const std::invalid_argument&) {
            // Refused when the artwork was loaded; a stage without an entry is no face.
        }
    }
    std::stable_sort(faces.begin(), faces.end(), [](const FaceEntry& a, const FaceEntry& b) {
        return a.order != b.order ? a.order < b.order : a.face < b.face;
    });
    return faces;
}

std::optional<FaceEntry> FaceEntry::forScreen(std::string_view screen) {
    for (FaceEntry& face : all())
        if (face.screen == screen) return std::move(face);
    return std::nullopt;
}

}  // namespace fp
