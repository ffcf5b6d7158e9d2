#include "game/bosses/Medusa.hpp"

#include "game/core/ObjectPooler.hpp"
#include "game/core/Switches.hpp"
#include "game/enemies/EnemyAttack.hpp"

Medusa::Medusa() {
    pulledDuringSkill = true;
}

void Medusa::OnEnable() {
    CasterBoss::OnEnable();
    // The line's own look, put back after each laser.
    lineMaterial = line ? engine::Ref<engine::Material>(line->sharedMaterial()) : nullptr;
}

void Medusa::VisitRefs(engine::RefVisitor& visit) {
    CasterBoss::VisitRefs(visit);
    visit(firePoint);
    visit(spark);
}

void Medusa::Attack() {
    AttackOrLaser();
}

void Medusa::BeforeFall() {
    CasterBoss::BeforeFall();
    ShowObject(spark, false);
}

// The missile leaves with the boss's own facing; its power stays on the pool member for later uses.
void Medusa::AnimationEvent(std::string_view str) {
    if (str != "Shoot" || ObjectPooler::instance == nullptr) return;
    const engine::Vector3 from = firePoint ? firePoint->transform().position() : transform().position();
    engine::GameObject* missile = ObjectPooler::instance->GetSpawnFromPool("DarkMissile", from);
    if (missile == nullptr) return;
    missile->transform().SetRotation(transform().rotation());
    if (EnemyAttack* hit = missile->GetComponent<EnemyAttack>()) hit->power = kMissilePower;
}
