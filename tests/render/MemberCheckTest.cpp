#include "render/MemberCheck.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "render/ArtworkError.hpp"
#include "render/ArtworkLibrary.hpp"

namespace fp::render {
namespace {

using runtime::RequiredMember;
using runtime::SymbolRegistry;

std::shared_ptr<const ArtworkLibrary> basic() {
    static const auto library =
        ArtworkLibrary::load(std::string(FP_FIXTURES_DIR) + "/assets-basic");
    return library;
}

// The fault the check finds when `owner` (a class or symbol name) needs `member`; empty when
// the fixture holds it.
std::string faultFor(const std::string& owner, const RequiredMember& member) {
    SymbolRegistry registry;
    registry.requireMembers(owner, [member](const auto&) { return std::vector{member}; });
    try {
        checkRequiredMembers(*basic(), registry);
    } catch (const ArtworkError& e) {
        return e.what();
    }
    return {};
}

// gcc 12 at -O3 takes the strings of this table for uninitialized (a false warning).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
TEST(MemberCheck, FindsMembersByNameFrameAndPathAndNamesTheFileSymbolAndMemberItLacks) {
    struct Case {
        std::string owner;  // needs registered under this class or symbol name
        RequiredMember member;
        std::string lacking;  // the symbol named in the fault; empty: no fault
    };
    const Case cases[] = {
        {"FixtureScreen", {"round_btn"}, ""},
        {"FixtureScreen", {"round_btn", 1}, ""},
        {"FixtureScreen", {"blink_mc/red"}, ""},  // an art placement inside a member
        {"Staged", {"first_mc", 3}, ""},          // the second span of the name
        {"StagedClip", {"first_mc/blue"}, ""},    // by the symbol's class name
        {"FixtureScreen", {"play_btn"}, "FixtureScreen"},
        {"FixtureScreen", {"round_btn", 2}, "FixtureScreen"},  // not on that frame
        {"FixtureScreen", {"blink_mc/green"}, "FixtureScreen"},
        {"FixtureScreen", {"blink_mc/red/tip"}, "FixtureScreen"},  // a graphic has no members
        {"StagedClip", {"first_mc", 4}, "Staged"},
        {"NoSuchSymbol", {"anything"}, ""},  // assets without that symbol are not the game's
    };
    for (const Case& c : cases) {
        const std::string fault = faultFor(c.owner, c.member);
        const std::string what =
            c.owner + " needs " + c.member.path + " on frame " + std::to_string(c.member.frame);
        if (c.lacking.empty()) {
            EXPECT_EQ(fault, "") << what;
            continue;
        }
        EXPECT_NE(fault.find("basic.json"), std::string::npos) << what << ": " << fault;
        EXPECT_NE(fault.find("\"" + c.lacking + "\""), std::string::npos) << what << ": " << fault;
        EXPECT_NE(fault.find("\"" + c.member.path + "\""), std::string::npos)
            << what << ": " << fault;
    }
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST(MemberCheck, NeedsFollowTheSymbolsParams) {
    SymbolRegistry registry;
    registry.requireMembers("StagedClip", [](const runtime::Value::Record& params) {
        const int points = static_cast<int>(params.at("points").asNumber());
        return std::vector<RequiredMember>{{"p" + std::to_string(points), 1}};
    });
    try {
        checkRequiredMembers(*basic(), registry);
        ADD_FAILURE() << "the fixture has no p12";
    } catch (const ArtworkError& e) {
        EXPECT_NE(std::string(e.what()).find("\"p12\" on frame 1"), std::string::npos) << e.what();
    }
}

TEST(MemberCheck, ParamsTheClassRefusesAreRefusedWithTheFileAndTheSymbolNamed) {
    SymbolRegistry registry;
    registry.requireMembers("StagedClip",
                            [](const runtime::Value::Record&) -> std::vector<RequiredMember> {
                                throw std::invalid_argument("face \"x\": \"dots\" is 16");
                            });
    try {
        checkRequiredMembers(*basic(), registry);
        ADD_FAILURE() << "accepted";
    } catch (const ArtworkError& e) {
        const std::string said = e.what();
        EXPECT_NE(said.find("basic.json"), std::string::npos) << said;
        EXPECT_NE(said.find("symbol \"Staged\": face \"x\": \"dots\" is 16"), std::string::npos)
            << said;
    }
}

}  // namespace
}  // namespace fp::render
