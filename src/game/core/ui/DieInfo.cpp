#include "game/core/ui/DieInfo.hpp"

#include "engine/tween/Tween.hpp"
#include "engine/ui/GraphicTween.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/player/Player.hpp"

namespace {

EnemySpawnPoints* Spawner() {
    return GameManager::instance != nullptr ? GameManager::instance->spawnPoints.get() : nullptr;
}

}  // namespace

void DieInfo::OnEnable() {
    ++life_;
    // A mage revived while the panel was on its way answers the death already.
    if (Player::instance != nullptr && Player::instance->isAlive) {
        gameObject().SetActive(false);
        return;
    }
    if (dieButtonText) dieButtonText->SetText("부활하기");
    if (adImage) adImage->SetActive(false);
    SetAnswerable(true);
}

void DieInfo::VisitRefs(engine::RefVisitor& visit) {
    visit(dieButtonText);
    visit(adImage);
    visit(blackImage);
    visit(revivalButton);
    visit(giveUpButton);
}

void DieInfo::SetAnswerable(bool answerable) {
    if (revivalButton) revivalButton->interactable = answerable;
    if (giveUpButton) giveUpButton->interactable = answerable;
}

void DieInfo::ShowRevivalAD() {
    if (revivalButton && !revivalButton->interactable) return;
    SetAnswerable(false);
    if (SaveManager* record = SaveManager::instance) {
        ++record->rewardPlay;
        record->AnalyticsEvent("reward_revival");
    }
    gameObject().SetActive(false);
    if (Player::instance != nullptr) Player::instance->Revival();
}

// Timed calls, not a routine on the panel: they hold Refs and the opening's number, and go on whatever
// switches the panel off meanwhile.
void DieInfo::DieInit() {
    if (giveUpButton && !giveUpButton->interactable) return;
    SetAnswerable(false);
    if (EnemySpawnPoints* spawner = Spawner()) spawner->StopSpawn();
    if (blackImage) {
        blackImage->SetFillAmount(0.0f);
        engine::GraphicTween::Fill(blackImage, 1.0f, coverSeconds).SetRealTime();
    }
    const engine::Ref<DieInfo> self(this);
    const int life = life_;
    engine::Tween::DelayedCall(coverSeconds, [self, life] {
        if (self && self->life_ == life) self->ResetRun();
    }).SetRealTime();
    engine::Tween::DelayedCall(restartSeconds, [self, life] {
        if (self && self->life_ == life) self->RestartPlay();
    }).SetRealTime();
}

void DieInfo::ResetRun() {
    if (SaveManager* record = SaveManager::instance) {
        record->DieInit();
        record->Load();
    }
    if (Player::instance != nullptr && Player::instance->ani) Player::instance->ani->Rebind();
    if (AudioManager::instance != nullptr) AudioManager::instance->StopSound();
    if (ObjectPooler::instance != nullptr) ObjectPooler::instance->DisableAll();
}

// The reset stopped the music after the spawner chose it; the spawner changes music only on a new
// territory, so it is chosen again here.
void DieInfo::RestartPlay() {
    if (EnemySpawnPoints* spawner = Spawner()) {
        spawner->StartToSpawn();
        spawner->ReloadMusic();
    }
    if (blackImage) engine::GraphicTween::Fill(blackImage, 0.0f, coverSeconds).SetRealTime();
    gameObject().SetActive(false);
}
