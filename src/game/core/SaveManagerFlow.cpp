// The road of a run: the tutorial's end, the advance after a boss, the run reset, and the small
// platform calls scene buttons make.
#include <algorithm>
#include <string>

#include "engine/core/World.hpp"
#include "engine/tween/Tween.hpp"
#include "game/bosses/TempAni.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr int kBaseHp = 100;
// Kills needed for the first magic card. CountTowardCard doubles the threshold and restarts the
// count each time, so the cards come after 10, then 20 more, then 40 more kills.
constexpr int kKillBonus = 10;
constexpr float kNextBossDelay = 1.0f;
constexpr float kArrowMessageSeconds = 3.0f;
// Entry 0 of the dialogue list lies outside this range, so ShowNextBoss never opens it.
constexpr int kFirstStageDialogue = 1;
constexpr int kLastStageDialogue = 3;
constexpr const char* kGameSceneName = "GameScene";

// Null when there is no GameManager or its spawn points are not set, so callers test the result.
EnemySpawnPoints* Spawner() {
    return GameManager::instance != nullptr ? GameManager::instance->spawnPoints.get() : nullptr;
}

}  // namespace

// Turns the tutorial into a fresh run: the progress fields go back to their start values first,
// then the HUD is refreshed, spawning starts and the record is saved.
void SaveManager::EndTutorial() {
    AnalyticsEvent("end_Tuto");
    UIManager* hud = UIManager::instance;
    Player* mage = Player::instance;
    if (hud != nullptr) {
        for (const auto& object : hud->disableTuto)
            ShowObject(object, true);
    }

    killBonus = kKillBonus;
    killCount = 0;
    addedHp = 0;
    phase = 1;
    // Only the run's gold is emptied; the lasting buyGold is left as it is.
    gold = 0;
    attackRange = 0;
    endTuto = true;
    guideMissile = false;
    ZeroRunValues();
    if (mage != nullptr) mage->fullHp = mage->currentHp = static_cast<float>(kBaseHp);
    if (hud != nullptr) ShowObject(hud->useMagic, false);
    ShowObject(tutoText, false);

    // ZeroRunValues has cleared the counts; this puts away the objects that are still in the
    // scene.
    DropRunCompanions();

    if (hud != nullptr) {
        hud->RefreshKillCount();
        hud->RefreshGold();
        hud->MagicRefresh();
        hud->RefreshHP();
        hud->RefreshPotionText();
    }

    if (EnemySpawnPoints* spawner = Spawner()) spawner->StartToSpawn();
    if (hud != nullptr) ShowObject(hud->tutoBlur, false);
    ShowObject(houseWagons, true);
    if (questEnemies) questEnemies->gameObject().SetActive(true);
    if (mage != nullptr) {
        ShowObject(mage->barrier, false);
        mage->SetEnabled(true);
        // The tutorial's wide detection radius goes with it.
        mage->RefreshAttackRange();
    }

    Save();

    ShowObject(treasures, true);
    if (hud != nullptr) ShowObject(hud->dailyRewardObject, true);
}

// One advance per cleared stage; the last boss's stage is as far as a run goes.
void SaveManager::GoToNextStage() {
    // Sent before phase changes, so the event carries the number of the stage just cleared.
    AnalyticsEvent("stage_" + std::to_string(phase) + "_clear");
    GameManager* registry = GameManager::instance;
    const int lastStage = registry != nullptr ? static_cast<int>(registry->bosses.size()) - 1 : phase + 1;
    // With five bosses lastStage is 4: phase 3 becomes 4, and phase 4 stays 4. The outer max keeps
    // phase from falling when the list is empty and lastStage is -1.
    phase = std::max(phase, std::min(phase + 1, lastStage));
    // Saved before the pause, so quitting while no boss is shown keeps the advance.
    Save();

    if (registry != nullptr) {
        for (const auto& boss : registry->bosses)
            ShowObject(boss, false);
    }

    const engine::Ref<SaveManager> self(this);
    engine::Tween::DelayedCall(kNextBossDelay, [self] {
        if (self) self->ShowNextBoss();
    }).SetRealTime();
}

void SaveManager::ShowNextBoss() {
    if (GameManager::instance != nullptr) {
        if (engine::GameObject* boss = GameManager::instance->BossOf(phase)) boss->SetActive(true);
    }
    UIManager* hud = UIManager::instance;
    const char* arrow = Localized::Text("화살표가 다음 타겟을 가르킵니다.", "Follow arrow that indicate next target.",
                                        "矢印が次のターゲットを指します.");
    engine::TweenHandle clear;
    // The handle is kept so that the dialogue branch below can cancel the message's timed end.
    if (hud != nullptr) clear = hud->ShowDescText(arrow, kArrowMessageSeconds);
    for (const auto& scene : dialogue)
        ShowObject(scene, false);
    // The size test covers a short list: with three entries, index 3 is in the stage range but
    // shows nothing.
    const bool hasDialogue = dialogueIndex >= kFirstStageDialogue && dialogueIndex <= kLastStageDialogue &&
                             dialogueIndex < static_cast<int>(dialogue.size());
    if (hasDialogue) {
        // The dialogue takes the message over: it stays until the dialogue replaces it.
        engine::Tween::Kill(clear);
        ShowObject(dialogue[static_cast<std::size_t>(dialogueIndex)], true);
    }
}

// Resets the whole run. Unlike EndTutorial it also removes the ground companions, stops fever and
// automatic movement, and ends by loading the record it has just saved.
void SaveManager::DieInit() {
    ++runResets;
    UIManager* hud = UIManager::instance;
    Player* mage = Player::instance;
    if (hud != nullptr) {
        hud->StopFever();
        hud->EndAutoMove();
    }
    if (mage != nullptr && mage->freeLookCamera) {
        mage->freeLookCamera->follow = mage->transform();
        mage->freeLookCamera->lookAt = mage->transform();
    }

    killBonus = kKillBonus;
    killCount = 0;
    gold = 0;
    guideMissile = false;
    endTuto = true;
    phase = 1;
    // Health gained from hearts and combos is lost; only the mushroom bonus carries into the new
    // run.
    addedHp = eventMushroom ? kMushroomHp : 0;
    attackRange = 0;
    ZeroRunValues();
    getShareBonus = false;
    if (mage != nullptr) mage->fullHp = mage->currentHp = static_cast<float>(kBaseHp);

    DropRunCompanions();
    // AddFellow instantiates these rather than taking them from the pool, so they are destroyed,
    // while the shurikens and flying companions are switched off.
    for (const auto& fellow : fellowList) {
        if (fellow) gameObject().world().Destroy(*fellow);
    }
    TempAni::InitAll(questEnemies.get());
    fellowList.clear();
    // fellowsAmount holds the purchased kinds and fellowList the live objects; both must be
    // emptied together or the purchase cap and the scene would disagree.
    fellowsAmount.clear();

    if (hud != nullptr) {
        hud->RefreshKillCount();
        hud->RefreshGold();
        hud->MagicRefresh();
        hud->RefreshHP();
        ShowObject(hud->tutoBlur, false);
    }
    if (mage != nullptr) {
        ShowObject(mage->barrier, false);
        mage->SetEnabled(true);
        mage->RefreshAttackRange();
    }

    if (EnemySpawnPoints* spawner = Spawner()) spawner->StartToSpawn();
    if (mage != nullptr) mage->isAlive = true;
    if (EnemySpawnPoints* spawner = Spawner()) spawner->ReloadMusic();

    if (hud != nullptr && hud->comboRecordText) hud->comboRecordText->gameObject().SetActive(false);
    if (mage != nullptr) {
        for (const auto& whirlWind : mage->whirlWinds)
            ShowObject(whirlWind, false);
    }

    // The reset values must be stored before Load runs, or it would work from what the previous
    // run left in the record.
    Save();
    Load();
}

void SaveManager::StartFirstPlayerName() {
    if (UIManager::instance != nullptr) UIManager::instance->ShowPlayerName(Localized::Text("대마도사", "Great Mage"), 2.0f);
    AnalyticsEvent("start_Tuto");
}

// Shows the boss of the current phase at once, without the pause, message or dialogue of the
// advance. Hiding all of them first leaves no earlier boss standing beside it.
void SaveManager::RefreshBoss() {
    GameManager* registry = GameManager::instance;
    if (registry == nullptr) return;
    for (const auto& boss : registry->bosses)
        ShowObject(boss, false);
    if (engine::GameObject* boss = registry->BossOf(phase)) boss->SetActive(true);
}

// The name is compared, never opened: the game has one scene.
void SaveManager::LoadScene(const std::string& str) {
    if (str != kGameSceneName) return;
    GameServices::Of(gameObject().world()).RequestScene(str);
}

void SaveManager::GoToReview() {
    GameServices::Of(gameObject().world()).device().RequestReview();
}

// The tiers, levels and stocks a run starts without.
void SaveManager::ZeroRunValues() {
    // Clears the stored numbers only, so callers pair it with DropRunCompanions for the objects.
    // They set gold, phase and addedHp themselves, as addedHp differs between them.
    fire = ice = wind = lightning = blackhole = 0;
    fireLevel = iceLevel = windLevel = lightningLevel = blackholeLevel = 0;
    shurikenAmount = 0;
    tinkerbellAmount = 0;
    power = 0;
    guideMissileAmount = 0;
    hpPotion = 0;
}

// The shurikens, the flying companion and the orbits of the run are gone.
void SaveManager::DropRunCompanions() {
    SwitchOffShurikenTinkerbell();
    // The lists are overwritten, not cleared, so they keep their length and their indices stay
    // valid.
    std::fill(orbitLevel.begin(), orbitLevel.end(), 0);
    std::fill(orbits.begin(), orbits.end(), false);
    // The record is already reset by now, even when there is no mage whose orbits could be hidden.
    if (Player::instance == nullptr) return;
    for (const auto& orbit : Player::instance->orbits) {
        if (orbit) orbit->gameObject().SetActive(false);
    }
}
