/*
 * Puts a boss on its stored stage in an emptied field and lets a test strike it by hand. SetUp
 * finds the boss and asks the derived fixture's Fighter for the component that takes the touches.
 * The hit helpers build a tagged trigger object with its attack component and pass the collider
 * straight to OnTriggerEnter, so a hit lands at the moment of the call and needs no overlap or
 * frame.
 */
#include "BossFight.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/ui/Text.hpp"
#include "game/bosses/JesterBoss.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/enemies/EnemySpawnPoints.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Fellow.hpp"
#include "game/player/FellowAttack.hpp"
#include "game/player/Player.hpp"
#include "game/player/PlayerDagger.hpp"

namespace bosstest {

namespace {

// The two powers differ, so a damage figure tells which companion's power was used.
constexpr int kKnightPower = 25;
constexpr int kArcherPower = 12;

// The caller adds the attack component before the touch. The place far below the field does not
// matter to the hit, because Touch delivers it directly.
engine::GameObject& Hitter(engine::World& world, const char* name, const char* tag) {
    engine::GameObject& object = world.CreateGameObject(name);
    object.SetTag(tag);
    object.transform().SetPosition({0.0f, -50.0f, 0.0f});
    object.AddComponent<engine::BoxCollider>().isTrigger = true;
    return object;
}

}  // namespace

// A failed assertion here ends SetUp and keeps the test body from running, so tests can use the
// boss without a null check.
void StageFight::SetUp() {
    StoredGameTest::SetUp();
    GameManager& registry = *GameManager::instance;
    registry.spawnPoints->StopSpawn();
    ObjectPooler::instance->DisableAll();
    bossObject_ = registry.BossOf(StoredStage());
    ASSERT_NE(bossObject_, nullptr);
    fighter_ = Fighter(*bossObject_);
    ASSERT_NE(fighter_, nullptr);
    ASSERT_TRUE(bossObject_->activeInHierarchy());

    Fellow& knight = world().CreateGameObject("Knight").AddComponent<Fellow>();
    knight.attackPower = kKnightPower;
    Fellow& archer = world().CreateGameObject("Archer").AddComponent<Fellow>();
    archer.job = Fellow::Job::Archer;
    archer.attackPower = kArcherPower;
    registry.knight = knight;
    registry.archer = archer;
    // Fixed so that the words returned by Texts do not depend on the stored language.
    SaveManager::instance->language = SaveManager::Language::English;
    // The mage's own companions stay out of the fight: every hit here is the test's.
    SaveManager::instance->RemoveShuriken();
    for (const auto& orbit : Player::instance->orbits)
        orbit->gameObject().SetActive(false);
    MageAt(60.0f);
}

void StageFight::MageAt(float metres) {
    // Only x and z follow the boss; the height is always 0. With the boss at z 100, 20 metres puts
    // the mage at z 80.
    const engine::Vector3 at = bossObject_->transform().position() + engine::Vector3(0.0f, 0.0f, -metres);
    Player::instance->transform().SetPosition({at.x, 0.0f, at.z});
}

void StageFight::MeetWithoutCinematic(float metres) {
    // Cleared before the mage moves, so the one frame that follows already sees both the flag and
    // the distance.
    SaveManager::instance->bossAni = false;
    MageAt(metres);
    Frames(1);
}

PlayerMagic& StageFight::Hit(const std::function<void(PlayerMagic&)>& edit) {
    engine::GameObject& object = world().CreateGameObject("Magic");
    object.SetTag("PlayerMagic");
    object.transform().SetPosition(bossObject_->transform().position() + engine::Vector3(0.0f, 0.0f, -3.0f));
    engine::SphereCollider& trigger = object.AddComponent<engine::SphereCollider>();
    trigger.radius = 0.01f;
    trigger.isTrigger = true;
    PlayerMagic& magic = object.AddComponent<PlayerMagic>();
    magic.col = trigger;
    // The edit must come before the touch, since the boss handles the hit inside that call. An
    // empty function leaves the magic as built.
    if (edit) edit(magic);
    Touch(object);
    return magic;
}

void StageFight::Dagger() {
    engine::GameObject& dagger = Hitter(world(), "Dagger", "PlayerDagger");
    dagger.AddComponent<PlayerDagger>();
    Touch(dagger);
}

// The number is cast unchanged to Fellow::Job, so it must be the value of one of its jobs.
void StageFight::CompanionBlow(int job) {
    engine::GameObject& blow = Hitter(world(), "Sword", "FellowAttack");
    blow.AddComponent<FellowAttack>().job = static_cast<Fellow::Job>(job);
    Touch(blow);
}

std::vector<std::string> StageFight::Texts() const {
    std::vector<std::string> texts;
    // Children without a Text and members switched off again are left out, so a text that has gone
    // out no longer counts.
    const engine::Transform& canvas = ObjectPooler::instance->textCanvas->transform();
    for (int i = 0; i < canvas.childCount(); ++i) {
        const engine::GameObject& member = canvas.GetChild(i)->gameObject();
        const engine::Text* label = member.GetComponent<engine::Text>();
        if (label != nullptr && member.activeSelf()) texts.push_back(label->text());
    }
    return texts;
}

int StageFight::Summoned() {
    std::vector<Enemy*> enemies;
    world().FindObjectsOfType(enemies);
    return static_cast<int>(enemies.size());
}

void StageFight::Touch(engine::GameObject& hitter) {
    engine::Collider* collider = hitter.GetComponent<engine::Collider>();
    // This assertion leaves only Touch; the helper that called it carries on.
    ASSERT_NE(collider, nullptr);
    fighter_->OnTriggerEnter(*collider);
}

void StageFight::HoldMagesShots() {
    Player::instance->rangeSensor->SetEnabled(false);
}

engine::Component* FieldFight::Fighter(engine::GameObject& boss) {
    // A missing component gives null here, which SetUp's assertion on the returned pointer
    // catches.
    boss_ = boss.GetComponent<DefaultBoss>();
    return boss_;
}

engine::Component* BossFight::Fighter(engine::GameObject& boss) {
    boss_ = boss.GetComponent<JesterBoss>();
    return boss_;
}

}  // namespace bosstest
