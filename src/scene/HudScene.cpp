/*
 * Builds the on-screen interface under a single Canvas and hands the parts that change during play
 * to UIManager, SaveManager, Spin and FindedTreasure as references. Small helpers make pictures,
 * bars and pressable widgets, and larger ones build the banners, the panels and the roulette. A
 * press runs from a button's listener to a UIManager operation, found through its instance at that
 * moment. Creation order matters: it decides what is drawn on top, and a parent must exist before
 * its children. Positions directly under the canvas are laid out on an area of 1280 by 720.
 */
#include "scene/HudScene.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/FindedTreasure.hpp"
#include "game/core/ui/PauseEnable.hpp"
#include "game/core/ui/RouletteResult.hpp"
#include "game/core/ui/Spin.hpp"
#include "game/core/ui/UIManager.hpp"
#include "scene/HudWidgets.hpp"
#include "scene/ProgressionScene.hpp"

namespace scene {

namespace {

constexpr const char* kJapanFont = "NotoSansJP";
// FieldScene keeps its own count of boxes, also 4. Change both together, or the icon row will not
// match the boxes.
constexpr int kTreasureBoxes = 4;

// Creates a visible widget with an image on it. Callers switch off raycastTarget for pictures that
// are mere decoration, so that these do not catch presses meant for a button.
engine::Image& Picture(engine::World& world, engine::Transform& parent, const char* name,
                       const engine::Vector2& position, const engine::Vector2& size, const char* sprite) {
    engine::Image& image = Widget(world, parent, name, position, size, true).AddComponent<engine::Image>();
    image.sprite = sprite;
    return image;
}

// The position and size are fixed here because the live and trailing bars have to cover each other
// exactly; they differ only in name and colour.
engine::Image& Bar(engine::World& world, engine::Transform& parent, const char* name, const engine::Color& color) {
    engine::Image& bar = Picture(world, parent, name, {210.0f, 690.0f}, {320.0f, 24.0f}, "HpBar");
    // Filled from side to side, the bar shrinks through its fill amount while its rectangle stays
    // the same.
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.color = color;
    bar.raycastTarget = false;
    return bar;
}

// Gives an existing widget its picture and its button.
void MakePressable(engine::GameObject& widget, const char* sprite, void (UIManager::*operation)()) {
    widget.AddComponent<engine::Image>().sprite = sprite;
    // The listener keeps only the member pointer and looks up the manager on each press. With no
    // UIManager alive, the press does nothing.
    widget.AddComponent<engine::Button>().onClick.AddListener([operation] {
        if (UIManager::instance != nullptr) (UIManager::instance->*operation)();
    });
}

// The title banner, the boss warning, the boss clear and the combo alarm: hidden until called.
void BuildBanners(engine::World& world, engine::Transform& hud, UIManager& ui) {
    // The banner's text is a child of a holder, so switching the holder shows or hides both.
    engine::GameObject& playerName = Widget(world, hud, "PlayerName", {640.0f, 180.0f}, {600.0f, 120.0f}, true);
    ui.playerNameText = Label(world, playerName.transform(), "PlayerNameText", {0.0f, 0.0f}, 48);
    playerName.SetActive(false);
    ui.warningBossAppear = Widget(world, hud, "WarningBossAppear", {640.0f, 420.0f}, {800.0f, 120.0f}, false);
    Label(world, ui.warningBossAppear->transform(), "WarningText", {0.0f, 0.0f}, 56).SetText("WARNING");
    ui.bossClearText = Label(world, hud, "BossClearText", {640.0f, 420.0f}, 56);
    ui.bossClearText->SetText("BOSS CLEAR");
    // The boss clear and combo texts have no holder; here the label's own object is switched.
    ui.bossClearText->gameObject().SetActive(false);
    ui.comboAlarmText = Label(world, hud, "ComboAlarmText", {980.0f, 520.0f}, 40);
    ui.comboAlarmText->gameObject().SetActive(false);
}

// The roulette's wheel of eight sectors under a fixed needle, the spin button and the hidden result card.
void BuildRoulette(engine::World& world, engine::Transform& panel) {
    constexpr float kWheelRadius = 140.0f;
    // Relative to the panel. The needle's position is worked out from this, so moving the wheel
    // moves both.
    const engine::Vector2 wheelAt{-180.0f, -10.0f};
    struct Sector {
        const char* sprite;
        engine::Color color;
    };
    // The index in this table is the sector number, and it also sets the place on the wheel and in
    // spinItem. Reordering rows changes which icon belongs to which result.
    const Sector sectors[Spin::kSectors] = {
        {"PowerUpIcon", engine::Color(1.0f, 0.4f, 0.3f, 1.0f)},  {"BodyAttackIcon", engine::Color(0.9f, 0.6f, 0.2f, 1.0f)},
        {"HealerIcon", engine::Color(0.4f, 1.0f, 0.5f, 1.0f)},   {"RangeUpIcon", engine::Color(0.4f, 0.7f, 1.0f, 1.0f)},
        {"BarrierIcon", engine::Color(0.6f, 0.9f, 1.0f, 1.0f)},  {"GuideMissileIcon", engine::Color(1.0f, 0.9f, 0.3f, 1.0f)},
        {"DrainHPIcon", engine::Color(0.8f, 0.2f, 0.5f, 1.0f)},  {"LightRayIcon", engine::Color(1.0f, 1.0f, 0.8f, 1.0f)},
    };
    // Spin sits on the panel itself, so it is inactive whenever the panel is.
    Spin& spin = panel.gameObject().AddComponent<Spin>();
    engine::Image& wheel = Picture(world, panel, "SpinWheel", wheelAt, {360.0f, 360.0f}, "RouletteWheel");
    wheel.raycastTarget = false;
    spin.spinTransform = wheel.transform();
    // Sector 0 starts under the needle; the others follow clockwise.
    for (int i = 0; i < Spin::kSectors; ++i) {
        // Each step is an eighth of a turn, which fits exactly eight sectors. With sine for x and
        // cosine for y, sector 0 lands at (0, 140), at the top; sector 1 at about (99, 99); and
        // sector 2 at (140, 0), on the right.
        const float angle = engine::kPi * 0.25f * static_cast<float>(i);
        char name[24];
        std::snprintf(name, sizeof(name), "SpinItem%d", i);
        // The items are children of the wheel, so turning the wheel carries them along.
        engine::GameObject& item = Widget(world, wheel.transform(), name,
                                          {kWheelRadius * std::sin(angle), kWheelRadius * std::cos(angle)},
                                          {72.0f, 72.0f}, true);
        engine::Image& icon = Picture(world, item.transform(), "Icon", {0.0f, 0.0f}, {64.0f, 64.0f}, sectors[i].sprite);
        icon.color = sectors[i].color;
        icon.raycastTarget = false;
        // Appended in sector order, so spinItem[i] is sector i.
        spin.spinItem.emplace_back(item.transform());
    }
    // A child of the panel and not of the wheel, so it stays still during a spin. Its height is
    // -10 + 140 + 40 = 170, just above the top sector.
    engine::Image& needle = Picture(world, panel, "Needle", {wheelAt.x, wheelAt.y + kWheelRadius + 40.0f},
                                    {40.0f, 60.0f}, "RouletteNeedle");
    needle.raycastTarget = false;
    spin.needle = needle.transform();

    engine::Button& spinButton = ButtonWidget(world, panel, "SpinButton", {220.0f, -170.0f}, {220.0f, 80.0f}, "SpinButton");
    Label(world, spinButton.transform(), "SpinText", {0.0f, 0.0f}, 28).SetText("SPIN");
    // Holds a checked reference, since the button could outlive the Spin. A press is dropped while
    // the Spin is gone or inactive, while the wheel is turning, and after it has been spun, so a
    // double press cannot start a second spin.
    spinButton.onClick.AddListener([self = engine::Ref<Spin>(&spin)] {
        if (!self || !self->isActiveAndEnabled() || self->spinning() || self->spun()) return;
        self->PlaySpinEffect();
        self->DoSpin();
    });
    spin.spinButton = spinButton;

    engine::Image& card = Picture(world, panel, "RouletteResult", {220.0f, 60.0f}, {380.0f, 320.0f}, "ResultCard");
    RouletteResult& result = card.gameObject().AddComponent<RouletteResult>();
    result.image = Picture(world, card.transform(), "ResultImage", {0.0f, 80.0f}, {96.0f, 96.0f}, "");
    result.image->raycastTarget = false;
    result.textLabel = Label(world, card.transform(), "ResultText", {0.0f, -50.0f}, 24, {360.0f, 160.0f});
    // Hidden only after its picture and text are in place. The Spin keeps a reference to the
    // result, through which the card can be shown later.
    card.gameObject().SetActive(false);
    spin.result = result;
}

// The menu panels and the buttons that open them.
void BuildPanels(engine::World& world, engine::Transform& hud, UIManager& ui) {
    ui.setting = MenuPanel(world, hud, "Setting", false);
    ui.shop = MenuPanel(world, hud, "Shop", true);
    ui.upgradeMagic = MenuPanel(world, hud, "UpgradeMagic", true);
    ui.learnMagic = MenuPanel(world, hud, "LearnMagic", true);
    // The roulette closes through its controller, which knows whether the close advances the stage.
    ui.roullet = MenuPanel(world, hud, "Roullet", true, &UIManager::DisableRoulette);
    // Needs ui.roullet from the step above, because the wheel is built inside that panel.
    BuildRoulette(world, *ui.roullet);
    // Closed at the start: either one open would hold the clock at 0 for good.
    ui.coinShop = MenuPanel(world, hud, "CoinShop", true);
    ui.crystalShop = MenuPanel(world, hud, "CrystalShop", true);
    ui.comboRanking = MenuPanel(world, hud, "ComboRanking", false);

    // The boss warp code is typed in a box the settings panel opens.
    engine::GameObject& code = Widget(world, hud, "CodeInput", {640.0f, 360.0f}, {400.0f, 60.0f}, true);
    code.AddComponent<engine::Image>().sprite = "InputField";
    engine::InputField& field = code.AddComponent<engine::InputField>();
    field.textComponent = Label(world, code.transform(), "CodeText", {0.0f, 0.0f}, 24);
    // The text passed to the listener is ignored; CheckCode takes no argument and has the field
    // through ui.codeInput, set below.
    field.onEndEdit.AddListener([](const std::string&) {
        if (UIManager::instance != nullptr) UIManager::instance->CheckCode();
    });
    // The box starts closed and is opened by the CodeButton listener below.
    code.SetActive(false);
    ui.codeInput = field;
    // The operation is null because this button opens an object and calls no UIManager method; its
    // listener is added separately. The review button does the same for SaveManager.
    engine::Button& openCode = Press(world, *ui.setting, "CodeButton", {0.0f, -200.0f}, {160.0f, 56.0f}, "CodeButton",
                                     nullptr);
    engine::Button& review = Press(world, *ui.setting, "ReviewButton", {200.0f, -200.0f}, {160.0f, 56.0f},
                                   "ReviewButton", nullptr);
    review.onClick.AddListener([] {
        if (SaveManager::instance != nullptr) SaveManager::instance->GoToReview();
    });
    // Captures a reference that is checked on each press, as the box may be gone by then.
    openCode.onClick.AddListener([target = engine::Ref<engine::GameObject>(code)] {
        if (target) target->SetActive(true);
    });
}

}  // namespace

// Fills the CoreObjects' save as well as the UIManager, so the save has to exist before this call.
void BuildHud(engine::World& world, CoreObjects& core) {
    engine::GameObject& canvasObject = world.CreateGameObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::Transform& hud = canvasObject.transform();
    // The manager lives on the canvas object and is filled in field by field below. The helpers
    // take it by reference, so they need it to exist first.
    UIManager& ui = canvasObject.AddComponent<UIManager>();

    // The trailing bar is drawn first, under the live one.
    ui.hpBar2 = Bar(world, hud, "HpBar2", engine::Color(1.0f, 0.85f, 0.3f, 1.0f));
    ui.hpBar = Bar(world, hud, "HpBar", engine::Color::red);
    ui.hpText = Label(world, hud, "HpText", {210.0f, 690.0f}, 18);
    ui.goldText = Label(world, hud, "GoldText", {1140.0f, 690.0f}, 22);
    // The kill label sits in a holder of its own: a fever kill pulses the holder, not the whole HUD.
    engine::GameObject& killCount = Widget(world, hud, "KillCount", {640.0f, 690.0f}, {160.0f, 40.0f}, true);
    ui.killCountText = Label(world, killCount.transform(), "KillCountText", {0.0f, 0.0f}, 26);
    ui.killcountParentText = Label(world, killCount.transform(), "KillcountParentText", {0.0f, 26.0f}, 16);
    ui.killcountParentText->SetText("Bonus");
    ui.descText = Label(world, hud, "DescText", {640.0f, 480.0f}, 24);
    engine::GameObject& crystal = Widget(world, hud, "Crystal", {1000.0f, 690.0f}, {120.0f, 40.0f}, true);
    ui.crystalText = Label(world, crystal.transform(), "CrystalText", {0.0f, 0.0f}, 22);
    engine::Button& potion =
        Press(world, hud, "PotionButton", {1180.0f, 180.0f}, {96.0f, 96.0f}, "PotionButton", &UIManager::UseHPPotion);
    // The amount is a child of the button, offset to its lower right corner, and moves or hides
    // with it.
    ui.potionText = Label(world, potion.transform(), "PotionText", {30.0f, -30.0f}, 18);
    Press(world, hud, "PotionADButton", {1180.0f, 80.0f}, {72.0f, 72.0f}, "PotionADButton", &UIManager::GetPotionAD);
    BuildBanners(world, hud, ui);

    // The tutorial shows its own hints and hides the economy until it ends.
    ui.buttonTuto = Widget(world, hud, "ButtonTuto", {640.0f, 120.0f}, {240.0f, 80.0f}, false);
    ui.useMagic = Widget(world, hud, "UseMagic", {640.0f, 200.0f}, {400.0f, 60.0f}, false);
    // Centred at (640, 360) with the full 1280 by 720, this covers the whole layout area. Widgets
    // created after it are drawn over it.
    ui.tutoBlur = Widget(world, hud, "TutoBlur", {640.0f, 360.0f}, {1280.0f, 720.0f}, false);
    ui.blackholeArrow = Widget(world, hud, "BlackholeArrow", {640.0f, 300.0f}, {96.0f, 96.0f}, false);
    engine::GameObject& roulletAmount = Widget(world, hud, "RoulletAmount", {1200.0f, 600.0f}, {80.0f, 80.0f}, true);
    ui.roulletAmountText = Label(world, roulletAmount.transform(), "RoulletAmountText", {0.0f, 0.0f}, 20);
    BuildPanels(world, hud, ui);
    // One row for each button that opens a panel. The name serves as both widget name and sprite,
    // and the single size makes the button square.
    const struct {
        const char* name;
        engine::Vector2 position;
        float size;
        void (UIManager::*open)();
    } openers[] = {{"ShopButton", {1200.0f, 520.0f}, 80.0f, &UIManager::ShowShop},
                   {"UpgradeButton", {1200.0f, 440.0f}, 80.0f, &UIManager::ShowMagicUpgrade},
                   {"LearnMagicButton", {1120.0f, 440.0f}, 80.0f, &UIManager::ShowLearnMagicAD},
                   {"SettingButton", {1240.0f, 690.0f}, 56.0f, &UIManager::ShowSetting}};
    for (const auto& opener : openers) {
        // Every opener also goes into disableTuto, the list of objects kept away during the
        // tutorial. A new row in the table joins it without further work.
        ui.disableTuto.emplace_back(
            Press(world, hud, opener.name, opener.position, {opener.size, opener.size}, opener.name, opener.open)
                .gameObject());
    }
    // The roulette counter is no opener, so it is added to the same list by hand.
    ui.disableTuto.emplace_back(roulletAmount);

    engine::GameObject& autoMove = Widget(world, hud, "AutoMoveButton", {80.0f, 440.0f}, {96.0f, 96.0f}, true);
    // The widget was created bare, so its image and button are added here, before the two labels
    // that lie over them.
    MakePressable(autoMove, "AutoMoveButton", &UIManager::AutoMoveAD);
    ui.autoMoveText = Label(world, autoMove.transform(), "AutoMoveText", {0.0f, -30.0f}, 16);
    ui.automoveTimeText = Label(world, autoMove.transform(), "AutomoveTimeText", {0.0f, 30.0f}, 16);
    engine::GameObject& fever = Widget(world, hud, "FeverButton", {80.0f, 560.0f}, {96.0f, 96.0f}, true);
    ui.feverAdText = Label(world, fever.transform(), "FeverAdText", {0.0f, -30.0f}, 16);
    ui.feverAdText->SetText("AD");

    // Mount buttons show once the mount is granted; the daily reward once a new day starts; the teleport
    // once its daily reward is claimed.
    ui.rideButton = Widget(world, hud, "RideButton", {1060.0f, 120.0f}, {96.0f, 96.0f}, false);
    ui.flyButton = Widget(world, hud, "FlyButton", {1060.0f, 230.0f}, {96.0f, 96.0f}, false);
    ui.dailyRewardObject = Widget(world, hud, "DailyRewardButton", {200.0f, 440.0f}, {96.0f, 96.0f}, false);
    engine::Image& teleport = Picture(world, hud, "Teleport", {1180.0f, 300.0f}, {96.0f, 96.0f}, "Teleport");
    teleport.type = engine::ImageType::Filled;
    // A fill of 0 draws nothing of the picture even once it is switched on; the fill has to be
    // raised for it to appear.
    teleport.SetFillAmount(0.0f);
    teleport.gameObject().SetActive(false);
    ui.teleport = teleport;

    // The magic cards: hidden until the kill counter reaches its threshold.
    ui.selectMagic = Widget(world, hud, "SelectMagic", {640.0f, 360.0f}, {900.0f, 420.0f}, false).transform();

    SaveManager& save = *core.save;
    BuildProgression(world, hud, ui, save);
    // Stored in the save rather than the UIManager, unlike the other tutorial widgets above.
    save.tutoText = Widget(world, hud, "TutoText", {640.0f, 560.0f}, {600.0f, 60.0f}, false);
    Label(world, save.tutoText->transform(), "TutoTextLabel", {0.0f, 0.0f}, 28, {600.0f, 60.0f});
    save.japanFont = kJapanFont;

    engine::GameObject& row = Widget(world, hud, "FindedTreasure", {640.0f, 620.0f}, {240.0f, 48.0f}, true);
    FindedTreasure& found = row.AddComponent<FindedTreasure>();
    // Each icon has its own object name, but all of them share one sprite.
    const char* const icons[kTreasureBoxes] = {"TreasureIcon1", "TreasureIcon2", "TreasureIcon3", "TreasureIcon4"};
    for (int i = 0; i < kTreasureBoxes; ++i) {
        // The icons stand 60 apart at -90, -30, 30 and 90, centred on the row. With a width of 48
        // they reach from -114 to 114, inside the row's 240. A fifth icon would sit at 150 and
        // stick out, so the start and the row width depend on the count.
        const float x = -90.0f + 60.0f * static_cast<float>(i);
        found.icons.emplace_back(Picture(world, row.transform(), icons[i], {x, 0.0f}, {48.0f, 48.0f}, "TreasureIcon"));
    }
    save.findeTreasure = found;
}

}  // namespace scene
