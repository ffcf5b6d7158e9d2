/*
 * Builds the whole scene on a stored save record and checks how companions are spawned, paid for
 * and cleared away. Two tests write their own record and then build a scene from it, while the
 * shop tests start from the fixture's stored game and change the live SaveManager. The record
 * keeps the hired kinds in fellowsAmount and references to the spawned objects in fellowList, so
 * the tests compare both.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/Fellow.hpp"
#include "game/player/Player.hpp"
#include "support/GameTestWorld.hpp"
#include "support/StoredGameTest.hpp"

namespace {

// A reference in the list turns false once its object is destroyed, so this counts companions that
// still exist, which can be fewer than the list's size.
int LiveFellows(const SaveManager& record) {
    int count = 0;
    for (const auto& fellow : record.fellowList)
        count += fellow ? 1 : 0;
    return count;
}

// A stored record whose counts were corrupted or edited: each kind spawns at most its cap.
TEST(CompanionRecord, EnormousStoredCountsSpawnAtMostEachKindsCap) {
    testsupport::TempDataDir dir;
    // The record has to be on disk before SceneWorld is built on the same directory, because the
    // scene spawns its companions from it.
    testsupport::StoreRecord(dir, [](SaveManager& record) {
        record.phase = 2;
        record.shurikenAmount = INT_MAX;
        record.tinkerbellAmount = 1000000000;
        record.fellowsAmount.assign(5000, SaveManager::kKnight);
    });
    testsupport::SceneWorld game(dir);
    game.Frames(1);
    SaveManager& record = *SaveManager::instance;
    EXPECT_EQ(record.SpawnedCompanions("Shuriken"), SaveManager::kMaxShurikens);
    EXPECT_EQ(record.SpawnedCompanions("Tinkerbell"), SaveManager::kMaxTinkerbells);
    EXPECT_EQ(LiveFellows(record), SaveManager::kMaxFellows);
    // A purchase on top neither grows the count nor spawns past the cap.
    record.BuyShuriken();
    record.BuyTinkerbell();
    // The stored count was INT_MAX, where adding one would overflow a signed int. A value within
    // the cap shows that the count was cut down as well as the spawning.
    EXPECT_LE(record.shurikenAmount, SaveManager::kMaxShurikens);
    EXPECT_EQ(record.SpawnedCompanions("Shuriken"), SaveManager::kMaxShurikens);
    EXPECT_EQ(record.SpawnedCompanions("Tinkerbell"), SaveManager::kMaxTinkerbells);
}

class CompanionShop : public testsupport::StoredGameTest {
protected:
    // Presses and releases the centre of a named child, with a frame after each so the interface
    // sees two separate events. If the child is missing, ASSERT_NE leaves only this helper and the
    // calling test goes on.
    void Touch(const engine::Transform& parent, const char* name) {
        const engine::Transform* widget = parent.Find(name);
        ASSERT_NE(widget, nullptr) << name;
        const engine::Vector2 at = widget->gameObject().GetComponent<engine::RectShape>()->ScreenRect().center();
        engine::Input& input = world().System<engine::Input>();
        input.InjectPointerDown(3, at);
        Frames(1);
        input.InjectPointerUp(3, at);
        Frames(1);
    }
    SaveManager& record() { return *SaveManager::instance; }
    engine::Transform& shop() { return *UIManager::instance->shop; }
};

// The record's hire operations take no gold: the shop's buttons pay first, and refuse a short wallet.
TEST_F(CompanionShop, TheHireButtonsPayFromTheWalletAndRefuseWhatItCannotPay) {
    // The money is split over two balances, 500 in all. The knight and the fairy together use it
    // up, so the archer's button then meets an empty wallet and must change neither the list nor
    // the clones.
    record().gold = 100;
    record().buyGold = 400;
    const int fairies = record().tinkerbellAmount;
    Touch(UIManager::instance->transform(), "ShopButton");
    Frames(60);  // the panel pops in
    ASSERT_TRUE(shop().gameObject().activeInHierarchy());
    Touch(shop(), "KnightButton");
    Touch(shop(), "TinkerbellButton");
    EXPECT_EQ(record().Wallet(), 0);
    EXPECT_EQ(record().fellowsAmount, std::vector<int>({SaveManager::kKnight}));
    EXPECT_EQ(LiveFellows(record()), 1);
    EXPECT_EQ(record().tinkerbellAmount, fairies + 1);
    Touch(shop(), "ArcherButton");
    EXPECT_EQ(record().fellowsAmount.size(), 1u);
    EXPECT_EQ(LiveFellows(record()), 1);
}

TEST_F(CompanionShop, TheOrbitLabelsShowWhenTheShopOpens) {
    // Set before the shop opens, because the labels take their text at that moment. Only orbit 2
    // is owned: its level 3 takes 3 seconds off 10, which gives the 7 in its label, and orbit 0
    // shows a dash.
    record().orbits.assign(5, false);
    record().orbits[2] = true;
    record().orbitLevel.assign(5, 0);
    record().orbitLevel[2] = 3;
    Touch(UIManager::instance->transform(), "ShopButton");
    std::vector<const engine::Text*> labels;
    // Five children share one name and Find returns a single one, so the children are walked in
    // order. That order pairs labels[i] with orbit i.
    for (int i = 0; i < shop().childCount(); ++i) {
        const engine::Transform& child = *shop().GetChild(i);
        if (child.gameObject().name() == "OrbitInfo") labels.push_back(child.gameObject().GetComponent<engine::Text>());
    }
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[0]->text(), "-");
    EXPECT_EQ(labels[2]->text(), "딜레이 7초");
}

// The run reset destroys the clones while enemies chase them and their returns are still pending.
TEST(CompanionRun, TheRunResetDestroysTheGroundCompanionsAndNothingOfThemActsLater) {
    testsupport::TempDataDir dir;
    testsupport::StoreRecord(dir, [](SaveManager& record) {
        record.phase = 2;
        record.fellowsAmount = {SaveManager::kKnight, SaveManager::kArcher};
    });
    testsupport::SceneWorld game(dir);
    game.Frames(10 * 60);
    SaveManager& record = *SaveManager::instance;
    ASSERT_EQ(LiveFellows(record), 2);
    // Starts this companion's 30-second wait to return, which is still running when the reset
    // destroys it.
    record.fellowList[0]->GetComponent<Fellow>()->Die();
    // A copy, because the reset empties fellowList. These references still tell afterwards whether
    // the objects themselves are gone.
    const std::vector<engine::Ref<engine::GameObject>> hired = record.fellowList;
    record.DieInit();
    // 31 seconds of frames, past the 30-second return, so a timer that outlived its companion
    // would go off within the test.
    game.Frames(31 * 60);
    for (const auto& fellow : hired)
        EXPECT_FALSE(fellow);
    EXPECT_TRUE(record.fellowList.empty());
    EXPECT_TRUE(record.fellowsAmount.empty());
}

}  // namespace
