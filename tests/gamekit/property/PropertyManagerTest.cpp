#include "gamekit/property/core/PropertyManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "gamekit/support/KitFixture.hpp"
#include "runtime/Event.hpp"

namespace fp {
namespace {

// A behaviour that counts its calls; `clearsUi` picks the kind that lets go of its ui.
class Probe : public PropertyBase {
public:
    explicit Probe(bool clearsUi = false, bool throwsOnDispose = false)
        : clearsUi_(clearsUi), throws_(throwsOnDispose) {}
    int inits = 0;
    int disposes = 0;
    // A behaviour may dispose itself, outside the registry.
    void selfDispose() { dispose(); }

protected:
    void init() override { ++inits; }
    void dispose() override {
        ++disposes;
        if (clearsUi_) _ui.reset();
        if (throws_) throw std::runtime_error("dispose failed");
    }

private:
    bool clearsUi_, throws_;
};

class PropertyManagerTest : public test::KitFixture {
protected:
    std::shared_ptr<Probe> probe(bool clearsUi = false, bool throws = false) {
        auto p = std::make_shared<Probe>(clearsUi, throws);
        attached.push_back(p);
        return p;
    }
    std::shared_ptr<runtime::Sprite> a = box(), b = box(200, 0);
};

TEST_F(PropertyManagerTest, NoneUiRaisesAndRegistersNothing) {
    const auto before = PropertyManager::size();
    auto p = probe();
    try {
        PropertyManager::addProperty(nullptr, p, "k");
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The target ui should not be null!");
    }
    EXPECT_EQ(PropertyManager::size(), before);
    EXPECT_EQ(p->inits, 0);
    EXPECT_EQ(p->ui(), nullptr);
}

TEST_F(PropertyManagerTest, AttachmentSetsUiThenInitsUnderAGeneratedKey) {
    auto p = probe();
    PropertyManager::addProperty(a, p);
    EXPECT_EQ(p->ui(), a);
    EXPECT_EQ(p->inits, 1);
    ASSERT_EQ(PropertyManager::getProperties(a).size(), 1u);
    EXPECT_EQ(PropertyManager::getProperties(a)[0], p);
    EXPECT_TRUE(PropertyManager::getProperties(b).empty());

    for (int i = 0; i < 200; ++i) {
        auto q = probe();
        PropertyManager::addProperty(b, q);
        EXPECT_EQ(PropertyManager::getProperties(b).size(), static_cast<size_t>(i + 1));
    }
    EXPECT_EQ(PropertyManager::getProperties(b).size(), 200u);
}

TEST_F(PropertyManagerTest, GeneratedKeysAreQuorrelPlusADistinctRandomNumber) {
    const auto before = PropertyManager::keys();
    for (int i = 0; i < 300; ++i) PropertyManager::addProperty(a, probe());
    std::set<std::string> fresh;
    for (const auto& k : PropertyManager::keys()) {
        if (std::find(before.begin(), before.end(), k) != before.end()) continue;
        ASSERT_EQ(k.rfind("quorrel_", 0), 0u) << k;
        const double n = std::stod(k.substr(8));
        EXPECT_GE(n, 0) << k;
        EXPECT_LT(n, 1) << k;
        fresh.insert(k);
    }
    EXPECT_EQ(fresh.size(), 300u) << "every attachment got a key of its own";
}

TEST_F(PropertyManagerTest, SameBehaviourOnSameUiIsAttachedOnce) {
    auto p = probe();
    PropertyManager::addProperty(a, p);
    const auto size = PropertyManager::size();
    PropertyManager::addProperty(a, p);
    EXPECT_EQ(PropertyManager::size(), size);
    EXPECT_EQ(p->inits, 1);
    EXPECT_EQ(p->disposes, 0);
}

TEST_F(PropertyManagerTest, SameBehaviourWithAKeyHoldingAnotherDisposesThatOneWhichStays) {
    auto p = probe(), other = probe();
    PropertyManager::addProperty(a, p, "mine");
    PropertyManager::addProperty(b, other, "theirs");
    PropertyManager::addProperty(a, p, "theirs");
    EXPECT_EQ(other->disposes, 1);
    EXPECT_EQ(PropertyManager::getProperty("theirs"), other);
    EXPECT_EQ(p->inits, 1);
}

TEST_F(PropertyManagerTest, SameBehaviourUnderItsOwnKeyIsDisposedFirst) {
    auto keeps = probe(false), clears = probe(true);
    PropertyManager::addProperty(a, keeps, "keeps");
    PropertyManager::addProperty(a, clears, "clears");
    PropertyManager::addProperty(a, keeps, "keeps");
    PropertyManager::addProperty(a, clears, "clears");
    // The kind that keeps its ui stays registered but inert.
    EXPECT_EQ(keeps->disposes, 1);
    EXPECT_EQ(keeps->inits, 1);
    EXPECT_EQ(PropertyManager::getProperty("keeps"), keeps);
    // The kind that clears it is attached afresh.
    EXPECT_GE(clears->disposes, 1);
    EXPECT_EQ(clears->inits, 2);
    EXPECT_EQ(clears->ui(), a);
}

TEST_F(PropertyManagerTest, MovingToAnotherUiDisposesAndKeepsBothKeys) {
    auto p = probe();
    PropertyManager::addProperty(a, p, "old");
    PropertyManager::addProperty(b, p, "new");
    EXPECT_EQ(p->disposes, 1);
    EXPECT_EQ(p->inits, 2);
    EXPECT_EQ(p->ui(), b);
    EXPECT_EQ(PropertyManager::getProperty("old"), p);
    EXPECT_EQ(PropertyManager::getProperty("new"), p);
    EXPECT_TRUE(PropertyManager::getProperties(a).empty());
    EXPECT_EQ(PropertyManager::getProperties(b).size(), 1u);
}

TEST_F(PropertyManagerTest, AKeyInUseDisposesAndReplacesItsBehaviour) {
    auto first = probe(), second = probe();
    PropertyManager::addProperty(a, first, "popup");
    PropertyManager::addProperty(b, second, "popup");
    EXPECT_EQ(first->disposes, 1);
    EXPECT_EQ(PropertyManager::getProperty("popup"), second);
}

TEST_F(PropertyManagerTest, RemovalOfNothingDoesNothing) {
    auto p = probe();
    PropertyManager::addProperty(a, p, "k");
    const auto size = PropertyManager::size();
    EXPECT_NO_THROW(PropertyManager::removeProperty("no such key"));
    EXPECT_NO_THROW(PropertyManager::removeProperty(""));
    EXPECT_NO_THROW(PropertyManager::removeProperty(nullptr));
    EXPECT_NO_THROW(PropertyManager::removeProperty(std::shared_ptr<runtime::Sprite>()));
    EXPECT_NO_THROW(PropertyManager::removeProperty(b));
    EXPECT_EQ(PropertyManager::size(), size);
    EXPECT_EQ(p->disposes, 0);
}

TEST_F(PropertyManagerTest, RemovalByKeyUiOrBehaviour) {
    auto byKey = probe(), onA1 = probe(), onA2 = probe(), twice = probe();
    PropertyManager::addProperty(b, byKey, "k");
    PropertyManager::addProperty(a, onA1);
    PropertyManager::addProperty(a, onA2);
    PropertyManager::addProperty(b, twice, "one");
    PropertyManager::addProperty(b, twice, "two");  // same ui: stays under "one" only

    PropertyManager::removeProperty("k");
    EXPECT_EQ(PropertyManager::getProperty("k"), nullptr);
    EXPECT_EQ(byKey->disposes, 1);

    PropertyManager::removeProperty(a);
    EXPECT_TRUE(PropertyManager::getProperties(a).empty());
    EXPECT_EQ(onA1->disposes, 1);
    EXPECT_EQ(onA2->disposes, 1);

    auto c = box(400, 0);
    PropertyManager::addProperty(c, twice, "three");  // moved: "one" and "three" lead to it
    PropertyManager::removeProperty(std::static_pointer_cast<PropertyBase>(twice));
    EXPECT_EQ(PropertyManager::getProperty("one"), nullptr);
    EXPECT_EQ(PropertyManager::getProperty("three"), nullptr);
}

TEST_F(PropertyManagerTest, AFailingDisposeDoesNotStopRemoval) {
    auto p = probe(false, true);
    PropertyManager::addProperty(a, p, "k");
    EXPECT_NO_THROW(PropertyManager::removeProperty("k"));
    EXPECT_EQ(PropertyManager::getProperty("k"), nullptr);
    EXPECT_EQ(p->disposes, 1);
}

TEST_F(PropertyManagerTest, SweepComesThirtySecondsAfterTheLatestAttachmentAndRepeats) {
    auto clears = probe(true), keeps = probe(false);
    PropertyManager::addProperty(a, clears, "clears");
    PropertyManager::addProperty(a, keeps, "keeps");
    clears->selfDispose();
    keeps->selfDispose();
    wait(20000);
    PropertyManager::addProperty(b, probe(), "late");  // the sweep now comes 30 s from here
    wait(29500);
    EXPECT_EQ(PropertyManager::getProperty("clears"), clears) << "swept too early";
    wait(1000);
    EXPECT_EQ(PropertyManager::getProperty("clears"), nullptr) << "not swept 30 s after";
    EXPECT_EQ(PropertyManager::getProperty("keeps"), keeps) << "a behaviour holding its ui";

    // Many entries go in one sweep, one behaviour under several keys among them.
    auto multi = probe(true);
    // Moved back and forth: all four keys lead to it.
    PropertyManager::addProperty(b, multi, "m1");
    PropertyManager::addProperty(a, multi, "m2");
    PropertyManager::addProperty(b, multi, "m3");
    PropertyManager::addProperty(a, multi, "m4");
    std::vector<std::shared_ptr<Probe>> cleared;
    for (int i = 0; i < 20; ++i) {
        cleared.push_back(probe(true));
        PropertyManager::addProperty(b, cleared.back());
        cleared.back()->selfDispose();
    }
    multi->selfDispose();
    const auto size = PropertyManager::size();
    PropertyManager::gc();
    EXPECT_EQ(PropertyManager::size(), size - 24);
    for (const char* k : {"m1", "m2", "m3", "m4"})
        EXPECT_EQ(PropertyManager::getProperty(k), nullptr);

    auto later = probe(true);
    PropertyManager::addProperty(b, later, "later");
    wait(30100);
    later->selfDispose();
    EXPECT_EQ(PropertyManager::getProperty("later"), later);
    wait(30000);
    EXPECT_EQ(PropertyManager::getProperty("later"), nullptr) << "the sweep repeats";
}

TEST_F(PropertyManagerTest, WeakAttachmentDisposesWhenTheUiLeavesTheStage) {
    auto clears = probe(true), keeps = probe(false);
    auto holder = std::make_shared<runtime::Sprite>();
    stage->addChild(holder);
    auto inner = std::make_shared<runtime::Sprite>();
    holder->addChild(inner);
    PropertyManager::addProperty(a, clears, "clears", true);
    PropertyManager::addProperty(inner, keeps, "keeps", true);

    stage->removeChild(a);
    stage->removeChild(holder);  // a container of the ui leaves
    EXPECT_EQ(clears->disposes, 1);
    EXPECT_EQ(keeps->disposes, 1);
    EXPECT_EQ(PropertyManager::getProperty("clears"), clears) << "removed before a sweep";

    stage->addChild(holder);
    stage->removeChild(holder);
    EXPECT_EQ(keeps->disposes, 2) << "every time it leaves";

    PropertyManager::gc();
    EXPECT_EQ(PropertyManager::getProperty("clears"), nullptr);
    EXPECT_EQ(PropertyManager::getProperty("keeps"), keeps);
}

TEST_F(PropertyManagerTest, TheRegistryKeepsBehavioursAliveAndTheyKeepTheirUi) {
    std::weak_ptr<Probe> behaviour;
    std::weak_ptr<runtime::Sprite> ui;
    {
        auto p = std::make_shared<Probe>();
        auto offStage = std::make_shared<runtime::Sprite>();
        PropertyManager::addProperty(offStage, p, "own");
        behaviour = p;
        ui = offStage;
    }
    EXPECT_FALSE(behaviour.expired());
    EXPECT_FALSE(ui.expired());
    PropertyManager::removeProperty("own");
    EXPECT_TRUE(behaviour.expired());
    EXPECT_TRUE(ui.expired());
}

TEST_F(PropertyManagerTest, EventsOfABehaviourAreHeardOnItsUiFirst) {
    auto p = probe();
    PropertyManager::addProperty(a, p);
    std::vector<std::string> heard;
    a->addEventListener("announce", [&](runtime::Event& e) {
        heard.push_back("ui");
        EXPECT_EQ(e.target(), a.get());
    });
    p->addEventListener("announce", [&](runtime::Event& e) {
        heard.push_back("behaviour");
        EXPECT_EQ(e.target(), p.get());
    });
    runtime::Event event("announce");
    EXPECT_TRUE(p->dispatchEvent(event));
    EXPECT_EQ(heard, (std::vector<std::string>{"ui", "behaviour"}));

    auto loose = std::make_shared<Probe>();
    heard.clear();
    loose->addEventListener("announce", [&](runtime::Event&) { heard.push_back("loose"); });
    loose->dispatchEvent(runtime::Event("announce"));
    EXPECT_EQ(heard, (std::vector<std::string>{"loose"}));
}

}  // namespace
}  // namespace fp
