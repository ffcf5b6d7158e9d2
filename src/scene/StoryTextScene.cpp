/*
 * Puts the story's words on a HUD that already exists: the quest letter and the villager who
 * brings it, the dialogue lines, the menu titles and the information panel. Labels are given
 * Korean, English and Japanese text up front, and those that have a place in the dialogue storage
 * also carry an index into it. The dialogue boxes and menu panels are read from the UIManager, so
 * they have to be built before this runs; ones that are absent are passed over.
 */
#include "scene/StoryTextScene.hpp"

#include <memory>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DialogueStorage.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/story/CallDialogue.hpp"
#include "game/core/story/NPCAni.hpp"
#include "game/core/story/NPCAniEvent.hpp"
#include "game/core/story/ShowDescText.hpp"
#include "game/core/story/ShowLetter.hpp"
#include "game/core/ui/CheckJapanFont.hpp"
#include "game/core/ui/InfoText.hpp"
#include "game/core/ui/TextLoadFromStorage.hpp"
#include "game/core/ui/UIManager.hpp"
#include "scene/HudWidgets.hpp"

namespace scene {

namespace {

// Beside the human stage's start point, across from its wagon.
const engine::Vector3 kVillagerBesideStart{-6.0f, 0.0f, 5.0f};
constexpr float kNoteDelay = 0.5f;

// The dialogues' lines for a Japanese player; Korean and English come from the dialogue storage.
constexpr const char* kJapaneseDialogue[] = {
    "大魔導士様、村が危ないです！",
    "森のエルフたちが道をふさいでいます。",
    "オークの地で魔女が待っています。",
    "闇の地の果てに最後の敵がいます。",
};

// Three poses branch off Idle, one flag for each, and no transition leads from a pose to another
// or back. Within this controller a villager therefore stays in the first pose whose flag is
// raised.
std::shared_ptr<const engine::AnimatorController> VillagerAnimator() {
    using engine::AnimatorCondition;
    auto controller = std::make_shared<engine::AnimatorController>("Villager");
    const struct {
        const char* parameter;
        const char* state;
    } poses[] = {{"Look Up Wave Hand", "Look Up Wave Hand"}, {"Talking", "Talking"}, {"Fly Idle", "Fly Idle"}};
    controller->AddState("Idle", 2.0f, true);
    for (const auto& pose : poses) {
        controller->AddBool(pose.parameter);
        controller->AddState(pose.state, 2.0f, true);
        controller->AddTransition("Idle", pose.state, {AnimatorCondition::If(pose.parameter)});
    }
    return controller;
}

// The villager waves from the field once the tutorial is over and brings the quest letter each time.
void BuildVillager(engine::World& world, SaveManager& save, const GameManager& registry, engine::GameObject& letter) {
    // The villager needs the wagons as a parent and the human start point as a place; without
    // either there is no villager, and the letter button stays hidden unless something else shows
    // it.
    if (!save.houseWagons || !registry.humanStartPosition) return;
    // As a child of the wagons the villager appears and disappears with them, with no switch of
    // its own.
    engine::GameObject& villager = world.CreateGameObject("Villager", &save.houseWagons->transform());
    // Set as a world position after parenting, so the wagons' own place does not shift it: the
    // start at (0, 0, -70) plus the offset gives (-6, 0, -65).
    villager.transform().SetPosition(registry.humanStartPosition->position() + kVillagerBesideStart);
    engine::Animator& animator = villager.AddComponent<engine::Animator>(VillagerAnimator());
    NPCAni& pose = villager.AddComponent<NPCAni>();
    pose.animator = animator;
    pose.ani = NPCAni::AniList::LookUPWaveHand;
    // The animation's event shows the letter, so the button appears on the wave and not when the
    // villager does. The reference is checked because the letter belongs to the HUD, not to the
    // villager.
    villager.AddComponent<NPCAniEvent>().aniEvent.AddListener([target = engine::Ref<engine::GameObject>(letter)] {
        if (target) target->SetActive(true);
    });
}

// The letter on the HUD, its quest panel, and the first dialogue and a note when the panel closes.
engine::GameObject& BuildQuest(engine::World& world, UIManager& ui) {
    engine::Transform& quest = MenuPanel(world, ui.transform(), "QuestPanel", true);
    TranslatedLabel(world, quest, "QuestTitle", "마을의 편지", "A letter from the village", "村からの手紙", {0.0f, 200.0f},
                    32, {600.0f, 60.0f});
    TranslatedLabel(world, quest, "QuestText",
                    "대마도사님, 네 땅의 보스들이 마을을 노리고 있습니다.\n보스를 모두 물리쳐 주세요!",
                    "Great Mage, the bosses of the four lands are after the village.\nPlease defeat them all!",
                    "大魔導士様、四つの地のボスが村を狙っています。\nボスをすべて倒してください！",
                    {0.0f, 40.0f}, 22, {800.0f, 200.0f});
    // Both components sit on the quest panel itself, so they share its switching on and off, and
    // closing the panel is what they can react to.
    quest.gameObject().AddComponent<CallDialogue>();
    ShowDescText& note = quest.gameObject().AddComponent<ShowDescText>();
    // The note is kept as three plain strings on the component rather than as a label, since it is
    // shown later, after the delay.
    note.kor = "보스를 찾아 모험을 떠나세요.";
    note.eng = "Set out and find the boss.";
    note.jap = "ボスを探して冒険に出かけましょう。";
    note.delay = kNoteDelay;

    engine::Button& letter = ButtonWidget(world, ui.transform(), "LetterButton", {200.0f, 560.0f}, {80.0f, 80.0f}, "Letter");
    ShowLetter& open = letter.gameObject().AddComponent<ShowLetter>();
    // The button keeps the panel it opens; the click goes through ShowLetter instead of switching
    // the panel on directly.
    open.quest = quest;
    letter.onClick.AddListener([self = engine::Ref<ShowLetter>(open)] {
        if (self) self->ShowQuest();
    });
    // Hidden until the villager's event. That is why this function returns the button's object:
    // BuildVillager needs it as the target.
    letter.gameObject().SetActive(false);
    // Away during the tutorial, like the menus' buttons.
    ui.disableTuto.emplace_back(letter.gameObject());
    return letter.gameObject();
}

// Each stage dialogue shows its line: Korean from the storage, English from its English lines.
void BuildDialogueLines(engine::World& world, UIManager& ui) {
    // The storage is found even when switched off. With none in the scene the Korean and English
    // lines come out empty, and the Japanese ones still come from the table above.
    const DialogueStorage* storage = world.FindObjectOfType<DialogueStorage>(true);
    for (std::size_t i = 0; i < ui.dialogue.size(); ++i) {
        // An empty entry is skipped without closing the gap, so the boxes after it keep their own
        // line numbers.
        if (!ui.dialogue[i]) continue;
        // Copes with a list that is not there and with one that is too short; in both cases the
        // line is an empty string rather than a read past the end.
        const auto line = [](const std::shared_ptr<const DialogueObject>& lines, std::size_t index) {
            return lines && index < lines->str.size() ? lines->str[index] : std::string();
        };
        const std::string korean = storage != nullptr ? line(storage->kor, i) : std::string();
        const std::string english = storage != nullptr ? line(storage->eng, i) : std::string();
        // The table has four lines, for indices 0 to 3. A fifth dialogue, index 4, would show its
        // English line to a Japanese player.
        const std::string japanese = i < std::size(kJapaneseDialogue) ? kJapaneseDialogue[i] : english;
        engine::Text& text = TranslatedLabel(world, ui.dialogue[i]->transform(), "DialogueText", korean.c_str(),
                                             english.c_str(), japanese.c_str(), {-40.0f, 10.0f}, 24, {780.0f, 160.0f});
        TextLoadFromStorage& stored = text.gameObject().AddComponent<TextLoadFromStorage>();
        // The same index that chose the line above, so a reload from the storage gives the same
        // dialogue.
        stored.indexNumber = static_cast<int>(i);
    }
}

// The menus' titles: Korean from the storage's interface lines.
void BuildMenuTitles(engine::World& world, UIManager& ui) {
    // A pointer to member lets a row name the UIManager field that holds its panel, so one loop
    // serves four separate fields. The number beside it is that title's index among the storage's
    // interface lines, so it follows the storage's order, not the order of these rows.
    const struct {
        engine::Ref<engine::Transform> UIManager::*panel;
        int line;
        const char *korean, *english, *japanese;
    } titles[] = {{&UIManager::shop, 0, "상점", "Shop", "ショップ"},
                  {&UIManager::setting, 1, "설정", "Settings", "設定"},
                  {&UIManager::upgradeMagic, 2, "마법 강화", "Magic upgrade", "魔法強化"},
                  {&UIManager::roullet, 3, "룰렛", "Roulette", "ルーレット"}};
    for (const auto& title : titles) {
        const engine::Ref<engine::Transform>& panel = ui.*title.panel;
        // A menu that was not built leaves its reference empty and gets no title.
        if (!panel) continue;
        engine::Text& text = TranslatedLabel(world, *panel, "MenuTitle", title.korean, title.english, title.japanese,
                                             {-300.0f, 250.0f}, 28, {260.0f, 50.0f});
        TextLoadFromStorage& stored = text.gameObject().AddComponent<TextLoadFromStorage>();
        // Marks the index as one into the interface lines; without it the number would be taken
        // for a dialogue's, and both count from 0.
        stored.isUI = true;
        stored.indexNumber = title.line;
    }
}

// The information panel: hit points, attack and each magic's cooldown, opened from the HUD.
void BuildInfoPanel(engine::World& world, UIManager& ui) {
    engine::Transform& panel = MenuPanel(world, ui.transform(), "InfoPanel", true);
    engine::Text& title = Label(world, panel, "InfoTitle", {0.0f, 230.0f}, 30, {500.0f, 50.0f});
    // The same word in all three languages, so a plain label does and no translation is attached.
    title.SetText("MAGE");
    title.gameObject().AddComponent<CheckJapanFont>();
    // One row for each value. The five magics repeat their English names in the Japanese column.
    const struct {
        InfoText::InfoType type;
        const char *korean, *english, *japanese;
    } rows[] = {{InfoText::InfoType::HP, "체력", "HP", "体力"},
                {InfoText::InfoType::Attack, "공격력", "Attack", "攻撃力"},
                {InfoText::InfoType::Fire, "화염", "Fire", "Fire"},
                {InfoText::InfoType::Ice, "얼음", "Ice", "Ice"},
                {InfoText::InfoType::Wind, "바람", "Wind", "Wind"},
                {InfoText::InfoType::Thunder, "번개", "Lightning", "Lightning"},
                {InfoText::InfoType::Gravity, "중력", "Gravity", "Gravity"}};
    // Rows go down in steps of 60 from 160, so the seven of them end at -200. An eighth would
    // stand at -260.
    float y = 160.0f;
    for (const auto& row : rows) {
        TranslatedLabel(world, panel, "InfoName", row.korean, row.english, row.japanese, {-200.0f, y}, 22,
                        {240.0f, 44.0f});
        engine::Text& value = Label(world, panel, "InfoValue", {120.0f, y}, 22, {320.0f, 44.0f});
        // The value label gets no text here: InfoText is told which figure it stands for and fills
        // it in.
        value.gameObject().AddComponent<InfoText>().infoType = row.type;
        y -= 60.0f;
    }
    engine::Button& opener = ButtonWidget(world, ui.transform(), "InfoButton", {420.0f, 690.0f}, {56.0f, 56.0f}, "InfoButton");
    // The button only opens the panel; it holds a checked reference, so a click after the panel is
    // gone does nothing.
    opener.onClick.AddListener([target = engine::Ref<engine::Transform>(panel)] {
        if (target) target->gameObject().SetActive(true);
    });
    // Listed with the letter among the things kept away during the tutorial.
    ui.disableTuto.emplace_back(opener.gameObject());
}

}  // namespace

// Nothing is built unless the HUD, the save and the game are all there, so the helpers can use
// them unchecked. The quest comes first because the villager needs its letter; the other three do
// not depend on each other.
void BuildStoryTexts(engine::World& world, CoreObjects& core) {
    UIManager* ui = world.FindObjectOfType<UIManager>(true);
    if (ui == nullptr || !core.save || !core.game) return;
    engine::GameObject& letter = BuildQuest(world, *ui);
    BuildVillager(world, *core.save, *core.game, letter);
    BuildDialogueLines(world, *ui);
    BuildMenuTitles(world, *ui);
    BuildInfoPanel(world, *ui);
}

}  // namespace scene
