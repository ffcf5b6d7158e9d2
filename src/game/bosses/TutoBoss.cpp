/*
 * Carries the tutorial's fight from the meeting to the catch that ends it. Hits arrive in
 * TakeMagic, where an ordinary one takes points and a black hole leads to Catch instead. Catch
 * takes the boss out of the fight, stops the spawner, clears the field and then schedules the
 * closing steps at 1, 3, 3.2 and 5 real seconds, the last of which switches this component off.
 */
#include "game/bosses/TutoBoss.hpp"

#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kFrostChance = 0.8f;
// The steps of the catch, in real seconds.
constexpr float kCloseAt = 1.0f;
constexpr float kFirstPlaceAt = 3.0f;
constexpr float kAurasOffAt = 3.2f;
constexpr float kSettleAt = 5.0f;

void ClearField() {
    if (ObjectPooler::instance != nullptr) ObjectPooler::instance->DisableAllWithEffect();
}

}  // namespace

void TutoBoss::Start() {
    ResetFightState();
}

void TutoBoss::OnEnable() {
    for (const engine::Ref<engine::GameObject>& effect : aura)
        ShowObject(effect, true);
}

void TutoBoss::VisitRefs(engine::RefVisitor& visit) {
    StoryBoss::VisitRefs(visit);
    visit(brain);
    visit(director);
    visit.Each(aura);
    visit(usemagicText);
}

// ---- Meeting ----

void TutoBoss::StartMeeting() {
    if (SaveManager::instance != nullptr) SaveManager::instance->AnalyticsEvent("meet_tutoBoss");
    // The same name goes to CloseMeeting, which clears the bool; if the two differ, the boss goes
    // on clapping into the fight.
    if (ani) ani->SetBool("Clapping", true);
    OpenMeeting(0.0f);
    // On real time, because OpenMeeting has stopped the clock. With the default values the talk
    // bubble shows at 5 s and the meeting ends at 10 s.
    AfterRealSeconds(meetingSeconds, &TutoBoss::EndMeeting);
}

// A boss caught during its meeting has ended the tutorial: no hint comes after it.
void TutoBoss::EndMeeting() {
    CloseMeeting("Clapping");
    if (!isAlive) return;
    UIManager* hud = UIManager::instance;
    if (hud != nullptr) ShowObject(hud->blackholeArrow, true);
    ShowObject(usemagicText, true);
    SaveManager* record = SaveManager::instance;
    if (record == nullptr || !record->tutoText) return;
    if (engine::Text* hint = record->tutoText->GetComponentInChildren<engine::Text>(true)) {
        hint->SetText(Localized::Text("드래그해서 마법을 사용하세요", "Drag to use magic.", "ドラッグして魔法を使います"));
    }
}

bool TutoBoss::MeetWithoutEvent() {
    meetPlayer = true;
    if (ani) {
        ani->SetBool("Clapping", false);
        ani->SetBool("Fly Idle", true);
    }
    if (aIDestination && Player::instance != nullptr) aIDestination->target = Player::instance->transform();
    // The frame goes on, so the boss may start its chase in the frame it meets the mage. This path
    // does not wait for a target to be sensed.
    return true;
}

engine::Vector3 TutoBoss::ShotAim() const {
    return AimPoint();
}

// ---- Magic ----

void TutoBoss::TakeMagic(PlayerMagic& magic) {
    if (magic.isGravity) StartGravity(magic);
    // A catch returns before any points are taken. With isAffectBlackHole off, the black hole
    // counts as an ordinary hit.
    if (magic.isBlackhole && isAffectBlackHole) {
        Catch();
        return;
    }
    // About four frost hits in five freeze the boss; the points are taken either way.
    if (magic.frost && gameObject().world().random().Value() < kFrostChance) {
        Freeze(static_cast<float>(magic.frostTime), true);
    }
    TakePoints(HitPoints(magic));
    // The excess of the last hit is dropped: 20 points less 50 leaves -30, and the bar goes back
    // to full. The second RefreshHP is needed because TakePoints has already drawn the empty bar.
    if (currentHp <= 0.0f) {
        currentHp = fullHp;
        RefreshHP();
    }
}

// ---- The catch ends the tutorial ----

void TutoBoss::Catch() {
    // The flag is not cleared again, so a boss object can be caught once.
    if (caught_) return;
    caught_ = true;
    // Must come before the delayed steps of a running meeting: ShowDialogue and EndMeeting look at
    // it and then leave the bubble, the clock and the hints alone.
    isAlive = false;
    // The closing timeline runs on the game clock.
    CutMeeting();
    SaveManager* record = SaveManager::instance;
    UIManager* hud = UIManager::instance;
    ShowObject(usemagicText, false);
    if (record != nullptr) ShowObject(record->tutoText, false);
    if (hud != nullptr) ShowObject(hud->blackholeArrow, false);
    if (GameManager::instance != nullptr) {
        // Stopped before ClearField below, or the spawner could refill the field just cleared.
        if (EnemySpawnPoints* spawner = GameManager::instance->spawnPoints.get()) spawner->StopSpawn();
    }
    if (brain) brain->defaultBlend = blendSeconds;
    if (engine::FreeLookCamera* camera = freeLookCamera.get()) camera->yAxis.value = catchCameraAxis;
    SetAgent(false);
    ShowBossCamera(true);
    ClearField();
    if (record != nullptr) record->endTuto = true;
    EnableComponent(Player::instance, false);
    AfterRealSeconds(kCloseAt, &TutoBoss::PlayClose);
    AfterRealSeconds(kFirstPlaceAt, &TutoBoss::PlaceMage);
    AfterRealSeconds(kAurasOffAt, &TutoBoss::AurasOff);
    AfterRealSeconds(kSettleAt, &TutoBoss::Settle);
}

void TutoBoss::PlayClose() {
    if (brain) brain->defaultBlend = blendSeconds;
    if (!director) return;
    // Both switches are needed: the director runs only when its object is active and the component
    // itself is enabled.
    director->gameObject().SetActive(true);
    director->SetEnabled(true);
}

void TutoBoss::PlaceMage() {
    const GameManager* registry = GameManager::instance;
    if (Player::instance == nullptr || registry == nullptr || !registry->humanStartPosition) return;
    Player::instance->transform().SetPosition(registry->humanStartPosition->position());
}

void TutoBoss::AurasOff() {
    // OnEnable shows the same effects again.
    for (const engine::Ref<engine::GameObject>& effect : aura)
        ShowObject(effect, false);
}

void TutoBoss::Settle() {
    // The second placing, 2 s after the first, undoes any move the mage made in between; the
    // second clearing takes what appeared since the catch.
    PlaceMage();
    ClearField();
    SetAgent(false);
    EnableComponent(aIDestination, false);
    SetEnabled(false);
}
