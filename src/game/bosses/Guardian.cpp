#include "game/bosses/Guardian.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/DisableEvent.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/Switches.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kGroundHeight = 0.1f;
constexpr float kParkedAim = 999.0f;
constexpr float kAimWidth = 1.5f;
constexpr float kAimDraws = 2.0f;  // game seconds: the line widens
constexpr float kAimHolds = 2.0f;  // real seconds: the boss stands

}  // namespace

Guardian::Guardian() {
    meetingBool = "Relax";
    resistTextOnEveryBlackHole = true;
}

void Guardian::Awake() {
    CasterBoss::Awake();
    // The beam's hit object goes off with the rest at a death, a reset and a switch-off.
    if (skillAttack) hitObjects.push_back(skillAttack);
}

// Every switch-on heals the boss and puts it back; its fight is taken up only on its first frame.
void Guardian::OnEnable() {
    DefaultBoss::OnEnable();
}

void Guardian::Start() {
    ResetFight();
}

// An aim cut by the switch-off would hold the boss for good: its end never comes in a later life.
void Guardian::OnDisable() {
    CasterBoss::OnDisable();
    StopDrawing();
    if (waitUseSkill) {
        waitUseSkill = false;
        skillTimer3 = fixedSkillTimer3;
        if (ani) ani->SetBool("Longbow Aim 01", false);
    }
}

void Guardian::VisitRefs(engine::RefVisitor& visit) {
    CasterBoss::VisitRefs(visit);
    visit(firePoint);
    visit(skillAttack);
    visit(flake);
}

engine::Vector3 Guardian::Around(float spread, float height) {
    engine::Random& random = gameObject().world().random();
    const engine::Vector3 aim = AimPoint();
    const float x = random.Range(aim.x - spread, aim.x + spread);
    const float z = random.Range(aim.z - spread, aim.z + spread);
    return {x, height, z};
}

bool Guardian::Skills(float dt) {
    skillTimer -= dt;
    skillTimer2 -= dt;
    skillTimer3 -= dt;
    ObjectPooler* pool = ObjectPooler::instance;
    if (skillTimer < 0.0f) {
        for (int i = 0; i < kBlueMarkers && pool != nullptr; ++i) {
            engine::GameObject* marker = pool->GetSpawnFromPool("EnemyTargetBlue", Around(markerSpread, kGroundHeight));
            DisableEvent* blast = marker != nullptr ? marker->GetComponent<DisableEvent>() : nullptr;
            if (blast != nullptr) blast->effect = "NukeBlue";
        }
        skillTimer = fixedSkillTimer;
        Announce("drops blue markers");
    }
    if (skillTimer2 < 0.0f) {
        for (int i = 0; i < kCrossFires && pool != nullptr; ++i)
            pool->SpawnFromPool("CrossFire", Around(crossFireSpread, kGroundHeight));
        skillTimer2 = fixedSkillTimer2;
        Announce("calls cross-fire");
    }
    if (skillTimer3 < 0.0f) StartAim();
    // The chase goes on in the frame that started the aim.
    return true;
}

// A stunned mage is not shot at: the timer stays run out until the stun ends.
void Guardian::Attack() {
    if (Player::instance != nullptr && Player::instance->stun) return;
    CasterBoss::Attack();
}

void Guardian::BeforeFall() {
    CasterBoss::BeforeFall();
    StopDrawing();
    ShowObject(flake, false);
}

void Guardian::AnimationEvent(std::string_view str) {
    if (str != "Shoot") return;
    const engine::Vector3 from = firePoint ? firePoint->transform().position() : transform().position();
    SpawnFacing("HornProjedtile", from, AimPoint());
}

// ---- The aimed beam ----

void Guardian::StartAim() {
    if (pathAgent) pathAgent->canMove = false;
    SetAgent(false);
    if (ani) {
        ani->SetBool("Run", false);
        ani->SetBool("Longbow Aim 01", true);
    }
    waitUseSkill = true;
    skillTimer3 = kParkedAim;
    StopDrawing();
    const std::uint32_t aim = ++aim_;
    Announce("aims its beam");
    if (engine::LineRenderer* strip = line.get()) {
        strip->startWidth = 0.0f;
        strip->gameObject().SetActive(true);
        const engine::Ref<engine::LineRenderer> drawn(strip);
        const engine::Ref<Guardian> self(this);
        const std::uint32_t life = this->life();
        drawing_ = engine::Tween::Number(0.0f, kAimWidth, kAimDraws,
                                         [drawn](float width) {
                                             if (drawn) drawn->startWidth = width;
                                         })
                       .SetTarget(line)
                       .OnComplete([self, life, aim] {
                           Guardian* boss = self.get();
                           if (boss != nullptr && boss->IsLife(life)) boss->Drawn(aim);
                       });
    }
    AfterRealSeconds(kAimHolds, &Guardian::EndAim);
}

// The line is drawn: the beam shows for its own time, also when the stand ended first on a slowed clock.
void Guardian::Drawn(std::uint32_t aim) {
    drawing_ = {};
    if (engine::LineRenderer* strip = line.get()) strip->gameObject().SetActive(false);
    if (!isAlive || aim != aim_) return;
    ShowObject(skillAttack, true);
    // A reset or a fall closed its collider with the boss's other blows.
    if (skillAttack) EnableComponent(skillAttack->GetComponent<engine::Collider>(), true);
    AfterRealSeconds(beamSeconds, &Guardian::HideBeam, aim);
}

void Guardian::HideBeam(std::uint32_t aim) {
    if (aim == aim_) ShowObject(skillAttack, false);
}

void Guardian::EndAim() {
    // A fallen boss stays where it fell.
    if (isAlive) {
        SetAgent(true);
        if (pathAgent) pathAgent->canMove = true;
    }
    waitUseSkill = false;
    skillTimer3 = fixedSkillTimer3;
    if (ani) ani->SetBool("Longbow Aim 01", false);
}

void Guardian::StopDrawing() {
    if (drawing_) engine::Tween::Kill(drawing_);
    drawing_ = {};
}
