/*
 * Builds the fever offer, the combo banners, the magic cards and the magic-upgrade rows on a HUD
 * that already exists, then stores references to them in the UI manager, the save manager and the
 * card components. The panels are reached through the UI manager's own references, so those must
 * be filled before BuildProgression runs; a builder whose panel is unset returns without adding
 * anything. Clicks come back through button listeners that look up the manager, or test a Ref to
 * their component, at the moment of the click.
 */
#include "scene/ProgressionScene.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/MagicProgression.hpp"
#include "scene/HudWidgets.hpp"

namespace scene {

namespace {

constexpr int kFeverSeconds = 180;
constexpr int kCards = 3;

// The image takes no raycasts, so a tap on a card's picture or icon is left for the button on the
// card itself.
engine::Image& Picture(engine::World& world, engine::Transform& parent, const char* name,
                       const engine::Vector2& position, const engine::Vector2& size, const char* sprite) {
    engine::Image& image = Widget(world, parent, name, position, size, true).AddComponent<engine::Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

// Numbers start at 0 and stop before count: Sprites("GravityCard", 3) gives GravityCard0,
// GravityCard1 and GravityCard2. The sprite assets must carry exactly these names.
std::vector<std::string> Sprites(const char* stem, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(std::string(stem) + std::to_string(i));
    return names;
}

// The duration is written before the button is looked up, so it is set even on a HUD without one.
// The early return then skips the banner and the combo record text as well as the button.
void BuildFever(engine::World& world, engine::Transform& hud, UIManager& ui) {
    ui.feverSeconds = kFeverSeconds;
    engine::Transform* fever = hud.Find("FeverButton");
    if (fever == nullptr) return;
    engine::GameObject& button = fever->gameObject();
    button.AddComponent<engine::Image>().sprite = "FeverButton";
    // The listener captures nothing and reads the instance when clicked, so it holds no reference
    // to the manager that could outlive it.
    button.AddComponent<engine::Button>().onClick.AddListener([] {
        if (UIManager::instance != nullptr) UIManager::instance->FeverTimeAD();
    });
    ui.buttonFever = button;
    ui.feverText = Label(world, button.transform(), "FeverText", {0.0f, 30.0f}, 16);
    ui.feverText->SetText("Fever time");
    // Fever waits for the tutorial's end like the shop and the upgrades.
    ui.disableTuto.emplace_back(button);

    ui.showFeverTimeText = Widget(world, hud, "ShowFeverTimeText", {640.0f, 420.0f}, {800.0f, 120.0f}, false);
    Label(world, ui.showFeverTimeText->transform(), "FeverBannerText", {0.0f, 0.0f}, 56).SetText("FEVER TIME");
    ui.comboRecordText = Label(world, hud, "ComboRecordText", {640.0f, 650.0f}, 18);
}

// Pairs a SaveManager field with its banner through a pointer to member, so one loop fills five
// differently named references. A new banner needs a field in SaveManager and a row here.
void BuildComboBanners(engine::World& world, engine::Transform& hud, SaveManager& save) {
    const struct {
        engine::Ref<engine::Transform> SaveManager::*banner;
        const char* name;
        const char* text;
    } banners[] = {{&SaveManager::goodText, "GoodText", "Good!"},
                   {&SaveManager::greatText, "GreatText", "Great!"},
                   {&SaveManager::excellentText, "ExcellentText", "Excellent!"},
                   {&SaveManager::fantasticText, "FantasticText", "Fantastic!"},
                   {&SaveManager::amazingText, "AmazingText", "Amazing!"}};
    for (const auto& entry : banners) {
        engine::Text& label = Label(world, hud, entry.name, {640.0f, 380.0f}, 64, {600.0f, 100.0f});
        label.SetText(entry.text);
        // The banners share one place on the HUD, so they start hidden; otherwise the five words
        // would lie on top of one another.
        label.gameObject().SetActive(false);
        // Member access binds tighter than the pointer-to-member operator, so this reads as
        // save.*(entry.banner) and needs no brackets.
        save.*entry.banner = label.transform();
    }
}

// Three cards in a card set; each fills itself when the set shows, and taking one hides the set.
void BuildCardSet(engine::World& world, engine::Transform& set) {
    // Two components on the set keep their own list of the cards. Both lists are filled in the
    // same pass below, so they hold the same cards in the same order.
    InitSelectSkill& popIn = set.gameObject().AddComponent<InitSelectSkill>();
    SelectMagicParent& holder = set.gameObject().AddComponent<SelectMagicParent>();
    for (int i = 0; i < kCards; ++i) {
        const std::string name = "Card" + std::to_string(i);
        // The cards stand at x = -300, 0 and 300; at 260 wide that leaves 40 between neighbours.
        // The final false leaves the card switched off while it is being wired.
        engine::GameObject& object =
            Widget(world, set, name.c_str(), {-300.0f + 300.0f * static_cast<float>(i), 0.0f}, {260.0f, 380.0f},
                   false);
        object.AddComponent<engine::Image>().sprite = "Card";
        SelectMagic& card = object.AddComponent<SelectMagic>();
        card.image = Picture(world, object.transform(), "Picture", {0.0f, 90.0f}, {200.0f, 160.0f}, "FireCard0");
        const char* icons[] = {"FireIcon", "IceIcon", "WindIcon", "LightningIcon", "BlackholeIcon"};
        // Slots and icon names run in parallel: entry k of one belongs to entry k of the other.
        // Both have five entries, so kElements must not exceed five, and a new element needs an
        // entry in each. The icons sit at x = -100, -50, 0, 50 and 100.
        engine::Ref<engine::Image>* slots[] = {&card.fireIcon, &card.iceIcon, &card.windIcon, &card.lightningIcon,
                                               &card.blackholeIcon};
        for (int k = 0; k < MagicProgress::kElements; ++k) {
            *slots[k] = Picture(world, object.transform(), icons[k], {-100.0f + 50.0f * static_cast<float>(k), -170.0f},
                                {40.0f, 40.0f}, icons[k]);
        }
        card.magicTypeText = Label(world, object.transform(), "MagicTypeText", {0.0f, 170.0f}, 24);
        card.textLabel = Label(world, object.transform(), "TextLabel", {0.0f, -10.0f}, 20);
        card.descText = Label(world, object.transform(), "DescText", {0.0f, -90.0f}, 14, {240.0f, 120.0f});
        // The lists are filled before MakeRoom is called and before the card is switched on.
        // Gravity has three pictures where the other elements have four, so an index that fits one
        // list may run past the end of another.
        card.fire = Sprites("FireCard", 4);
        card.ice = Sprites("IceCard", 4);
        card.wind = Sprites("WindCard", 4);
        card.lightning = Sprites("LightningCard", 4);
        card.gravity = Sprites("GravityCard", 3);
        card.MakeRoom();
        // Captures a Ref by value, not the local reference, and tests it on the click, so an empty
        // Ref makes the click do nothing.
        object.AddComponent<engine::Button>().onClick.AddListener([target = engine::Ref<SelectMagic>(card)] {
            if (target) target->OnSelectMagic();
        });
        // Switched on last, once the images, labels, sprite names and listener are in place, so
        // whatever the card does on being enabled finds them set.
        object.SetActive(true);
        popIn.magics.emplace_back(object);
        holder.cards.emplace_back(object);
    }
}

// The card panel the kill counter opens is itself the card set.
void BuildCards(engine::World& world, UIManager& ui) {
    if (!ui.selectMagic) return;
    ui.selectMagic->gameObject().AddComponent<engine::Image>().sprite = "Panel";
    BuildCardSet(world, *ui.selectMagic);
}

// The learn-magic panel: a title and a card set that its opening shows again.
void BuildLearnCards(engine::World& world, UIManager& ui) {
    if (!ui.learnMagic) return;
    engine::Transform& panel = *ui.learnMagic;
    TranslatedLabel(world, panel, "LearnMagicTitle", "배울 마법을 고르세요", "Choose a magic to learn",
                    "学ぶ魔法を選んでください", {0.0f, 240.0f}, 32, {600.0f, 50.0f});
    // The cards get an object of their own inside the panel, unlike the kill counter's panel, so
    // they can be shown again apart from the title. The UI manager keeps that object as
    // learnMagicCards.
    engine::GameObject& set = Widget(world, panel, "LearnMagicCards", {0.0f, -20.0f}, {900.0f, 420.0f}, true);
    BuildCardSet(world, set.transform());
    ui.learnMagicCards = set;
}

// One row per element in the magic-upgrade panel.
void BuildUpgradeRows(engine::World& world, UIManager& ui) {
    if (!ui.upgradeMagic) return;
    engine::Transform& panel = *ui.upgradeMagic;
    const char* const names[] = {"FireRow", "IceRow", "WindRow", "LightningRow", "BlackholeRow"};
    // The index picks the row's name, its height and its magic type, so the names must follow the
    // order of MagicType. The rows stand at y = 180, 85, -10, -105 and -200; at 86 high, the step
    // of 95 leaves 9 between them.
    for (int element = 0; element < MagicProgress::kElements; ++element) {
        engine::GameObject& row =
            Widget(world, panel, names[element], {0.0f, 180.0f - 95.0f * static_cast<float>(element)},
                   {820.0f, 86.0f}, true);
        engine::Image& icon = Picture(world, row.transform(), "Icon", {-360.0f, 0.0f}, {72.0f, 72.0f}, "LockedIcon");
        UpgradeMagic& upgrade = row.AddComponent<UpgradeMagic>();
        upgrade.magicType = static_cast<UpgradeMagic::MagicType>(element);
        upgrade.image = icon;
        upgrade.levelText = Label(world, row.transform(), "LevelText", {-270.0f, 0.0f}, 22, {80.0f, 40.0f});
        upgrade.defaultSpeedText = Label(world, row.transform(), "DefaultSpeedText", {-110.0f, 20.0f}, 14, {220.0f, 30.0f});
        upgrade.levelPerSpeedText =
            Label(world, row.transform(), "LevelPerSpeedText", {-110.0f, -20.0f}, 14, {220.0f, 30.0f});
        upgrade.finalSpeedText = Label(world, row.transform(), "FinalSpeedText", {120.0f, 0.0f}, 16, {220.0f, 30.0f});
        engine::Button& button =
            ButtonWidget(world, row.transform(), "UpgradeButton", {320.0f, 0.0f}, {140.0f, 64.0f}, "UpgradeButton");
        button.onClick.AddListener([target = engine::Ref<UpgradeMagic>(upgrade)] {
            if (target) target->Upgrade();
        });
        // The button's whole object is stored, and the value text is its child, so switching the
        // button off hides the value with it.
        upgrade.upgradeButton = button.gameObject();
        upgrade.valueText = Label(world, button.transform(), "ValueText", {0.0f, 0.0f}, 18);
    }
}

}  // namespace

// Nothing here checks for an earlier run: a second call would add the widgets, components and list
// entries again.
void BuildProgression(engine::World& world, engine::Transform& hud, UIManager& ui, SaveManager& save) {
    BuildFever(world, hud, ui);
    BuildComboBanners(world, hud, save);
    BuildCards(world, ui);
    BuildLearnCards(world, ui);
    BuildUpgradeRows(world, ui);
}

}  // namespace scene
