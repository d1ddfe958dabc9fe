// The faces' entries against the steps as they must play: the shipped faces, each row of the
// step table as it stands in a face, and the entries the game refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/ValueJson.hpp"
#include "stage/FaceEntry.hpp"
#include "stage/PaintingStageVariant.hpp"

namespace fp {
namespace {

using enum BarAtTarget;
using Names = std::vector<std::string_view>;
using runtime::Value;

struct Expected {
    std::string_view face;
    int points;
    bool nextGoesOn;
    std::string_view log;
    BarAtTarget atTarget[5];
    bool guard[5];
    bool rewindAtEnd[5];
};

const Expected kVariants[] = {
    {"tiger",
     15,
     false,
     "level1 showAd",
     {GoTo300, Untouched, GoTo300, Stop, Stop},
     {true, true, true, true, false},
     {true, true, true, true, false}},
    {"butterfly",
     14,
     true,
     "level1 showAd",
     {Untouched, Stop, GoTo300, Stop, Stop},
     {true, true, true, true, false},
     {true, true, true, false, false}},
    {"cat",
     13,
     true,
     "",
     {GoTo300, Untouched, GoTo300, Stop, Stop},
     {true, true, true, false, false},
     {true, true, true, true, false}},
    {"hero",
     12,
     true,
     "",
     {Untouched, Untouched, GoTo300, Stop, Stop},
     {true, true, true, false, false},
     {true, true, true, false, false}},
};

// The face entry of every painting stage in the shipped timelines, by face.
std::map<std::string, FaceEntry> shippedFaces() {
    std::map<std::string, FaceEntry> faces;
    for (const auto& file :
         std::filesystem::directory_iterator(std::string(FP_ASSETS_DIR) + "/timelines")) {
        std::ifstream in(file.path());
        const auto doc = nlohmann::json::parse(in);
        for (const auto& symbol : doc["symbols"]) {
            if (symbol.value("class", "") != "PaintingStage") continue;
            const auto params = runtime::ValueJson::fromJson(symbol["params"]).asRecord();
            FaceEntry face = FaceEntry::parse(params);
            faces.emplace(face.face, face);
        }
    }
    return faces;
}

TEST(PaintingStageVariant, TheShippedFacesPlayTheirOwnStepTables) {
    const auto faces = shippedFaces();
    ASSERT_FALSE(faces.empty());
    for (const auto& [name, face] : faces) {
        SCOPED_TRACE(name);
        const Expected* e = nullptr;
        for (const Expected& candidate : kVariants)
            if (candidate.face == name) e = &candidate;
        ASSERT_NE(e, nullptr) << "a shipped face this test does not know";
        const PaintingStageVariant& v = face.variant;
        EXPECT_EQ(v.points, e->points);
        EXPECT_EQ(v.nextGoesOn, e->nextGoesOn);
        EXPECT_EQ(v.restartLogLine, e->log);
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE("step " + std::to_string(k + 1));
            const BrushStep& s = v.steps[k];
            EXPECT_EQ(s.frame, k + 3);
            EXPECT_EQ(s.nextFrame, k == 4 ? 10 : k + 4) << "frames 8 and 9 are never shown";
            EXPECT_EQ(s.atTarget, e->atTarget[k]);
            EXPECT_EQ(s.revealGuard, e->guard[k]);
            EXPECT_EQ(s.rewindBarAtEnd, e->rewindAtEnd[k]);
            EXPECT_EQ(s.rewindBarAtSetUp, k >= 3) << "steps 4 and 5 rewind bar when they start";
            const bool threeAreas = e->points == 14 && k == 1;
            EXPECT_EQ(s.threeAreas, threeAreas);
            EXPECT_EQ(s.barTarget, threeAreas ? 145 : 150);
            const Names overlays = k >= 3       ? Names{}
                                   : threeAreas ? Names{"mcsp1", "mcsp2", "mcsp3"}
                                                : Names{"mcsp1"};
            EXPECT_EQ(s.hideAtSetUp, overlays);
        }
    }
}

Value::Record pandaEntry() {
    Value::List rows;
    for (const char* row :
         {"sparkle", "sparkle", "sparkle-bar-to-end", "rewound-bar-unguarded", "rewound-bar-last"})
        rows.emplace_back(row);
    return {{"face", Value{"panda"}},
            {"screen", Value{"Player_Mask_Panda"}},
            {"panel", Value{"LevelPanelPanda"}},
            {"dots", Value{11.0}},
            {"steps", Value{5.0}},
            {"rows", Value{rows}}};
}

TEST(FaceEntry, AFaceOfItsOwnDotsPlaysThemAndTheRowsItNames) {
    const FaceEntry face = FaceEntry::parse(pandaEntry());
    EXPECT_EQ(face.variant.points, 11) << "never the stage of another face's dot count";
    EXPECT_TRUE(face.variant.nextGoesOn);
    EXPECT_EQ(face.variant.restartLogLine, "");
    EXPECT_FALSE(face.badge);
    EXPECT_EQ(face.variant.steps[2].atTarget, GoTo300);
    EXPECT_FALSE(face.variant.steps[3].revealGuard);
}

TEST(FaceEntry, AnEntryWhoseDotsStepsOrRowsDoNotFitIsRefusedSayingWhat) {
    struct Case {
        const char* what;
        const char* key;
        Value value;  // none: the key left out
        const char* said;
    } cases[] = {
        {"too few dots", "dots", Value{2.0}, "\"dots\" is 2, but the dots of an outline"},
        {"more dots than the stage has", "dots", Value{16.0}, "must be 3 to 15"},
        {"dots not whole", "dots", Value{11.5}, "not a whole number"},
        {"dots as text", "dots", Value{"11"}, "not a whole number"},
        {"no dots", "dots", Value{}, "has no \"dots\""},
        {"four steps", "steps", Value{4.0}, "the brush steps (frames 3 to 7) must be 5"},
        {"a row too few", "rows", Value{Value::List(4, Value{"sparkle"})}, "one row of the step"},
        {"an unknown row", "rows", Value{Value::List(5, Value{"sparkly"})},
         "step 1 names no row of the step table (sparkle-bar-to-end, sparkle,"},
        {"no level screen", "screen", Value{}, "has no \"screen\""},
        {"a badge that is no flag", "badge", Value{"yes"}, "\"badge\" must be true or false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto entry = pandaEntry();
        if (c.value.isNone())
            entry.erase(c.key);
        else
            entry[c.key] = c.value;
        try {
            FaceEntry::parse(entry);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            const std::string said = e.what();
            EXPECT_EQ(said.rfind("face \"panda\": ", 0), 0u) << said;
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        }
    }
}

TEST(PaintingStageVariant, StepsAreFoundByTheirFrameOnly) {
    const PaintingStageVariant v = FaceEntry::parse(pandaEntry()).variant;
    for (int frame : {1, 2, 8, 9, 10}) EXPECT_EQ(v.stepOnFrame(frame), nullptr) << frame;
    for (int frame = 3; frame <= 7; ++frame) EXPECT_EQ(v.stepOnFrame(frame)->frame, frame);
}

}  // namespace
}  // namespace fp
