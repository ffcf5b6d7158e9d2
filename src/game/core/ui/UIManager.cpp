/*
 * Draws the state held by the SaveManager and Player singletons and opens the panels over the
 * game. The Refresh methods read the values when called, so they belong after the change they are
 * to show. Panels, banners and messages run on real time where the game clock may stand still. The
 * clock starts again through ResumeGameClock, which first asks PausingPanelOpen. ShowRoullet and
 * DisableRoulette work as a pair: the first notes in showRoulletAd and roulletPhase whether a
 * stage advance is due, the second carries it out on closing.
 */
#include "game/core/ui/UIManager.hpp"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Format.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/GraphicTween.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/SingleInstance.hpp"
#include "game/core/Switches.hpp"
#include "game/core/ui/Spin.hpp"
#include "game/player/Player.hpp"
#include "game/services/AdManager.hpp"

// Claimed in Awake and released in OnDestroy. It is null before the first Awake, so users test it
// first.
UIManager* UIManager::instance = nullptr;

namespace {

// Labels move in real time, bars in game time.
constexpr float kLabelSeconds = 0.25f;
constexpr float kBarSeconds = 0.25f;
constexpr float kWarningSeconds = 4.0f;
constexpr float kComboAlarmScale = 1.25f;
constexpr float kComboAlarmSeconds = 0.15f;
constexpr float kComboAlarmHide = 0.5f;
constexpr float kBossClearSeconds = 0.5f;
constexpr float kBossClearHide = 1.25f;
constexpr float kPopInSeconds = 0.3f;
constexpr float kRoulettePopInSeconds = 1.0f;
constexpr float kNoPotionSeconds = 2.0f;
// One character is three bytes in UTF-8, so trimming has to remove the whole sequence at a time.
constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";

// An unassigned panel counts as closed. For others the state in the hierarchy decides, not just
// the object's own switch.
bool IsOpen(const engine::Ref<engine::Transform>& panel) {
    return panel && panel->gameObject().activeInHierarchy();
}

// Takes int and 64-bit values alike, so callers can widen a sum before it is shown. The digits
// live in a stack buffer and have to reach the label before it goes out of scope.
template <class Number>
void ShowNumber(const engine::Ref<engine::Text>& label, Number value) {
    if (!label) return;
    engine::FormatBuffer buffer;
    label->SetText(engine::FormatInt(value, buffer));
}

// Stops the label's tweens and tweens it to `value` in real time, scrambling with digits.
void ScrambleTo(const engine::Ref<engine::Text>& label, int value) {
    if (!label) return;
    // An older tween left running could go on writing its own digits over the new number.
    engine::Tween::KillAll(label);
    engine::FormatBuffer buffer;
    engine::GraphicTween::Text(label, engine::FormatInt(value, buffer), kLabelSeconds, engine::ScrambleMode::Numerals)
        .SetRealTime();
}

// Left on the game clock. The handle is returned so that RefreshHP can chain the trailing bar to
// it.
engine::TweenHandle FillTo(const engine::Ref<engine::Image>& bar, float fill) {
    return engine::GraphicTween::Fill(bar, fill, kBarSeconds);
}

// The callback keeps its own copy of the ref, so the caller's may go out of scope. The handle lets
// a caller cancel the hiding, as ShowComboAlarm does.
engine::TweenHandle HideLater(const engine::Ref<engine::GameObject>& object, float seconds) {
    return engine::Tween::DelayedCall(seconds, [object] { ShowObject(object, false); }).SetRealTime();
}

// The result is a view into the caller's text, which has to outlive it. Marks inside the text
// stay; a text made of nothing else becomes empty.
std::string_view TrimZeroWidthSpaces(std::string_view text) {
    while (text.starts_with(kZeroWidthSpace))
        text.remove_prefix(kZeroWidthSpace.size());
    while (text.ends_with(kZeroWidthSpace))
        text.remove_suffix(kZeroWidthSpace.size());
    return text;
}

// Only the name is lowered, so a typed capital does not match one: for a boss named Golem, golem
// passes and Golem fails.
bool EqualsLowerCase(std::string_view typed, const std::string& name) {
    if (typed.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The cast to unsigned char is required, as tolower is undefined for negative char values
        // other than EOF.
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
        if (typed[i] != lower) return false;
    }
    return true;
}

void PlayEffect(AudioManager::EffectClips clip) {
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(clip);
}

}  // namespace

void UIManager::Awake() {
    ClaimInstance(instance, *this);
}

void UIManager::Start() {
    // Only the manager held in instance writes the first labels; another copy stops here.
    if (instance != this) return;
    RefreshAll();
    if (autoMoveText) autoMoveText->SetText("");
}

void UIManager::OnDestroy() {
    ReleaseInstance(instance, *this);
}

void UIManager::VisitRefs(engine::RefVisitor& visit) {
    visit(hpBar);
    visit(hpBar2);
    visit(crystalText);
    visit(goldText);
    visit(hpText);
    visit(comboAlarmText);
    visit(potionText);
    visit(descText);
    visit(killcountParentText);
    visit(killCountText);
    visit(playerNameText);
    visit(warningBossAppear);
    visit(selectMagic);
    visit(dieInfo);
    visit(tutoBlur);
    visit(buttonTuto);
    visit.Each(disableTuto);
    visit(useMagic);
    visit(blackholeArrow);
    visit.Each(slots);
    visit(roulletAmountText);
    visit(bossClearText);
    visit(setting);
    visit(shop);
    visit(upgradeMagic);
    visit(learnMagic);
    visit(learnMagicCards);
    visit(roullet);
    visit(coinShop);
    visit(crystalShop);
    visit(comboRanking);
    visit(showFeverTimeText);
    visit(buttonFever);
    visit(feverAdText);
    visit(feverText);
    visit(comboRecordText);
    visit(rankingText);
    visit(showRanktext);
    visit(nextRankText);
    visit(autoMoveText);
    visit(automoveTimeText);
    visit.Each(dialogue);
    visit(dialogueCamera);
    visit(rideButton);
    visit(flyButton);
    visit(codeInput);
    visit(teleport);
    visit(dailyRewardObject);
    visit(magicNameText);
    visit(magicDescText);
}

// ---- Labels and bars ----

void UIManager::RefreshAll() {
    // Covers hit points, potions and gold. Crystals, kills and the roulette amount have refreshes
    // of their own and are not drawn here.
    RefreshHP();
    RefreshPotionText();
    RefreshGold();
}

// The bars follow on the game clock, the trailing one after the live one; the label does not wait.
void UIManager::RefreshHP() {
    const SaveManager* record = SaveManager::instance;
    const Player* mage = Player::instance;
    if (record == nullptr || mage == nullptr) return;
    // The record stores what was added to a base of 100, so an addedHp of 50 means a maximum of
    // 150. It is widened first so the addition cannot overflow.
    const std::int64_t maximum = static_cast<std::int64_t>(record->addedHp) + 100;

    if (hpText) {
        engine::FormatBuffer current;
        engine::FormatBuffer full;
        const std::string_view currentText = engine::FormatFloat(mage->currentHp, current);
        const std::string_view fullText = engine::FormatInt(maximum, full);
        // Room for both numbers, the three characters between them and the closing null.
        char label[2 * engine::kFormatBufferSize + 4];
        const int length = std::snprintf(label, sizeof(label), "%.*s / %.*s", static_cast<int>(currentText.size()),
                                         currentText.data(), static_cast<int>(fullText.size()), fullText.data());
        engine::Tween::KillAll(hpText);
        // A negative length means that formatting failed, and then no new text is started.
        if (length > 0) {
            engine::GraphicTween::Text(hpText, std::string_view(label, static_cast<std::size_t>(length)),
                                       kLabelSeconds)
                .SetRealTime();
        }
    }

    if (!hpBar) return;
    // A maximum of 0, which an addedHp of -100 would give, must not be divided by and yields an
    // empty bar. Otherwise 75 of 150 gives 0.5.
    const float fill = maximum != 0 ? mage->currentHp / static_cast<float>(maximum) : 0.0f;
    engine::Tween::KillAll(hpBar);
    // The trailing bar starts when the live one has arrived. Its ref is copied into the callback
    // and tested there, because the bar may be gone by then.
    FillTo(hpBar, fill).OnComplete([trailing = hpBar2, fill] {
        if (trailing) FillTo(trailing, fill);
    });
}

void UIManager::RefreshPotionText() {
    if (SaveManager::instance != nullptr) ScrambleTo(potionText, SaveManager::instance->hpPotion);
}

void UIManager::RefreshGold() {
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr || !goldText) return;
    // The number is written at once, so a tween still running on the label has to end first or it
    // could overwrite it.
    engine::Tween::KillAll(goldText);
    ShowNumber(goldText, static_cast<std::int64_t>(record->gold) + record->buyGold);
}

void UIManager::RefreshCrystal() {
    if (SaveManager::instance != nullptr) ScrambleTo(crystalText, SaveManager::instance->crystal);
}

void UIManager::RefreshKillCount() {
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    // Counts down the kills still needed: a killBonus of 100 with a killCount of 30 shows 70.
    ShowNumber(killCountText, static_cast<std::int64_t>(record->killBonus) - record->killCount);
}

void UIManager::MagicRefresh() {
    for (const engine::Ref<MagicSlot>& slot : slots) {
        if (slot) slot->MagicInit();
    }
}

void UIManager::RefreshRoulletAmountText() {
    if (SaveManager::instance != nullptr) ShowNumber(roulletAmountText, SaveManager::instance->roulletAmount);
}

// ---- The message line ----

engine::TweenHandle UIManager::ShowDescText(std::string_view text, float clearAfter) {
    // The handle belongs to the pending clear. A caller that may show texts in quick succession
    // has to keep it and kill it before the next one, or the older clear would blank the newer
    // text early. Without a label the handle is empty.
    if (!descText) return {};
    descText->SetText(text);
    return engine::Tween::DelayedCall(clearAfter, [label = descText] {
                                          if (label) label->SetText("");
                                      })
        .SetRealTime();
}

// ---- Banners ----

void UIManager::ShowComboAlarm(int combo) {
    // The earlier hide is cancelled first: a combo arriving 0.4 seconds after the last would
    // otherwise disappear 0.1 seconds later.
    engine::Tween::Kill(comboAlarmTween);
    if (!comboAlarmText) return;
    ShowNumber(comboAlarmText, combo);
    comboAlarmText->gameObject().SetActive(true);
    const engine::Ref<engine::Transform> label = comboAlarmText->transform();
    // Taking zero seconds, this sets the starting size of 1.25, from which the next tween springs
    // back to 1. Both run on the game clock, while the hiding runs in real time.
    engine::Tween::Scale(label, kComboAlarmScale, 0.0f);
    engine::Tween::Scale(label, 1.0f, kComboAlarmSeconds).SetEase(engine::Ease::OutElastic);
    comboAlarmTween = HideLater(comboAlarmText->gameObject(), kComboAlarmHide);
}

void UIManager::ShowWarningBossAppear() {
    if (!warningBossAppear) return;
    warningBossAppear->SetActive(true);
    HideLater(warningBossAppear, kWarningSeconds);
}

void UIManager::ShowPlayerName(std::string str, float delay) {
    // What is shown and hidden is the parent of the name label. Without a label or a parent this
    // stays empty.
    engine::Ref<engine::GameObject> panel;
    if (playerNameText) {
        playerNameText->SetText(str);
        if (engine::Transform* parent = playerNameText->transform().parent()) panel = parent->gameObject();
    }
    ShowObject(panel, true);
    engine::Ref<engine::GameObject> camera;
    if (Player::instance != nullptr && !Player::instance->frontCamera.empty()) camera = Player::instance->frontCamera[0];
    ShowObject(camera, true);
    const engine::Ref<UIManager> self(this);
    // The delay has to be in real time: its callback is what resumes the clock, so on a stopped
    // game clock it would not arrive. Panel and camera are captured apart from self, so they are
    // still switched off when this manager is gone.
    engine::Tween::DelayedCall(delay, [self, panel, camera] {
        ShowObject(panel, false);
        if (self) self->ResumeClock();
        ShowObject(camera, false);
    }).SetRealTime();
}

void UIManager::ShowBossClearText() {
    if (!bossClearText) return;
    const engine::Ref<engine::Transform> banner = bossClearText->transform();
    // Tweens of an earlier banner are ended before the scale is zeroed, or they could change it
    // again while the new one opens.
    engine::Tween::KillAll(banner);
    banner->SetLocalScale(engine::Vector3(0.0f));
    bossClearText->gameObject().SetActive(true);
    engine::Tween::Scale(banner, 1.0f, kBossClearSeconds).SetEase(engine::Ease::OutElastic).SetRealTime();
    HideLater(bossClearText->gameObject(), kBossClearHide);
}

void UIManager::ShowDialog(int num) {
    // A number outside the list switches on neither the dialogue nor its camera.
    if (num < 0 || num >= static_cast<int>(dialogue.size())) return;
    ShowObject(dialogueCamera, true);
    ShowObject(dialogue[static_cast<std::size_t>(num)], true);
}

// ---- Panels and the clock ----

void UIManager::PopIn(const engine::Ref<engine::Transform>& panel) {
    if (!panel) return;
    // The order matters: old tweens end first so none disturbs the zero scale, and the scale is
    // set before activation so the panel does not flash at full size. The growth runs in real time
    // because an open panel may hold the clock.
    engine::Tween::KillAll(panel);
    panel->SetLocalScale(engine::Vector3(0.0f));
    panel->gameObject().SetActive(true);
    engine::Tween::Scale(panel, 1.0f, kPopInSeconds).SetEase(engine::Ease::InOutBounce).SetRealTime();
}

void UIManager::ShowSetting() {
    PopIn(setting);
}

void UIManager::ShowShop() {
    PopIn(shop);
}

void UIManager::ShowMagicUpgrade() {
    PopIn(upgradeMagic);
}

void UIManager::ShowLearnMagic() {
    PopIn(learnMagic);
    ShowObject(learnMagicCards, true);
}

void UIManager::ShowLearnMagicAD() {
    ShowLearnMagic();
}

// Besides the six panels listed, a positive openPauseEnables also holds the clock. The learnMagic
// panel is not in the list, so by itself it does not count here.
bool UIManager::PausingPanelOpen() const {
    for (const engine::Ref<engine::Transform>* panel :
         {&shop, &upgradeMagic, &coinShop, &crystalShop, &setting, &roullet}) {
        if (IsOpen(*panel)) return true;
    }
    return openPauseEnables > 0;
}

void UIManager::ResumeClock() {
    ResumeGameClock();
}

// Without a manager there is no panel to ask, so the clock counts as free and ResumeGameClock goes
// on.
bool ClockHeldByPanel() {
    return UIManager::instance != nullptr && UIManager::instance->PausingPanelOpen();
}

// While a panel holds the clock the requested scale is dropped, not stored. Whoever closes the
// last panel has to ask again, as Setting does when it is disabled.
void ResumeGameClock(float scale) {
    if (!ClockHeldByPanel()) engine::Time::SetTimeScale(scale);
}

// ---- Buttons ----

void UIManager::UseHPPotion() {
    SaveManager* record = SaveManager::instance;
    Player* mage = Player::instance;
    if (record == nullptr) return;
    // A dead mage keeps its potion: it would stay dead with full hit points.
    if (record->hpPotion > 0 && mage != nullptr && mage->isAlive) {
        // The count drops before the label and the save, so both carry the new amount: 3 potions
        // become 2 on screen and in the record.
        --record->hpPotion;
        RefreshPotionText();
        ShowObject(mage->healEffect, true);
        PlayEffect(AudioManager::EffectClips::Heal);
        record->Save();
        return;
    }
    PlayEffect(AudioManager::EffectClips::InCorrect);
    // The clear of an earlier message is cancelled, so this one stays for its full two seconds.
    engine::Tween::Kill(descTextTween);
    descTextTween = ShowDescText(Localized::Text("포션이 없습니다.", "No potion"), kNoPotionSeconds);
}

void UIManager::GetPotionAD() {
    SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    // Counted and logged before the AdManager is looked for, so rewardPlay counts requests and not
    // finished adverts.
    ++record->rewardPlay;
    record->AnalyticsEvent("reward_getpotion");
    // A completed advert grants the ten potions.
    if (AdManager::instance == nullptr) return;
    // Set before the advert starts, since ShowRewardAD takes no argument that would tell which
    // reward it is for.
    AdManager::instance->adType = AdManager::AdType::Potion;
    AdManager::instance->ShowRewardAD();
}

// Two flags work together: the record's autoMove says that the feature is on offer, the mage's
// says whether it moves by itself now. Once the record's flag is set, a press just switches the
// movement, and does nothing while riding. Before that, a press is counted, logged and passed to
// StartAutoMove.
void UIManager::AutoMoveAD() {
    SaveManager* record = SaveManager::instance;
    Player* mage = Player::instance;
    if (record == nullptr || mage == nullptr) return;
    if (record->autoMove) {
        if (mage->ride) return;
        if (mage->autoMove) {
            StopAutoMove();
        } else {
            mage->AutoMoveOn();
        }
        return;
    }
    ++record->rewardPlay;
    record->AnalyticsEvent("reward_automove");
    StartAutoMove();
}

// Works as a toggle: called with the record's flag already set, it clears the flag and stops the
// mage. AutoMoveAD calls it only with the flag clear, so from there it starts the movement.
void UIManager::StartAutoMove() {
    SaveManager* record = SaveManager::instance;
    Player* mage = Player::instance;
    if (automoveTimeText) automoveTimeText->SetText(Localized::Text("자동이동", "Auto move"));
    if (record == nullptr || mage == nullptr) return;
    if (record->autoMove) {
        record->autoMove = false;
        mage->AutoMoveOff();
    } else {
        mage->AutoMoveOn();
        record->autoMove = true;
    }
}

// Leaves the record's flag set, so the next press in AutoMoveAD can start the movement again
// without another count.
void UIManager::StopAutoMove() {
    if (Player::instance != nullptr) Player::instance->AutoMoveOff();
}

// Unlike StopAutoMove, this also clears the record's flag and empties the autoMoveText label, so
// the next press goes through StartAutoMove again.
void UIManager::EndAutoMove() {
    if (Player::instance != nullptr) Player::instance->AutoMoveOff();
    if (autoMoveText) autoMoveText->SetText("");
    if (automoveTimeText) automoveTimeText->SetText(Localized::Text("자동이동", "Auto move"));
    if (SaveManager::instance != nullptr) SaveManager::instance->autoMove = false;
}

// The code is compared as typed against each boss's name in lower case. The tutorial boss is no stage:
// warping to it would stop every save and rerun the tutorial's end, so it answers as a wrong code.
void UIManager::CheckCode() {
    if (!codeInput) return;
    // Zero-width spaces at the ends would make each comparison fail on length, so they are cut off
    // first.
    const std::string_view typed = TrimZeroWidthSpaces(codeInput->text());
    GameManager* registry = GameManager::instance;
    engine::GameObject* match = nullptr;
    int stage = 0;
    if (registry != nullptr) {
        for (const engine::Ref<engine::GameObject>& boss : registry->bosses) {
            if (!boss || !EqualsLowerCase(typed, boss->name())) continue;
            match = boss.get();
            // The stage is the boss's place among its siblings, not its index in the bosses list.
            stage = match->transform().GetSiblingIndex();
            break;
        }
    }
    // With 10 bosses, stages 1 to 9 pass. A match can only come from the registry, so testing it
    // first also guards the read of the registry's size.
    const bool isStage = match != nullptr && stage >= 1 && stage < static_cast<int>(registry->bosses.size());
    if (isStage) {
        // The whole list is hidden before the match is shown, so a boss that was already out does
        // not stay beside it.
        for (const engine::Ref<engine::GameObject>& boss : registry->bosses)
            ShowObject(boss, false);
        PlayEffect(AudioManager::EffectClips::Select);
        match->SetActive(true);
        SaveManager::instance->phase = stage;
    } else {
        GameServices::Of(gameObject().world()).device().ShowAlert("Invalid Code", "Invalid code :Please check code");
    }
    // The input closes after a right and a wrong code alike.
    codeInput->gameObject().SetActive(false);
}

// ---- Seams of the roulette and the fever ----

// A second opening while the panel is open never clears the first one's advance.
void UIManager::ShowRoullet(bool isRoulletADActive) {
    const int stage = SaveManager::instance != nullptr ? SaveManager::instance->phase : -1;
    if (IsOpen(roullet)) {
        // The stage is noted only when the flag turns from false to true. If the wheel was opened
        // with the flag at stage 5, a later call at stage 6 keeps 5.
        if (isRoulletADActive && !showRoulletAd) roulletPhase = stage;
        showRoulletAd = showRoulletAd || isRoulletADActive;
        return;
    }
    showRoulletAd = isRoulletADActive;
    // Kept so that DisableRoulette can tell whether the stage has changed while the wheel was
    // open.
    roulletPhase = isRoulletADActive ? stage : -1;
    ShowObject(tutoBlur, false);
    if (!roullet) {
        // With no wheel to show, nobody would close it, so the closing step runs now and a due
        // advance is not lost.
        DisableRoulette();
        return;
    }
    engine::Tween::KillAll(roullet);
    roullet->SetLocalScale(engine::Vector3(0.0f));
    roullet->gameObject().SetActive(true);
    engine::Tween::Scale(roullet, 1.0f, kRoulettePopInSeconds).SetEase(engine::Ease::OutElastic).SetRealTime();
}

void UIManager::DisableRoulette() {
    if (roullet) {
        if (const Spin* spin = roullet->gameObject().GetComponent<Spin>(); spin != nullptr && spin->result)
            spin->result->gameObject().SetActive(false);
        roullet->gameObject().SetActive(false);
    }
    // The advance needs the stage to be the one noted at opening: opened at 5 and closed at 6, it
    // does nothing, so no stage is skipped.
    const bool advance = showRoulletAd && SaveManager::instance != nullptr && SaveManager::instance->phase == roulletPhase;
    // Both fields are reset before GoToNextStage, so a roulette call made from within it would not
    // meet the old request again.
    showRoulletAd = false;
    roulletPhase = -1;
    if (advance) SaveManager::instance->GoToNextStage();
}
