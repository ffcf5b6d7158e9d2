/*
 * Builds the small world that enemy tests run in and gives them short calls to spawn, hit and
 * inspect an enemy. SetUp does its building between BeginLoad and EndLoad, in an order that
 * matters: the pool entries exist before the scene builder runs, and the enemy prefab is picked up
 * and given its test templates after it. A test then changes templates, spawns from the pool, and
 * delivers hits by calling the enemy's trigger handler directly. Results are read back from the
 * text canvas, the pool's members and the enemy's shown material.
 */
#include "EnemyWorld.hpp"

#include <memory>

#include "engine/camera/Camera.hpp"
#include "engine/fx/AssetRegistry.hpp"
#include "engine/fx/Material.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Fellow.hpp"
#include "game/player/FellowAttack.hpp"
#include "game/player/Player.hpp"
#include "game/player/PlayerDagger.hpp"
#include "scene/EnemyScene.hpp"
#include "support/PoolMembers.hpp"
#include "support/StillRecord.hpp"

namespace enemytest {

namespace {

constexpr int kEnemyTypes = 12;
// Centres lie 100 apart on x, so lands of this side leave gaps of 50: Human covers -25 to 25 and
// Elf 75 to 125. A point at x = 50 is on no land.
constexpr float kLandSide = 50.0f;

const char* const kPlainTags[] = {"EnemyEnable", "Dust", "defrost", "projectileHit", "projectileFlash", "Hit"};

struct Land {
    const char* name;
    engine::Vector3 centre;
};

}  // namespace

void EnemyWorld::SetUp() {
    world.BeginLoad();
    save = &testsupport::AddStillRecord(world);

    registry = &world.CreateGameObject("GameManager").AddComponent<GameManager>();
    engine::AssetRegistry& assets = world.System<engine::AssetRegistry>();
    for (int i = 0; i < kEnemyTypes; ++i) {
        engine::Material& skin = assets.CreateMaterial("Skin" + std::to_string(i));
        // Red rises by 0.05 per index, from 0 for Skin0 to 0.55 for Skin11, so a colour read
        // through BodyColor tells which skin is worn. Ice differs from them in alpha too, 1
        // against 0.5.
        skin.SetColor({0.05f * static_cast<float>(i), 0.5f, 0.25f, 0.5f});
        registry->enemyMaterials.emplace_back(skin);
    }
    engine::Material& ice = assets.CreateMaterial("Ice");
    ice.SetColor({0.6f, 0.85f, 1.0f, 1.0f});
    registry->iceMaterial = ice;
    Fellow& knight = world.CreateGameObject("Knight").AddComponent<Fellow>();
    knight.job = Fellow::Job::Knight;
    knight.attackPower = 25;
    Fellow& archer = world.CreateGameObject("Archer").AddComponent<Fellow>();
    archer.job = Fellow::Job::Archer;
    archer.attackPower = 12;
    registry->knight = knight;
    registry->archer = archer;

    engine::GameObject& holder = world.CreateGameObject("ObjectPooler");
    pool = &holder.AddComponent<ObjectPooler>();
    pool->textCanvas = world.CreateGameObject("TextCanvas", &holder.transform()).AddComponent<engine::Canvas>();
    // Texts never end here, so every text shown stays one member, in order.
    engine::GameObject& text = world.CreatePrefab("DamageText");
    text.AddComponent<engine::RectShape>();
    text.AddComponent<engine::Text>();
    pool->pools.push_back({"DamageText", text, 0});
    for (const char* tag : kPlainTags)
        pool->pools.push_back({tag, world.CreatePrefab(tag), 0});
    // This entry must exist before BuildEnemies runs. The placeholder gets no Enemy component
    // here, so the prefab is looked up again by tag afterwards, when its Enemy is needed.
    pool->pools.push_back({"commonEnemy", world.CreatePrefab("placeholder"), 0});

    const int territory = engine::LayerMask::AddLayer("Territory");
    const Land lands[] = {{"Human", kHuman}, {"Elf", kElf}, {"Orc", kOrc}, {"Dark", kDark}};
    for (const Land& land : lands) {
        engine::GameObject& object = world.CreateGameObject(land.name);
        object.SetLayer(territory);
        object.transform().SetPosition({land.centre.x, -1.0f, land.centre.z});
        object.AddComponent<engine::BoxCollider>().size = {kLandSide, 1.0f, kLandSide};
    }

    engine::GameObject& eye = world.CreateGameObject("MainCamera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.0f, 30.0f, -30.0f});
    eye.transform().LookAt(engine::Vector3(0.0f));
    camera = &eye.AddComponent<engine::Camera>();

    engine::GameObject& body = world.CreateGameObject("Player");
    body.SetTag("Player");
    body.SetLayer(engine::LayerMask::AddLayer("Player"));
    body.AddComponent<engine::CapsuleCollider>();
    mage = &body.AddComponent<Player>();
    // Only a target and a healer here; its own frame step is not under test.
    mage->SetEnabled(false);
    mage->isAlive = true;
    mage->mainCam = camera;
    // Half of the full health, so a heal has room to show as a rise.
    mage->currentHp = 50.0f;
    mage->fullHp = 100.0f;

    scene::CoreObjects core;
    scene::BuildEnemies(world, core);
    // Runs after BuildEnemies so that enemyPrefab is the prefab the entry holds by then. The Enemy
    // on it is dereferenced right below.
    for (const ObjectPooler::Pool& entry : pool->pools) {
        if (entry.tag == "commonEnemy") enemyPrefab = entry.prefab.get();
    }
    Enemy& prefab = *enemyPrefab->GetComponent<Enemy>();
    std::vector<Enemy::Template>* lists[] = {&prefab.goblinEnemyObject, &prefab.goblinStrongEnemy, &prefab.elfEnemy,
                                             &prefab.orcEnemy, &prefab.undeadEnemy};
    // One count per entry of lists, in the same order; the loop bound of 5 has to change with
    // both.
    const int counts[] = {2, 3, 4, 5, 4};
    for (int l = 0; l < 5; ++l) {
        lists[l]->clear();
        for (int i = 0; i < counts[l]; ++i) {
            auto asset = std::make_shared<EnemyObject>();
            asset->name = "T" + std::to_string(l) + std::to_string(i);
            asset->weaponType = EnemyObject::WeaponType::Melee;
            asset->meleeType = EnemyObject::MeleeType::OneHand;
            asset->enemyType = static_cast<EnemyObject::EnemyType>((l * 3 + i) % kEnemyTypes);
            asset->equippedWeapon = EnemyObject::Weapon::Club1;
            // List 3, entry 2 gets 1000 + 300 + 2 = 1302 hit points, the name T32 and enemy type
            // (9 + 2) % 12 = 11. For list 4 the type wraps round to 0. Hit points stay distinct as
            // long as a list has at most 100 entries, so a test can tell from them which list and
            // entry an enemy came from.
            asset->hp = 1000 + l * 100 + i;
            asset->level = 2;
            asset->power = 7;
            asset->distanceWithPlayer = 2.0f;
            asset->moveSpeed = 3.0f;
            asset->recognizeDistance = 400.0f;
            // Kept here as well as in the prefab's list, so that EachTemplate can reach the
            // templates without walking the five lists.
            templates_.push_back(asset);
            lists[l]->push_back(asset);
        }
    }
    world.EndLoad();
    // One frame passes after loading, so a test body starts in a world that has already stepped
    // once.
    Frames(1);
}

void EnemyWorld::Frames(int count) {
    for (int i = 0; i < count; ++i)
        world.Frame(kFrame);
}

// Asks the pool by the tag whose prefab SetUp prepared, so the member carries an Enemy. Template
// edits belong before this call.
Enemy& EnemyWorld::Spawn(const engine::Vector3& position) {
    engine::GameObject* member = pool->GetSpawnFromPool("commonEnemy", position);
    EXPECT_NE(member, nullptr);
    return *member->GetComponent<Enemy>();
}

void EnemyWorld::EachTemplate(const std::function<void(EnemyObject&)>& edit) {
    for (const std::shared_ptr<EnemyObject>& asset : templates_)
        edit(*asset);
}

// The edit runs last, after the collider is linked and donotHitStop is set, so it can override
// both. An empty function is allowed and leaves those defaults in place.
PlayerMagic& EnemyWorld::Magic(const engine::Vector3& position, const std::function<void(PlayerMagic&)>& edit) {
    engine::GameObject& object = world.CreateGameObject("Magic");
    object.SetTag("PlayerMagic");
    object.transform().SetPosition(position);
    engine::SphereCollider& trigger = object.AddComponent<engine::SphereCollider>();
    trigger.radius = 0.01f;
    trigger.isTrigger = true;
    PlayerMagic& magic = object.AddComponent<PlayerMagic>();
    magic.col = trigger;
    magic.donotHitStop = true;
    if (edit) edit(magic);
    return magic;
}

// Calls the handler directly, so no overlap and no physics step is needed and the hitter may stand
// far away. The assertion leaves only this helper when the hitter has no collider; the test itself
// goes on.
void EnemyWorld::Touch(Enemy& enemy, engine::GameObject& hitter) {
    engine::Collider* collider = hitter.GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    enemy.OnTriggerEnter(*collider);
}

engine::GameObject& EnemyWorld::Dagger() {
    engine::GameObject& dagger = world.CreateGameObject("Dagger");
    dagger.SetTag("PlayerDagger");
    // Far below the lands, which sit at y = -1, so the trigger does not meet an enemy by itself
    // and contact comes through Touch.
    dagger.transform().SetPosition({0.0f, -50.0f, 0.0f});
    dagger.AddComponent<engine::BoxCollider>().isTrigger = true;
    dagger.AddComponent<PlayerDagger>();
    return dagger;
}

// The job comes in as an int and is cast, which keeps the Fellow type out of the header. Pass the
// value of a Fellow::Job.
engine::GameObject& EnemyWorld::Blow(int job) {
    engine::GameObject& blow = world.CreateGameObject("Sword");
    blow.SetTag("FellowAttack");
    blow.transform().SetPosition({0.0f, -50.0f, 0.0f});
    blow.AddComponent<engine::BoxCollider>().isTrigger = true;
    blow.AddComponent<FellowAttack>().job = static_cast<Fellow::Job>(job);
    return blow;
}

// Relies on the canvas keeping its children in the order they were added. Children without a Text
// are skipped, and whether a child is switched on is not looked at.
std::vector<std::string> EnemyWorld::Texts() const {
    std::vector<std::string> texts;
    const engine::Transform& canvas = pool->textCanvas->transform();
    for (int i = 0; i < canvas.childCount(); ++i) {
        if (const engine::Text* label = canvas.GetChild(i)->gameObject().GetComponent<engine::Text>())
            texts.push_back(label->text());
    }
    return texts;
}

int EnemyWorld::TextCount(const std::string& text) const {
    int count = 0;
    for (const std::string& shown : Texts())
        count += shown == text ? 1 : 0;
    return count;
}

// The first match in child order wins, so with equal texts the oldest one gives the colour. No
// match gives clear.
engine::Color EnemyWorld::TextColor(const std::string& text) const {
    const engine::Transform& canvas = pool->textCanvas->transform();
    for (int i = 0; i < canvas.childCount(); ++i) {
        const engine::Text* label = canvas.GetChild(i)->gameObject().GetComponent<engine::Text>();
        if (label != nullptr && label->text() == text) return label->color;
    }
    return engine::Color::clear;
}

int EnemyWorld::Active(const std::string& tag) const {
    return testsupport::ActiveMembers(*pool, tag);
}

int EnemyWorld::Members(const std::string& tag) const {
    return pool->MemberCount(tag);
}

engine::GameObject* EnemyWorld::LastActive(const std::string& tag) const {
    return testsupport::LastActiveMember(*pool, tag);
}

// Gives clear when the enemy has no renderer or the renderer has no material, which differs from
// the skins and the ice set up above.
engine::Color EnemyWorld::BodyColor(const Enemy& enemy) const {
    const engine::Material* shown = enemy.skinnedMeshRenderer ? enemy.skinnedMeshRenderer->sharedMaterial() : nullptr;
    return shown != nullptr ? shown->color() : engine::Color::clear;
}

}  // namespace enemytest
