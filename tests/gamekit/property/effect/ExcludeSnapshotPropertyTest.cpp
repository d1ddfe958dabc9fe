#include "gamekit/property/effect/ExcludeSnapshotProperty.hpp"

#include <gtest/gtest.h>

#include "gamekit/GlobalEventDispacher.hpp"
#include "gamekit/support/KitFixture.hpp"
#include "runtime/Event.hpp"

namespace fp {
namespace {

class ExcludeSnapshotPropertyTest : public test::KitFixture {
protected:
    // What the stage snapshot does around its drawing; `during` sees the hidden state.
    void snapshot(const std::function<void()>& during = [] {}) {
        GlobalEventDispacher::instance().dispatchEvent(runtime::Event("startStageSnapshot"));
        during();
        GlobalEventDispacher::instance().dispatchEvent(runtime::Event("endStageSnapshot"));
    }
};

TEST_F(ExcludeSnapshotPropertyTest, HiddenDuringASnapshotAndRestoredAfter) {
    auto shown = box(), hidden = box();
    hidden->setVisible(false);
    attach(shown, std::make_shared<ExcludeSnapshotProperty>());
    attach(hidden, std::make_shared<ExcludeSnapshotProperty>());
    snapshot([&] {
        EXPECT_FALSE(shown->visible());
        EXPECT_FALSE(hidden->visible());
    });
    EXPECT_TRUE(shown->visible());
    EXPECT_FALSE(hidden->visible()) << "an object hidden before stays hidden";
}

TEST_F(ExcludeSnapshotPropertyTest, ASecondOneOnTheSameObjectNeitherHidesNorRestores) {
    auto button = box();
    auto first = attach(button, std::make_shared<ExcludeSnapshotProperty>());
    auto second = attach(button, std::make_shared<ExcludeSnapshotProperty>());
    EXPECT_TRUE(ExcludeSnapshotProperty::isMarked(button));
    PropertyManager::removeProperty(std::static_pointer_cast<PropertyBase>(first));
    EXPECT_EQ(first->ui(), nullptr) << "clears its ui";
    snapshot([&] { EXPECT_TRUE(button->visible()) << "the second one is inert"; });
    EXPECT_TRUE(button->visible());
}

TEST_F(ExcludeSnapshotPropertyTest, ADisposedOneLetsGoAndANewOneMarksAgain) {
    auto button = box();
    attach(button, std::make_shared<ExcludeSnapshotProperty>());
    PropertyManager::removeProperty(button);
    EXPECT_FALSE(ExcludeSnapshotProperty::isMarked(button));
    snapshot([&] { EXPECT_TRUE(button->visible()); });
    attach(button, std::make_shared<ExcludeSnapshotProperty>());
    snapshot([&] { EXPECT_FALSE(button->visible()); });
    EXPECT_TRUE(button->visible());
}

}  // namespace
}  // namespace fp
