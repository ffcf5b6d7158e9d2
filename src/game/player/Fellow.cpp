/*
 * Runs a companion that stays near the mage and fights by itself. Each frame Update looks up the
 * nearest enemy and either engages it or roams, unless the companion has fallen or is stunned.
 * Engage only triggers a strike clip; the clip's events then open and close the sword collider or
 * show the magic circle. Hits come in through OnTriggerEnter or the timed re-check, and both end
 * in Damage, which may stun, call Die and arm the next re-check. Die leaves a real-time wait that
 * ends in Revive.
 */
#include "game/player/Fellow.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Math.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/Switches.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/player/Player.hpp"

namespace {

// Within this squared distance of the mage a companion stops roaming.
constexpr float kNearMageSqrDistance = 15.0f;
constexpr float kStillSqrSpeed = 1.0f;
// Counted in game time, while the waits below run in real time.
constexpr float kSleepSeconds = 5.0f;
constexpr float kFlashSeconds = 0.05f;
constexpr float kStunSeconds = 6.0f;
constexpr float kContinuousCheckSeconds = 0.5f;
// Squared, so a continuous attack keeps hitting within about 3.2 units.
constexpr float kContinuousSqrDistance = 10.0f;
constexpr float kReviveSeconds = 30.0f;
// A fallen companion comes back a few steps from the mage: integer offsets from -3 to 2.
constexpr int kReviveOffsetMin = -3;
constexpr int kReviveOffsetMax = 2;

void Spawn(const char* tag, const engine::Vector3& position) {
    if (ObjectPooler::instance != nullptr) ObjectPooler::instance->SpawnFromPool(tag, position);
}

}  // namespace

void Fellow::VisitRefs(engine::RefVisitor& visit) {
    visit(ai);
    visit(rangeSensor);
    visit(destinationSetter);
    visit(target);
    visit(ani);
    visit(sleep);
    visit(magicCircle);
    visit(swordCollider);
    visit(skinnedMeshRenderer);
    visit(hatRenderer);
    visit(continuosAttackTransform);
}

void Fellow::Start() {
    ai = GetComponent<engine::PathAgent>();
    destinationSetter = GetComponent<engine::DestinationSetter>();
    rangeSensor = GetComponent<engine::RangeSensor>();
    ani = GetComponent<engine::Animator>();
    if (ai) ai->endReachedDistance = attackRange;
    continuosAttackTransform.Reset();
    stun = false;
    sleepTimer = kSleepSeconds;
    attackDealy = fixedAttackDealy;
    currentHp = fullHp;
}

// ---- Each frame ----

void Fellow::Update() {
    if (!isAlive || stun) return;
    // The target is chosen anew each frame, and the setter is cleared with it so that an old enemy
    // does not steer the walk to a roaming point.
    target.Reset();
    if (destinationSetter) destinationSetter->target.Reset();
    if (rangeSensor) target = rangeSensor->GetNearest();
    if (engine::GameObject* enemy = target.get()) {
        Engage(*enemy);
    } else {
        Roam();
    }
}

// Far from the mage it walks to a random point around it; near, it rests, and an idle archer lies down.
void Fellow::Roam() {
    if (ai) ai->canMove = true;
    const Player* mage = Player::instance;
    if (mage == nullptr) return;
    const engine::Vector3 home = mage->transform().position();
    if (engine::SqrDistance(transform().position(), home) > kNearMageSqrDistance) {
        // Called on every frame spent far away, which keeps the timer full: the 5 seconds run only
        // while the archer rests near the mage.
        if (job == Job::Archer) WakeUp();
        if (ani) ani->SetBool("Run", true);
        // A new point is drawn only when the last path is finished or absent and none is being
        // computed; otherwise the goal would change every frame.
        if (ai && !ai->pathPending() && (ai->reachedEndOfPath() || !ai->hasPath())) {
            engine::Vector3 point = home + gameObject().world().random().InsideUnitSphere() * radius;
            point.y = 0.0f;
            ai->destination = point;
            ai->SearchPath();
        }
        return;
    }
    if (ai && engine::SqrMagnitude(ai->velocity()) >= kStillSqrSpeed) return;
    if (ani) ani->SetBool("Run", false);
    if (job != Job::Archer) return;
    sleepTimer -= engine::Time::deltaTime();
    if (sleepTimer <= 0.0f) {
        if (ani) ani->SetBool("Lay Ground", true);
        ShowObject(sleep, true);
    }
}

void Fellow::WakeUp() {
    sleepTimer = kSleepSeconds;
    if (ani) ani->SetBool("Lay Ground", false);
    ShowObject(sleep, false);
}

// `attackRange` is compared with the squared distance: the strike reaches its square root.
void Fellow::Engage(engine::GameObject& enemy) {
    const engine::Transform& at = enemy.transform();
    if (engine::SqrDistance(transform().position(), at.position()) > attackRange) {
        if (ai) ai->canMove = true;
        if (ani) ani->SetBool("Run", true);
        if (destinationSetter) destinationSetter->target = enemy.transform();
        return;
    }
    // The countdown runs only while the enemy is in reach and keeps its remainder when the enemy
    // steps out. With a delay of 2 seconds the strike starts on the first frame below zero, and
    // the next one waits a full 2 again.
    attackDealy -= engine::Time::deltaTime();
    if (ani) ani->SetBool("Run", false);
    if (ai) ai->canMove = false;
    if (attackDealy >= 0.0f) return;
    attackDealy = fixedAttackDealy;
    if (ani) ani->SetTrigger(job == Job::Knight ? "Melee Right Attack 02" : "Longbow Shoot Attack 01");
}

void Fellow::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "AniEvent") AniEvent(event.stringParameter);
}

// StartAttack and EndAttack must come as a pair in a clip: apart from a fall, nothing else here
// closes the sword collider.
void Fellow::AniEvent(std::string_view name) {
    if (name == "Shoot") {
        ShowObject(magicCircle, true);
    } else if (name == "StartAttack") {
        EnableComponent(swordCollider, true);
    } else if (name == "EndAttack") {
        EnableComponent(swordCollider, false);
    }
}

// ---- Hits ----

void Fellow::OnTriggerEnter(engine::Collider& other) {
    if (!isAlive || !other.gameObject().CompareTag("EnemyAttack")) return;
    if (const EnemyAttack* attack = other.GetComponent<EnemyAttack>()) Damage(*attack);
}

// Frost and camera shakes mean nothing to a companion. The continuous re-check may land on a fallen one:
// it falls again and its wait starts over.
void Fellow::Damage(const EnemyAttack& enemyAttack) {
    currentHp -= static_cast<float>(enemyAttack.power);
    Spawn("PlayerDamage", enemyAttack.transform().position());
    // A stun attack skips the red flash, whose quick return to white would wipe out the gray of
    // the stun.
    if (!enemyAttack.stunAttack) ChangeBodyColor(engine::Color::red, kFlashSeconds);
    // A stun attack during a stun still takes health but does not lengthen the stun.
    if (enemyAttack.stunAttack && !stun) Stun();
    if (currentHp <= 0.0f) {
        currentHp = 0.0f;
        Die();
    }
    // An attack that is also switched off below ends its own chain: the re-check finds its object
    // inactive and does not hit, unless it was switched on again by then.
    if (enemyAttack.continuousAttack) ArmContinuousCheck(enemyAttack);
    if (UIManager::instance != nullptr) UIManager::instance->RefreshHP();
    if (enemyAttack.disableAfterCrash) enemyAttack.gameObject().SetActive(false);
}

// The word is Korean in every language.
void Fellow::Stun() {
    stun = true;
    if (ani) ani->speed = 0.0f;
    ChangeBodyColor(engine::Color::gray, kStunSeconds);
    if (ObjectPooler::instance != nullptr) {
        const engine::Transform* anchor = transform().GetChild(0);
        const engine::Vector3 at = anchor != nullptr ? anchor->position() : transform().position();
        ObjectPooler::instance->DamageText("DamageText", at, "스턴", engine::Color::gray);
    }
    AfterRealSeconds(kStunSeconds, [](Fellow& fellow) {
        fellow.stun = false;
        if (fellow.ani) fellow.ani->speed = 1.0f;
    });
}

// The earlier tint is not saved: both renderers end up white, whatever color they had.
void Fellow::ChangeBodyColor(engine::Color color, float duration) {
    if (skinnedMeshRenderer) skinnedMeshRenderer->material().SetColor(color);
    if (hatRenderer) hatRenderer->material().SetColor(color);
    engine::Tween::DelayedCall(duration, [body = skinnedMeshRenderer, hat = hatRenderer] {
        if (body) body->material().SetColor(engine::Color::white);
        if (hat) hat->material().SetColor(engine::Color::white);
    })
        .SetRealTime()
        .SetTarget(engine::Ref<engine::Object>(gameObject()));
}

// Only one re-check waits at a time, so a blow that lands again while one is pending does not start a
// second chain of hits.
void Fellow::ArmContinuousCheck(const EnemyAttack& enemyAttack) {
    continuosAttackTransform = enemyAttack.transform();
    engine::Tween::Kill(continuousCheck_);
    continuousCheck_ = AfterRealSeconds(kContinuousCheckSeconds, [](Fellow& fellow) { fellow.CheckContinuousAttack(); });
}

void Fellow::CheckContinuousAttack() {
    // This call is already running, so its handle is dropped before Damage, which can arm the next
    // one. The chain goes on every half second while the attack's object stays active and in
    // range.
    continuousCheck_ = {};
    const engine::Transform* attack = continuosAttackTransform.get();
    const EnemyAttack* record = attack != nullptr ? attack->gameObject().GetComponent<EnemyAttack>() : nullptr;
    if (record != nullptr && attack->gameObject().activeInHierarchy() &&
        engine::SqrDistance(attack->position(), transform().position()) < kContinuousSqrDistance) {
        Damage(*record);
        return;
    }
    continuosAttackTransform.Reset();
}

// ---- Death and return ----

void Fellow::Die() {
    // Stops Update and new contacts at once, but a pending re-check still runs.
    isAlive = false;
    if (ai) {
        ai->canMove = false;
        ai->SetEnabled(false);
    }
    EnableComponent(destinationSetter, false);
    CloseBlows();
    if (ani) ani->SetTrigger("Die");
    gameObject().SetLayer(engine::LayerMask::NameToLayer("Default"));
    // A second fall restarts the wait instead of leaving the first one to revive it early.
    engine::Tween::Kill(revival_);
    revival_ = AfterRealSeconds(kReviveSeconds, [](Fellow& fellow) { fellow.Revive(); });
}

// A fall cuts the strike clip before its end event: its blow would stay open on the body.
void Fellow::CloseBlows() {
    EnableComponent(swordCollider, false);
    ShowObject(magicCircle, false);
}

void Fellow::Revive() {
    revival_ = {};
    gameObject().SetLayer(engine::LayerMask::NameToLayer("Player"));
    // Spawned before the move, at the place of the fall; the second Dust marks the place of
    // return.
    Spawn("Dust", transform().position());
    if (const Player* mage = Player::instance) {
        engine::Random& random = gameObject().world().random();
        const engine::Vector3 home = mage->transform().position();
        // The upper end of Range is exclusive, hence the + 1: Range(-3, 3) yields -3 to 2.
        const float i = static_cast<float>(random.Range(kReviveOffsetMin, kReviveOffsetMax + 1));
        const float j = static_cast<float>(random.Range(kReviveOffsetMin, kReviveOffsetMax + 1));
        transform().SetPosition(engine::Vector3(home.x + i, 0.0f, home.z + j));
    }
    Spawn("Dust", transform().position());
    Spawn("Heal", transform().position());
    if (ani) ani->Rebind();
    isAlive = true;
    currentHp = fullHp;
    // The agent's canMove is still false from Die; Roam or Engage sets it again on the next Update
    // that gets past the stun check.
    EnableComponent(ai, true);
    EnableComponent(destinationSetter, true);
}

// A step takes no captures: the companion is reached through a Ref when the time comes, and the
// step is skipped if it is gone. Callers keep the handle where a wait may need cancelling, as for
// the re-check and the revival.
engine::TweenHandle Fellow::AfterRealSeconds(float seconds, void (*step)(Fellow&)) {
    const engine::Ref<Fellow> self(this);
    return engine::Tween::DelayedCall(seconds, [self, step] {
               if (Fellow* fellow = self.get()) step(*fellow);
           })
        .SetRealTime()
        .SetTarget(engine::Ref<engine::Object>(gameObject()));
}
