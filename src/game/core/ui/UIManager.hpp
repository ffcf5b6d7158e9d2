#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "game/magic/MagicSlot.hpp"

// The single controller of the in-game interface: the HUD labels, the shared message line, the banners,
// the menu panels' pop-ins, the potion and auto-move buttons and the boss warp code. It stores nothing:
// what it shows lives in the progress record or on the mage. The fever, the ranking panel and the
// roulette's wheel are filled in by their own components.
class UIManager final : public engine::Behaviour<UIManager> {
public:
    static UIManager* instance;
    // The pending hide of the combo alarm and the pending clear of the potion message.
    engine::TweenHandle comboAlarmTween;
    engine::TweenHandle descTextTween;
    engine::Ref<engine::Image> hpBar;
    engine::Ref<engine::Image> hpBar2;
    engine::Ref<engine::Text> crystalText;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> hpText;
    engine::Ref<engine::Text> comboAlarmText;
    engine::Ref<engine::Text> potionText;
    // The one message line any component may write; the writer schedules its own clear.
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> killcountParentText;
    engine::Ref<engine::Text> killCountText;
    engine::Ref<engine::Text> playerNameText;  // its parent is the title banner's panel
    engine::Ref<engine::GameObject> warningBossAppear;
    // The magic-card panel the kill counter pops in; its cards fill themselves when shown.
    engine::Ref<engine::Transform> selectMagic;
    // The death panel, shown by the mage 2 s after it dies.
    engine::Ref<engine::GameObject> dieInfo;
    engine::Ref<engine::GameObject> tutoBlur;
    engine::Ref<engine::GameObject> buttonTuto;
    std::vector<engine::Ref<engine::GameObject>> disableTuto;
    engine::Ref<engine::GameObject> useMagic;
    engine::Ref<engine::GameObject> blackholeArrow;
    std::vector<engine::Ref<MagicSlot>> slots;
    engine::Ref<engine::Text> roulletAmountText;
    engine::Ref<engine::Text> bossClearText;
    // The panels. Nothing opens coinShop or crystalShop; they count only in the pause rule.
    engine::Ref<engine::Transform> setting;
    engine::Ref<engine::Transform> shop;
    engine::Ref<engine::Transform> upgradeMagic;
    engine::Ref<engine::Transform> learnMagic;
    // The learn-magic panel's card set: each opening shows it again, with new cards.
    engine::Ref<engine::GameObject> learnMagicCards;
    engine::Ref<engine::Transform> roullet;
    engine::Ref<engine::Transform> coinShop;
    engine::Ref<engine::Transform> crystalShop;
    engine::Ref<engine::Transform> comboRanking;
    // Fever and ranking widgets.
    engine::Ref<engine::GameObject> showFeverTimeText;
    engine::Ref<engine::GameObject> buttonFever;
    engine::Ref<engine::Text> feverAdText;
    engine::Ref<engine::Text> feverText;
    engine::Ref<engine::Text> comboRecordText;
    engine::Ref<engine::Text> rankingText;
    engine::Ref<engine::Text> showRanktext;
    engine::Ref<engine::Text> nextRankText;
    // The auto-move button's state label (the mage writes "On" and "Off") and its caption.
    engine::Ref<engine::Text> autoMoveText;
    engine::Ref<engine::Text> automoveTimeText;
    // Whether the open roulette advances the stage when it closes.
    bool showRoulletAd = false;
    std::vector<engine::Ref<engine::GameObject>> dialogue;
    engine::Ref<engine::GameObject> dialogueCamera;
    engine::Ref<engine::GameObject> rideButton;
    engine::Ref<engine::GameObject> flyButton;
    engine::Ref<engine::InputField> codeInput;
    engine::Ref<engine::Image> teleport;
    engine::Ref<engine::GameObject> dailyRewardObject;
    // The tier-3 banner: the name and, on the banner's object, the description.
    engine::Ref<engine::Text> magicNameText;
    engine::Ref<engine::Text> magicDescText;

    // The stage the open boss roulette was opened for: its close advances only from that stage, so two
    // openings for one boss advance once.
    int roulletPhase = -1;
    // Panels carrying PauseEnable that are open now.
    int openPauseEnables = 0;
    // Fever: its length in real seconds (a scene value), the seconds left, and the pending tick. The
    // countdown runs on real-time delayed calls, not on a routine of the HUD canvas, so hiding the canvas
    // never leaves the fever on for good.
    int feverSeconds = 180;
    int feverTimer = 0;
    engine::TweenHandle feverTick;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // ---- Labels and bars ----

    void RefreshAll();
    void RefreshHP();
    void RefreshPotionText();
    // The wallet: the run's gold and the lasting gold together.
    void RefreshGold();
    void RefreshCrystal();
    // Kills left to the next magic card.
    void RefreshKillCount();
    // Every slot redraws its icon for its tier.
    void MagicRefresh();
    void RefreshRoulletAmountText();

    // ---- The message line ----

    // Writes the message and schedules its own clear `clearAfter` real seconds later; an older pending
    // clear may still blank it first. Returns the clear.
    engine::TweenHandle ShowDescText(std::string_view text, float clearAfter);

    // ---- Banners ----

    void ShowComboAlarm(int combo);
    void ShowWarningBossAppear();
    // The title banner over the first front camera; `delay` real seconds later the clock runs again.
    void ShowPlayerName(std::string str, float delay);
    void ShowBossClearText();
    void ShowDialog(int num);

    // ---- Panels and the clock ----

    void ShowSetting();
    void ShowShop();
    void ShowMagicUpgrade();
    void ShowLearnMagic();
    void ShowLearnMagicAD();
    // Whether a panel that holds the clock at 0 is open: the shop, the upgrade, coin, crystal and
    // settings panels, the roulette, or any panel carrying PauseEnable.
    bool PausingPanelOpen() const;
    // Runs the clock again, unless a pausing panel is still open.
    void ResumeClock();

    // ---- Buttons ----

    void UseHPPotion();
    void GetPotionAD();
    void AutoMoveAD();
    void StartAutoMove();
    // The mage calls it when auto-move has brought it to the boss.
    void StopAutoMove();
    // The run reset's: auto-move off and forgotten.
    void EndAutoMove();
    // The boss warp code typed into codeInput.
    void CheckCode();

    // ---- Seams of the roulette and the fever ----

    // Opens the reward roulette; with true its close advances the stage it was opened for.
    void ShowRoullet(bool isRoulletADActive);
    // Closes the roulette, then advances the stage when the opening asked for it.
    void DisableRoulette();

    // ---- Fever (UIManagerFever.cpp) ----

    // The fever button: nothing while a fever runs.
    void FeverTimeAD();
    void FeverTime();
    // Ends the fever at once without bringing the saved tiers back (the run reset zeroes them).
    void StopFever();
    // The player's place on the combo ranking; the panel shows only during fever.
    void SeeRanking(const std::string& str, const std::string& nextrank);
    void ShowComboRecord();

private:
    void StartFeverTimer();
    void FeverCountdown();
    void EndFever();
    void SetFeverButton(bool clickable);
    void PopIn(const engine::Ref<engine::Transform>& panel);
};

// Whether an open panel holds the clock at 0 (false without a HUD).
bool ClockHeldByPanel();
// Sets the clock to `scale` unless an open panel holds it; that panel gives it back when it closes. Every end of
// a hit stop, an aim or a cinematic comes through here, so nothing runs the game behind a pausing panel.
void ResumeGameClock(float scale = 1.0f);
