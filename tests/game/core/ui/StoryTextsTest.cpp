/*
 * Builds the game scene from a stored record and checks the texts a player meets in it: dialogue,
 * shop title, quest, description note, info panel and the villager's poses. SetUp writes the
 * record into a temporary directory, and Start builds a scene world on that directory in one
 * language and points record and hud at the new singletons. Start has to run before world, Hud,
 * Touch or Seconds, which all go through the world it creates. The tests then press widgets
 * through injected pointer input or switch panels directly, let frames pass and read the labels
 * back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/story/NPCAni.hpp"
#include "game/core/story/ShowDescText.hpp"
#include "game/core/ui/InfoText.hpp"
#include "game/core/ui/UIManager.hpp"
#include "support/GameTestWorld.hpp"

namespace {

using testsupport::kFrameSeconds;

// The record the tutorial's end stores, started again in the language of the test's choosing.
class StoryTexts : public ::testing::Test {
protected:
    // Stores the record but builds no world, so game, record and hud stay null until the test
    // calls Start.
    void SetUp() override {
        testsupport::StoreRecord(dir, [](SaveManager& stored) { stored.EndTutorial(); });
    }
    // May be called again within one test. The old world is quit and destroyed before the new one
    // is built; a plain assignment would construct the second while the first still existed.
    void Start(const char* language) {
        if (game) game->world().Quit();
        game.reset();
        game = std::make_unique<testsupport::SceneWorld>(dir, testsupport::FixedCalendar(2025, 5, 5), language);
        // One frame passes before the singletons are read. They have to be read again after each
        // start, since the earlier pointers belong to the destroyed world.
        game->Frames(1);
        record = SaveManager::instance;
        hud = UIManager::instance;
    }
    engine::World& world() { return game->world(); }
    // Rounds to the nearest whole frame. At sixty frames a second 0.6 s becomes 36; a bare cast
    // could drop one when the division lands just under it.
    void Seconds(float seconds) { game->Frames(static_cast<int>(seconds / kFrameSeconds + 0.5f)); }
    // Presses and releases at the widget's centre with a frame after each, so the two arrive in
    // different frames. Both use pointer 6, which makes them one touch. The widget must carry a
    // RectShape.
    void Touch(const engine::Transform& widget) {
        const engine::Vector2 at = widget.gameObject().GetComponent<engine::RectShape>()->ScreenRect().center();
        engine::Input& input = world().System<engine::Input>();
        input.InjectPointerDown(6, at);
        game->Frames(1);
        input.InjectPointerUp(6, at);
        game->Frames(1);
    }
    // The result of Find is dereferenced at once, so the name must belong to an object under the
    // HUD.
    engine::Transform& Hud(const char* name) { return *hud->transform().Find(name); }
    std::string TextOf(const engine::Transform& widget) {
        return widget.gameObject().GetComponent<engine::Text>()->text();
    }

    // Declared before game, so it is destroyed after it and the directory outlives the world built
    // on it.
    testsupport::TempDataDir dir;
    std::unique_ptr<testsupport::SceneWorld> game;
    // Both pointers are borrowed from the running world and change with each Start.
    SaveManager* record = nullptr;
    UIManager* hud = nullptr;
};

// Starts the scene once per language and reads the same dialogue and shop labels each time, so a
// text that ignores the language fails in at least two of the three runs.
TEST_F(StoryTexts, LabelsReadThePlayersLanguageAndJapaneseTakesItsFont) {
    const struct {
        const char* language;
        const char* dialogue;
        const char* shopTitle;
        bool japaneseFont;
    } cases[] = {
        {"ko", "대마도사님, 마을이 위험합니다!", "상점", false},
        {"en", "Great Mage, the village is in danger!", "Shop", false},
        {"ja", "大魔導士様、村が危ないです！", "ショップ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Start(c.language);
        engine::Transform& dialogue = *hud->dialogue[0]->transform().Find("DialogueText");
        hud->dialogue[0]->SetActive(true);
        game->Frames(2);
        EXPECT_EQ(TextOf(dialogue), c.dialogue);
        const engine::Text& label = *dialogue.gameObject().GetComponent<engine::Text>();
        // Compares the font itself, so Korean and English must use some font other than the
        // Japanese one.
        EXPECT_EQ(label.font == record->japanFont, c.japaneseFont);
        // Shown again, it writes the same.
        hud->dialogue[0]->SetActive(false);
        hud->dialogue[0]->SetActive(true);
        // No frame runs between the switch and this read, so the text has to be right as soon as
        // the panel is on.
        EXPECT_EQ(TextOf(dialogue), c.dialogue);
        hud->ShowShop();
        game->Frames(2);
        EXPECT_EQ(TextOf(*hud->shop->Find("MenuTitle")), c.shopTitle);
    }
}

// Follows the chain by touch: the letter opens the quest and stops the clock, the close button
// restarts the clock and shows the first dialogue, and the note appears and later empties.
TEST_F(StoryTexts, TheLetterOpensTheQuestWhoseCloseCallsTheFirstDialogueAndLeavesANote) {
    Start("en");
    engine::Transform& letter = Hud("LetterButton");
    ASSERT_TRUE(letter.gameObject().activeInHierarchy());  // the villager brought it
    Touch(letter);
    engine::Transform& quest = Hud("QuestPanel");
    EXPECT_TRUE(quest.gameObject().activeInHierarchy());
    EXPECT_FALSE(letter.gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Frames go on while the game clock stands at 0, so the close button has to answer without
    // game time passing.
    Seconds(0.5f);
    Touch(*quest.Find("CloseButton"));
    EXPECT_TRUE(hud->dialogue[0]->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The note is up 0.6 s after the close and must be empty again by 3.6 s.
    Seconds(0.6f);
    EXPECT_EQ(hud->descText->text(), "Set out and find the boss.");
    Seconds(3.0f);
    EXPECT_EQ(hud->descText->text(), "");
}

// The second row differs from the first just in the phase, the third just in the knight, so each
// condition is shown to block the dialogue by itself.
TEST_F(StoryTexts, TheFirstDialogueIsCalledOnlyInStageOneBeforeTheKnight) {
    const struct {
        int phase;
        bool knight;
        bool called;
    } cases[] = {{1, false, true}, {2, false, false}, {1, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        Start("en");
        record->phase = c.phase;
        if (c.knight) record->fellowsAmount.push_back(SaveManager::kKnight);
        // Clears whatever the start left open, so an active first dialogue can come from the quest
        // panel's closing and nothing earlier.
        for (const auto& dialogue : hud->dialogue) dialogue->SetActive(false);
        engine::Transform& quest = Hud("QuestPanel");
        // The panel goes on first so that switching it off is a real change; the closing is what
        // calls the dialogue.
        quest.gameObject().SetActive(true);
        quest.gameObject().SetActive(false);
        EXPECT_EQ(hud->dialogue[0]->activeSelf(), c.called);
    }
}

// Sets the record before the panel is opened and reads the labels right after the touch, without
// opening the panel a second time.
TEST_F(StoryTexts, TheInfoPanelShowsHitPointsAttackAndCooldownsWithADashForAnUnlearnedMagic) {
    // Japanese expects the English cooldown word.
    const struct {
        const char* language;
        const char* cooldown;
    } cases[] = {{"ko", "쿨타임 : "}, {"en", "Cooldown : "}, {"ja", "Cooldown : "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Start(c.language);
        // A magic at 0 counts as unlearned and shows the dash, while ice at 2 shows its cooldown.
        record->fire = 0;
        record->ice = 2;
        record->iceLevel = 1;
        // The attack label is expected to read 40, ten above this power.
        record->power = 30;
        engine::Transform& panel = Hud("InfoPanel");
        Touch(Hud("InfoButton"));
        ASSERT_TRUE(panel.gameObject().activeInHierarchy());
        std::string fire, ice, attack;
        for (engine::Transform* child : panel.children()) {
            const InfoText* info = child->gameObject().GetComponent<InfoText>();
            // The panel has other children too; those without an InfoText are passed over. A label
            // that is not found leaves its string empty and fails the checks below.
            if (info == nullptr) continue;
            if (info->infoType == InfoText::InfoType::Fire) fire = TextOf(*child);
            if (info->infoType == InfoText::InfoType::Ice) ice = TextOf(*child);
            if (info->infoType == InfoText::InfoType::Attack) attack = TextOf(*child);
        }
        EXPECT_EQ(fire, "-");
        EXPECT_EQ(attack, "40");
        // Searching backwards from position 0 can match just at the start, so this asks whether
        // the text begins with the word. The number after it is left open.
        EXPECT_EQ(ice.rfind(c.cooldown, 0), 0u) << ice;
        panel.gameObject().SetActive(false);
    }
}

// The poses are animator flags of which the new one must replace the old: pose 2 turns Talking on
// and the wave off, and an index without a pose falls back to the wave.
TEST_F(StoryTexts, TheVillagerWavesWhenShownAndChangeAniRePosesIt) {
    Start("en");
    NPCAni* villager = world().FindObjectOfType<NPCAni>(true);
    ASSERT_NE(villager, nullptr);
    engine::Animator& animator = *villager->animator;
    EXPECT_TRUE(animator.GetBool("Look Up Wave Hand"));
    villager->ChangeAni(2);
    EXPECT_FALSE(animator.GetBool("Look Up Wave Hand"));
    EXPECT_TRUE(animator.GetBool("Talking"));
    villager->ChangeAni(7);  // no such pose: the default one
    EXPECT_FALSE(animator.GetBool("Talking"));
    EXPECT_EQ(villager->ani, NPCAni::AniList::LookUPWaveHand);
}

}  // namespace
