// What the painting stage's scripts reach by name, frame by frame, so that the artwork
// loader refuses a stage an artist left without a dot, a paint pot or a brush tip. The
// names are those PaintingStage*.cpp look up.
#include <string>
#include <vector>

#include "stage/PaintingStage.hpp"
#include "stage/PaintingStageVariant.hpp"

namespace fp {

namespace {

constexpr int kTracingFrame = 1;
constexpr int kOutlineClosedFrame = 2;
constexpr int kFinishFrame = 10;

}  // namespace

std::vector<runtime::RequiredMember> PaintingStage::requiredMembers(
    const runtime::Value::Record& params) {
    const PaintingStageVariant& v = variantFor(params);
    std::vector<runtime::RequiredMember> members;
    for (int i = 1; i <= v.points; ++i) members.push_back({"p" + std::to_string(i), kTracingFrame});
    members.push_back({"Next_btn", kOutlineClosedFrame});
    members.push_back({"btn_home", kOutlineClosedFrame});
    for (const BrushStep& step : v.steps) {
        const std::string k = std::to_string(step.frame - 2);
        for (const char* area : {"hit1", "hit2", "hit3"}) {
            members.push_back({area, step.frame});
            if (!step.threeAreas) break;
        }
        members.push_back({"bar", step.frame});
        members.push_back({"pan_brust" + k, step.frame});
        members.push_back({"mcBrush_Move" + k + "/brsh_un" + k, step.frame});
    }
    members.push_back({"restartWing", kFinishFrame});
    return members;
}

std::vector<runtime::RequiredMember> PaintingStage::pencilMembers(const runtime::Value::Record&) {
    return {{"hitArea_mc"}};
}

}  // namespace fp
