/*
 * Builds the small world in which the player tests run and supplies the helpers that add opponents
 * and read results. SetUp creates the record, the pool and the HUD, then the mage and its cameras,
 * and ends the load only when all of them are linked; a first frame follows. After that a test
 * adds enemies or attacks, advances time in fixed steps, and reads the outcome from the pool's
 * queues, the mage's materials and the camera's impulse counter.
 */
#include "game/player/MageWorld.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/camera/CameraRig.hpp"
#include "engine/camera/FreeLookCamera.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/fx/SkinnedMeshRenderer.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DisableTimer.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/player/Player.hpp"
#include "scene/PlayerScene.hpp"

namespace testsupport {

namespace {

const char* const kEffectTags[] = {"projectile", "projectileHit", "PlayerDamage", "Revival", "teleport", "LightRay"};

void AddTemplate(engine::World& world, ObjectPooler& pooler, const char* tag) {
    engine::GameObject& prefab = world.CreatePrefab(tag);
    prefab.AddComponent<DisableTimer>().timer = 0.5f;
    // No members exist at the start, so the member count of a tag tells how many objects have been
    // needed so far.
    pooler.pools.push_back({tag, prefab, 0});
}

}  // namespace

void MageWorld::SetUp() {
    world.BeginLoad();
    record = &world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
    record->SetEnabled(false);  // the test is the record: no new game, no load
    record->phase = 1;
    // The fire delay restarts from this value, so the attack tests expect 0.3 after a strike.
    record->fireSpeed = 0.3f;
    record->orbits.assign(5, false);
    // Has no effect until a test switches `guideMissile` on; a volley at detected enemies is then
    // three shots.
    record->guideMissileAmount = 3;

    engine::GameObject& pool = world.CreateGameObject("ObjectPooler");
    pooler = &pool.AddComponent<ObjectPooler>();
    pooler->textCanvas = world.CreateGameObject("TextCanvas", &pool.transform()).AddComponent<engine::Canvas>();
    engine::GameObject& text = world.CreatePrefab("DamageText");
    text.AddComponent<engine::Text>();
    text.AddComponent<DisableTimer>().timer = 0.8f;
    pooler->pools.push_back({"DamageText", text, 0});
    for (const char* tag : kEffectTags)
        AddTemplate(world, *pooler, tag);

    engine::GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    hud = &canvas.AddComponent<UIManager>();
    teleport = &world.CreateGameObject("Teleport", &canvas.transform()).AddComponent<engine::Image>();
    hud->teleport = *teleport;

    mage = &scene::BuildMage(world);
    engine::GameObject& eye = world.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.0f, 10.0f, -10.0f});
    mage->mainCam = eye.AddComponent<engine::Camera>();
    eye.AddComponent<engine::CameraBrain>();
    engine::FreeLookCamera& play = world.CreateGameObject("FreeLook Camera").AddComponent<engine::FreeLookCamera>();
    play.follow = mage->transform();
    // The mage neither picks a target nor counts down its fire delay while this camera's object is
    // inactive.
    mage->freeLookCamera = play;
    scene::FinishPlayer(world);
    world.EndLoad();
    Frames(1);
    mage->currentHp = mage->fullHp;  // what a load or a new game would have given it
    // The stun and frost words appear only in Korean, so tests that count or read them need this
    // language.
    record->language = SaveManager::Language::Korea;
}

void MageWorld::Frames(int count) {
    // Each step is 1/60 s, so Seconds(0.2f) comes here as 12 frames.
    for (int i = 0; i < count; ++i)
        world.Frame(kFrame);
}

// The object has a collider but no behaviour, so it stays where it is put. A frame must run before
// the mage's sensor lists it.
engine::GameObject& MageWorld::Enemy(const engine::Vector3& position, const char* tag) {
    engine::GameObject& enemy = world.CreateGameObject("Enemy");
    enemy.SetTag(tag);
    enemy.SetLayer(engine::LayerMask::NameToLayer("Enemy"));
    enemy.transform().SetPosition(position);
    enemy.AddComponent<engine::SphereCollider>().radius = 0.5f;
    return enemy;
}

EnemyAttack& MageWorld::Attack(const engine::Vector3& position, const Blow& blow) {
    engine::GameObject& object = world.CreateGameObject("EnemyAttack");
    object.SetTag("EnemyAttack");
    // On this layer the box makes no contact with the mage, so the blow lands only through Damage
    // or its timed repeats.
    if (!blow.touches) object.SetLayer(engine::LayerMask::NameToLayer("Enemy"));
    object.transform().SetPosition(position);
    engine::BoxCollider& box = object.AddComponent<engine::BoxCollider>();
    // Reaches 1 m from its centre on each axis, which decides when a continuous attack still holds
    // the mage.
    box.size = {2.0f, 2.0f, 2.0f};
    box.isTrigger = true;
    EnemyAttack& attack = object.AddComponent<EnemyAttack>();
    attack.power = blow.power;
    attack.stunAttack = blow.stunAttack;
    attack.frost = blow.frost;
    attack.continuousAttack = blow.continuousAttack;
    attack.shakeCamera = blow.shakeCamera;
    attack.disableAfterCrash = blow.disableAfterCrash;
    return attack;
}

engine::Color MageWorld::BodyColor() const {
    return mage->skinnedMeshRenderer->material().color();
}

engine::Color MageWorld::HatColor() const {
    return mage->hatRenderer->material().color();
}

int MageWorld::TextCount() const {
    return MemberCount("DamageText");
}

std::string MageWorld::LastText() const {
    const engine::GameObject* text = LastMember("DamageText");
    return text != nullptr ? text->GetComponent<engine::Text>()->text() : std::string();
}

engine::Color MageWorld::LastTextColor() const {
    const engine::GameObject* text = LastMember("DamageText");
    // Clear stands for "no text", as the empty string does in LastText.
    return text != nullptr ? text->GetComponent<engine::Text>()->color : engine::Color::clear;
}

int MageWorld::MemberCount(std::string_view tag) const {
    return pooler->MemberCount(tag);
}

engine::GameObject* MageWorld::LastMember(std::string_view tag) const {
    const auto queue = pooler->poolDictionary.find(tag);
    // A tag the pool does not know gives null rather than an error, so callers must check before
    // using the result.
    if (queue == pooler->poolDictionary.end()) return nullptr;
    return queue->second.Member(queue->second.size() - 1);
}

int MageWorld::ShakeCount() {
    // The total since the world was built; it is not reset between shots within a test.
    return world.System<engine::CameraRig>().impulseCount();
}

}  // namespace testsupport
