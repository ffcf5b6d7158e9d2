/*
 * Fills the menu panels with widgets and wires each button to the component that acts on it.
 * BuildMenus looks up the UIManager and hands it to three builders: the shop and settings builders
 * add their component to a panel the UIManager already refers to, while the daily reward builder
 * makes its own panel under the UIManager. Click listeners hold an engine::Ref and test it first,
 * so a press after the target is gone does nothing. The UIManager's shop, setting and
 * dailyRewardObject references must be set before BuildMenus runs, since an empty one skips the
 * widgets that depend on it.
 */
#include "scene/MenuScene.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/ui/DailyReward.hpp"
#include "game/core/ui/PresentImg.hpp"
#include "game/core/ui/PresentTxt.hpp"
#include "game/core/ui/Setting.hpp"
#include "game/core/ui/ShareText.hpp"
#include "game/core/ui/Shop.hpp"
#include "game/core/ui/UIManager.hpp"
#include "scene/HudWidgets.hpp"

namespace scene {

namespace {

// The shuriken's price label in BuildShop spells this number out in three languages, so change
// them together.
constexpr int kShurikenPrice = 5000;
constexpr const char* kStoreLink = "https://spellfield.example/store";
constexpr float kPanelPopSeconds = 0.3f;

// T is deduced from both the target and the method pointer, so the method must be declared in the
// target's own class, not in a base. The name goes to ButtonWidget twice, as the object's name and
// as its last argument; renaming a button changes both.
template <class T>
engine::Button& Bound(engine::World& world, engine::Transform& parent, const char* name, const engine::Vector2& at,
                      const engine::Vector2& size, T& target, void (T::*operation)()) {
    engine::Button& button = ButtonWidget(world, parent, name, at, size, name);
    button.onClick.AddListener([self = engine::Ref<T>(&target), operation] {
        if (self) (self.get()->*operation)();
    });
    return button;
}

void BuildShop(engine::World& world, UIManager& ui) {
    // No panel, no shop: the component is not added either.
    if (!ui.shop) return;
    engine::Transform& panel = *ui.shop;
    Shop& shop = panel.gameObject().AddComponent<Shop>();
    shop.shurikenPrice = kShurikenPrice;
    // Each row pairs a buy method with the Shop field that receives its button, so one loop serves
    // all three. The x values are 140 apart, which leaves 40 between buttons 100 wide and lets the
    // 140-wide price labels meet without overlapping. The potion and heart prices appear here only
    // as label text and must match what Shop charges.
    const struct {
        const char* name;
        float x;
        void (Shop::*buy)();
        engine::Ref<engine::Transform> Shop::*field;
        const char *korean, *english, *japanese;
    } items[] = {
        {"PotionBuyButton", -20.0f, &Shop::BuyPotion, &Shop::potion, "포션 300", "Potion 300", "ポーション 300"},
        {"HeartBuyButton", 120.0f, &Shop::BuyHeart, &Shop::heart, "하트 500", "Heart 500", "ハート 500"},
        {"ShurikenBuyButton", 260.0f, &Shop::BuyShuriken, &Shop::shuriken, "수리검 5000", "Shuriken 5000",
         "手裏剣 5000"},
    };
    for (const auto& item : items) {
        // Low on the panel's right, clear of the stick's area and of the companions above.
        engine::Button& button = Bound(world, panel, item.name, {item.x, -180.0f}, {100.0f, 100.0f}, shop, item.buy);
        TranslatedLabel(world, button.transform(), "PriceText", item.korean, item.english, item.japanese, {0.0f, -70.0f}, 18,
                {140.0f, 40.0f});
        // The dot binds tighter than .*, so this reads as shop.*(item.field).
        shop.*item.field = button.transform();
    }
}

// The seven days in a row; the HUD's daily button pops the panel in.
void BuildDailyReward(engine::World& world, UIManager& ui) {
    engine::Transform& panel = MenuPanel(world, ui.transform(), "DailyRewardPanel", true);
    TranslatedLabel(world, panel, "DailyTitle", "출석 보상", "Daily reward", "出席報酬", {0.0f, 200.0f}, 32, {500.0f, 60.0f});
    // Both tables are read at day - 1 and hold seven rows, so DailyReward::kDays must not exceed 7
    // unless they grow with it.
    const char* const days[][3] = {{"1일", "Day 1", "1日"}, {"2일", "Day 2", "2日"}, {"3일", "Day 3", "3日"},
                                   {"4일", "Day 4", "4日"}, {"5일", "Day 5", "5日"}, {"6일", "Day 6", "6日"},
                                   {"7일", "Day 7", "7日"}};
    const char* const rewards[][3] = {{"골드 1000", "Gold 1000", "ゴールド 1000"},
                                      {"포션 10", "Potion 10", "ポーション 10"},
                                      {"HP +30", "HP +30", "HP +30"},
                                      {"유도탄", "Guide missile", "誘導弾"},
                                      {"수리검", "Shuriken", "手裏剣"},
                                      {"공격력 업", "Power Up", "パワーアップ"},
                                      {"모든 마법 3단계", "All magic Lv 3", "全魔法 Lv 3"}};
    for (int day = 1; day <= DailyReward::kDays; ++day) {
        const std::string name = "Day" + std::to_string(day);
        // Centres the row on the panel: day 1 lands at -360, day 4 at 0 and day 7 at 360, with a
        // gap of 10 between buttons 110 wide.
        const float x = -360.0f + 120.0f * static_cast<float>(day - 1);
        engine::Button& button = ButtonWidget(world, panel, name.c_str(), {x, 0.0f}, {110.0f, 220.0f}, "DailyDay");
        const auto& label = days[day - 1];
        // Creation order matters here: DayText, RewardImage, then RewardText as third child.
        // GetText hangs under the picture, so it does not shift that count.
        TranslatedLabel(world, button.transform(), "DayText", label[0], label[1], label[2], {0.0f, 80.0f}, 18, {110.0f, 40.0f});
        engine::GameObject& picture = Widget(world, button.transform(), "RewardImage", {0.0f, -10.0f}, {90.0f, 90.0f});
        engine::Image& image = picture.AddComponent<engine::Image>();
        image.sprite = "DailyReward" + std::to_string(day);
        image.raycastTarget = false;
        // The label under the picture reads "Get" once the day is taken; the reward's name is the third child.
        Label(world, picture.transform(), "GetText", {0.0f, 0.0f}, 20, {90.0f, 40.0f});
        const auto& reward = rewards[day - 1];
        TranslatedLabel(world, button.transform(), "RewardText", reward[0], reward[1], reward[2], {0.0f, -80.0f}, 14,
                {110.0f, 40.0f});
        // Added after its children, so that it finds them when it wakes.
        DailyReward& gift = button.gameObject().AddComponent<DailyReward>();
        // Counted from 1, unlike the table rows.
        gift.indexNumber = day;
        gift.GetSprite = "DailyTaken";
        button.onClick.AddListener([self = engine::Ref<DailyReward>(gift)] {
            if (self) self->GetReward();
        });
    }
    // The panel is already built at this point; without an opener it merely has no button to show
    // it.
    if (!ui.dailyRewardObject) return;
    engine::GameObject& opener = *ui.dailyRewardObject;
    opener.AddComponent<engine::Image>().sprite = "DailyRewardButton";
    opener.AddComponent<engine::Button>().onClick.AddListener([target = engine::Ref<engine::Transform>(panel)] {
        if (!target) return;
        // A second press during the pop would otherwise leave the old tween writing the scale
        // alongside the new one. The scale drops to zero before the panel is switched on, so it
        // never shows at full size first, and real time lets it pop even while the game clock is
        // stopped.
        engine::Tween::KillAll(target);
        target->SetLocalScale(engine::Vector3(0.0f));
        target->gameObject().SetActive(true);
        engine::Tween::Scale(target, 1.0f, kPanelPopSeconds).SetEase(engine::Ease::InOutBounce).SetRealTime();
    });
}

void BuildSetting(engine::World& world, UIManager& ui) {
    if (!ui.setting) return;
    engine::Transform& panel = *ui.setting;
    Setting& setting = panel.gameObject().AddComponent<Setting>();
    setting.storeLink = kStoreLink;
    const struct {
        const char* name;
        void (Setting::*toggle)();
        engine::Ref<engine::Text> Setting::*label;
    } toggles[] = {{"SoundButton", &Setting::SoundMute, &Setting::soundText},
                   {"AutoMagicButton", &Setting::AutoMagic, &Setting::autoMagicText},
                   {"AutoPotionButton", &Setting::AutoPotion, &Setting::autoPotionText},
                   {"SeeAniButton", &Setting::SeeMagicAni, &Setting::seeAniText},
                   {"SeeBossAniButton", &Setting::SeeBossAni, &Setting::seeBossAniText}};
    // Five rows run down from here at 180, 108, 36, -36 and -108; the step of 72 leaves 12 between
    // buttons 60 high.
    float y = 180.0f;
    for (const auto& toggle : toggles) {
        engine::Button& button = Bound(world, panel, toggle.name, {-200.0f, y}, {340.0f, 60.0f}, setting, toggle.toggle);
        // The label gets no text here; Setting receives the reference to it.
        setting.*toggle.label = Label(world, button.transform(), "Label", {0.0f, 0.0f}, 20, {330.0f, 56.0f});
        y -= 72.0f;
    }

    engine::Button& share = Bound(world, panel, "ShareButton", {220.0f, 160.0f}, {220.0f, 70.0f}, setting, &Setting::Share);
    engine::Text& shareLabel = Label(world, share.transform(), "ShareLabel", {0.0f, 0.0f}, 20, {210.0f, 60.0f});
    shareLabel.SetText("친구에게 추천하기");
    share.gameObject().AddComponent<ShareText>().sharetext = shareLabel;
    engine::GameObject& box = Widget(world, share.transform(), "PresentBox", {100.0f, 30.0f}, {40.0f, 40.0f});
    box.AddComponent<engine::Image>().sprite = "PresentBox";
    box.GetComponent<engine::Image>()->raycastTarget = false;
    setting.presentBox = box;
    engine::Button& quit = Bound(world, panel, "QuitButton", {220.0f, 60.0f}, {220.0f, 70.0f}, setting, &Setting::GameQuit);
    TranslatedLabel(world, quit.transform(), "QuitText", "게임 종료", "Quit game", "ゲーム終了", {0.0f, 0.0f}, 20, {210.0f, 60.0f});

    // The present card; a touch puts it away.
    engine::Button& card = ButtonWidget(world, panel, "SharePresent", {220.0f, -80.0f}, {220.0f, 140.0f}, "PresentCard");
    // The card is only switched off, not destroyed, so the reference kept in setting.sharePrensent
    // stays good for showing it again.
    card.onClick.AddListener([target = engine::Ref<engine::GameObject>(card.gameObject())] {
        if (target) target->SetActive(false);
    });
    engine::GameObject& picture = Widget(world, card.transform(), "PresentImage", {0.0f, 20.0f}, {80.0f, 80.0f});
    engine::Image& image = picture.AddComponent<engine::Image>();
    image.raycastTarget = false;
    PresentImg& shownImage = picture.AddComponent<PresentImg>();
    shownImage.setting = setting;
    shownImage.sprites = {"PresentShuriken", "PresentHeart", "PresentPowerUp"};
    engine::Text& name = Label(world, card.transform(), "PresentText", {0.0f, -50.0f}, 18, {200.0f, 40.0f});
    name.gameObject().AddComponent<PresentTxt>().setting = setting;
    card.gameObject().SetActive(false);
    setting.sharePrensent = card.gameObject();
}

}  // namespace

// Call this once per UIManager: nothing checks for earlier widgets, so a second call would add
// another Shop, another Setting and a second set of buttons.
void BuildMenus(engine::World& world, CoreObjects&) {
    UIManager* ui = world.FindObjectOfType<UIManager>(true);
    if (ui == nullptr) return;
    BuildShop(world, *ui);
    BuildDailyReward(world, *ui);
    BuildSetting(world, *ui);
}

}  // namespace scene
