/*
 * Builds a complete small game world in code for spell-casting tests and gives those tests short
 * helpers to drive it. SetUp creates the objects, wires their references together, finishes the
 * load and runs one frame, so a test starts on a world that has already ticked. Input goes from a
 * ground point through the camera to a screen point, then straight into a slot's pointer handler.
 * Effects are then read back through the pool and the audio system. The helpers rely on pointers
 * that SetUp fills in, so none of them can be used before it has run.
 */
#include "MagicTestWorld.hpp"

#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/camera/ImpulseSource.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/Database.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/magic/WhirlWind.hpp"
#include "game/player/Player.hpp"
#include "support/PoolMembers.hpp"
#include "support/StillRecord.hpp"

namespace magictest {

// SetUp turns each entry into one prefab and one pool entry under the same string, so a tag listed
// twice would give two entries.
const std::vector<std::string> MagicWorld::kCastTags = {
    "Lv1_Fire",          "Lv2_FireExplosion", "Lv3_Fire",      "Lv1_IceExplosion", "Lv2_Frost",     "Lv3_FrostCast",
    "Lv1_WindExplosion", "Lv2_Wind",          "Lv1_Lightning", "Lv2_Lightning",    "Lv3_Lightning", "Gravity",
    "BlackHole",         "Lv3_FireExplosion", "Lv3_Frost",     "Revival",
};

namespace {

constexpr float kCameraHeight = 40.0f;
constexpr int kWhirlWinds = 3;
constexpr int kFrontCameras = 2;

// In EffectClips order from projectileHit (1) on.
const char* const kEffectClips[] = {"projectileHit", "projectileFlash", "Nuke", "BossDie", "InCorrect",
                                    "Heal",          "SpinSound",       "Buy",  "Select",  "Revival",
                                    "ReleaseMagic"};

// Setting the CustomSpell trigger enters the cast state from any state, and the event placed at
// 0.3 in it calls "AnimationEvent" with "Magic". The way back to Idle has an empty condition list,
// so no parameter has to be set for it.
std::shared_ptr<const engine::AnimatorController> MageController() {
    auto controller = std::make_shared<engine::AnimatorController>("Mage");
    controller->AddBool("Run");
    controller->AddTrigger("CustomSpell");
    controller->AddState("Idle", 1.0f, true);
    controller->AddState("CustomSpell", 1.0f, false);
    controller->AddEvent("CustomSpell", 0.3f, "AnimationEvent", "Magic");
    controller->AddAnyStateTransition("CustomSpell", {engine::AnimatorCondition::Trigger("CustomSpell")});
    controller->AddTransition("CustomSpell", "Idle", {}, 1.0f);
    return controller;
}

// The active flag is applied before the caller adds components, so components of a child made with
// false are attached to an object that is already switched off. The world creates the object and
// the caller only gets a reference.
engine::GameObject& Child(engine::World& world, engine::GameObject& parent, const char* name, bool active) {
    engine::GameObject& child = world.CreateGameObject(name, &parent.transform());
    child.SetActive(active);
    return child;
}

}  // namespace

void MagicWorld::SetUp() {
    world.BeginLoad();
    save = &testsupport::AddStillRecord(world);

    database = &world.CreateGameObject("Database").AddComponent<Database>();
    // Values rise within each timer and scale table, so no two entries of a table are equal and
    // reading the wrong index gives a different number.
    database->fireTimer = {4.0f, 6.0f, 12.0f, 14.0f};
    database->iceTimer = {5.0f, 7.0f, 13.0f, 15.0f};
    database->windTimer = {5.0f, 8.0f, 30.0f, 32.0f};
    database->lightningTimer = {3.0f, 5.0f, 11.0f, 13.0f};
    database->blackholeTimer = {8.0f, 11.0f, 28.0f, 30.0f};
    database->fireScale = {3.0f, 4.5f, 7.0f, 8.0f};
    database->iceScale = {3.0f, 4.0f, 6.5f, 7.5f};
    database->windScale = {2.5f, 4.0f, 6.0f, 7.0f};
    database->lightningScale = {2.0f, 3.5f, 6.0f, 7.0f};
    database->blackholeScale = {2.5f, 3.5f, 5.0f, 6.5f};

    // The sound before the pool, which mutes it for the first frame.
    engine::GameObject& sound = world.CreateGameObject("AudioManager");
    AudioManager& audio = sound.AddComponent<AudioManager>();
    for (int i = 0; i < 4; ++i) {
        audio.effectSources.emplace_back(Child(world, sound, "EffectSource", true).AddComponent<engine::AudioSource>());
    }
    // Array order decides the index: projectileHit lands at 0 and Heal at 5. Inserting a name in
    // the middle shifts every clip after it.
    for (const char* clip : kEffectClips)
        audio.effectClip.push_back(std::make_shared<engine::AudioClip>(clip, 0.5f));

    game = &world.CreateGameObject("GameManager").AddComponent<GameManager>();
    pool = &world.CreateGameObject("ObjectPooler").AddComponent<ObjectPooler>();
    // Prefab appends to pool->pools, so this loop has to come after the pool pointer is set.
    for (const std::string& tag : kCastTags)
        Prefab(tag);

    ground = &world.CreateGameObject("Ground");
    ground->SetLayer(engine::LayerMask::AddLayer("TargetGround"));
    // The box is 1 unit high, so a centre at -0.5 puts its top face at y = 0, the plane on which
    // tests name their ground points.
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>().size = {2000.0f, 1.0f, 2000.0f};

    engine::GameObject& eye = world.CreateGameObject("MainCamera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.0f, kCameraHeight, 0.0f});
    eye.transform().SetRotation(engine::Euler(90.0f, 0.0f, 0.0f));
    camera = &eye.AddComponent<engine::Camera>();
    brain = &eye.AddComponent<engine::CameraBrain>();
    brain->defaultBlend = 0.0f;
    // The play view the brain comes back to after a cinematic camera.
    engine::GameObject& play = world.CreateGameObject("PlayCamera");
    // The play camera copies the eye's pose, so when the brain follows it the view still looks
    // straight down from the same height and ScreenOf keeps giving matching points.
    play.transform().SetPositionAndRotation(eye.transform().position(), eye.transform().rotation());
    play.AddComponent<engine::VirtualCamera>();

    // The layer is registered here because the sensor's mask below looks it up by name, and no
    // enemy object exists yet to have added it.
    engine::LayerMask::AddLayer("Enemy");
    engine::GameObject& body = world.CreateGameObject("Player");
    body.SetTag("Player");
    body.AddComponent<engine::Animator>(MageController());
    engine::RangeSensor& sensor = body.AddComponent<engine::RangeSensor>();
    sensor.radius = 20.0f;
    sensor.detectedLayers = engine::LayerMask::GetMask({"Enemy"});
    mage = &body.AddComponent<Player>();
    mage->impulseSource = body.AddComponent<engine::ImpulseSource>();
    // The mage's own frame step is not under test here.
    mage->SetEnabled(false);
    mage->isAlive = true;
    mage->ani = body.GetComponent<engine::Animator>();
    mage->mainCam = camera;
    mage->brain = brain;
    marker = &world.CreateGameObject("MagicPosition");
    marker->SetActive(false);
    mage->MagicPosition = *marker;
    mage->magicCircle = Child(world, body, "MagicCircle", false);
    // These cameras are children of the mage and move with it, while the meteo camera below has no
    // parent and stays where it is. All of them start switched off.
    for (int i = 0; i < kFrontCameras; ++i) {
        engine::GameObject& front = Child(world, body, "FrontCamera", false);
        front.AddComponent<engine::VirtualCamera>();
        mage->frontCamera.emplace_back(front);
    }
    engine::GameObject& meteo = world.CreateGameObject("MeteoCamera");
    meteo.SetActive(false);
    mage->meteoCamera = meteo.AddComponent<engine::VirtualCamera>();
    for (int i = 0; i < kWhirlWinds; ++i) {
        engine::GameObject& wind = Child(world, body, "WhirlWind", false);
        wind.transform().SetLocalPosition({4.0f, 0.0f, 0.0f});
        engine::ParticleSystem& particles = wind.AddComponent<engine::ParticleSystem>();
        particles.emission.rateOverTime = 40.0f;
        wind.AddComponent<engine::SphereCollider>().isTrigger = true;
        wind.AddComponent<PlayerMagic>().isWhirlWind = true;
        WhirlWind& whirl = wind.AddComponent<WhirlWind>();
        whirl.ps.emplace_back(particles);
        whirl.lifeTime = 5.0f;
        whirl.moveStrength = 90.0f;
        mage->whirlWinds.emplace_back(wind);
    }

    engine::GameObject& canvasObject = world.CreateGameObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    ui = &canvasObject.AddComponent<UIManager>();
    // Only the banner itself is switched off. Its two texts are active in their own right, so
    // toggling the banner shows or hides both together.
    banner = &Child(world, canvasObject, "MagicName", false);
    ui->magicNameText = Child(world, *banner, "Name", true).AddComponent<engine::Text>();
    ui->magicDescText = Child(world, *banner, "Desc", true).AddComponent<engine::Text>();
    for (int i = 0; i < kElements; ++i) {
        engine::GameObject& icon = world.CreateGameObject("Slot", &canvasObject.transform());
        // Slots stand in a row with x at 900, 980, 1060, 1140 and 1220. At 72 wide, neighbours
        // keep a gap of 8.
        icon.transform().SetLocalPosition({900.0f + 80.0f * static_cast<float>(i), 100.0f, 0.0f});
        icon.AddComponent<engine::RectShape>().size = {72.0f, 72.0f};
        engine::Image& image = icon.AddComponent<engine::Image>();
        image.type = engine::ImageType::Filled;
        MagicSlot& slot = icon.AddComponent<MagicSlot>();
        // The loop index serves as the MagicType value, the position in slots and the field
        // position in SetTier, so these orders must stay in step.
        slot.magicType = static_cast<MagicSlot::MagicType>(i);
        const std::string element = std::to_string(i);
        // All five lists of a slot get the same names, such as Icon2_1 to Icon2_3 for slot 2, so a
        // sprite name identifies the slot and the position in the list, but not which list it came
        // from.
        for (std::vector<std::string>* sprites :
             {&slot.fireSprites, &slot.iceSprites, &slot.windSprites, &slot.lightnininSprite, &slot.blackHoleSprites}) {
            *sprites = {"Icon" + element + "_1", "Icon" + element + "_2", "Icon" + element + "_3"};
        }
        slots[i] = &slot;
        ui->slots.emplace_back(slot);
    }
    // The record gets its tiers before the load ends, so the first frame already runs with tier 1
    // in every field.
    SetAllTiers(1);
    world.EndLoad();
    Frames(1);
}

void MagicWorld::Frames(int count) {
    for (int i = 0; i < count; ++i)
        world.Frame(kFrame);
}

void MagicWorld::RealSeconds(float seconds) {
    Frames(static_cast<int>(seconds / kFrame + 0.999f));
}

// Dereferences the slot's image pointer, so it must already be set; SetTier tests that same
// pointer because it can run earlier.
engine::Image& MagicWorld::Icon(MagicSlot::MagicType type) {
    return *Slot(type).image;
}

// Writes the tier to the record field picked by the enum value, without a range check. A slot that
// already has its image is then set up again through MagicInit, while one without it only has the
// record changed.
void MagicWorld::SetTier(MagicSlot::MagicType type, int tier) {
    int* fields[kElements] = {&save->fire, &save->ice, &save->wind, &save->lightning, &save->blackhole};
    *fields[static_cast<int>(type)] = tier;
    if (Slot(type).image) Slot(type).MagicInit();
}

void MagicWorld::SetAllTiers(int tier) {
    for (int i = 0; i < kElements; ++i)
        SetTier(static_cast<MagicSlot::MagicType>(i), tier);
}

// Uses the camera's pose at the moment of the call and drops the depth. A stored result no longer
// matches its ground point once the camera moves.
engine::Vector2 MagicWorld::ScreenOf(const engine::Vector3& point) const {
    const engine::Vector3 screen = camera->WorldToScreenPoint(point);
    return {screen.x, screen.y};
}

void MagicWorld::HideGround() {
    ground->SetActive(false);
}

namespace {

// Both positions get the same point, so a drag or release event carries its own point as
// pressPosition, not that of the earlier press.
engine::PointerEventData Pointer(const engine::Vector2& at) {
    engine::PointerEventData data;
    data.position = at;
    data.pressPosition = at;
    return data;
}

}  // namespace

// Calls the slot's handler directly, with no hit test on the canvas, so the point does not have to
// lie on the icon. Drag and Release work the same way.
void MagicWorld::Press(MagicSlot::MagicType type, const engine::Vector3& point) {
    Slot(type).OnPointerDown(Pointer(ScreenOf(point)));
}

void MagicWorld::Drag(MagicSlot::MagicType type, const engine::Vector3& point) {
    Slot(type).OnDrag(Pointer(ScreenOf(point)));
}

void MagicWorld::Release(MagicSlot::MagicType type, const engine::Vector3& point) {
    Slot(type).OnPointerUp(Pointer(ScreenOf(point)));
}

// No frame runs between the three calls, so anything that needs time, such as the animation event,
// only happens once the test advances frames.
void MagicWorld::Cast(MagicSlot::MagicType type, const engine::Vector3& point) {
    Press(type, point);
    Drag(type, point);
    Release(type, point);
}

engine::GameObject& MagicWorld::Prefab(const std::string& tag) {
    engine::GameObject& prefab = world.CreatePrefab(tag);
    pool->pools.push_back({tag, prefab, 1});
    return prefab;
}

// Returns the first entry with this tag. An unknown tag is not an error: it gets a new prefab and
// pool entry.
engine::GameObject& MagicWorld::PrefabOf(const std::string& tag) {
    for (const ObjectPooler::Pool& entry : pool->pools) {
        if (entry.tag == tag) return *entry.prefab;
    }
    return Prefab(tag);
}

int MagicWorld::Active(const std::string& tag) const {
    return testsupport::ActiveMembers(*pool, tag);
}

engine::GameObject* MagicWorld::LastActive(const std::string& tag) const {
    return testsupport::LastActiveMember(*pool, tag);
}

engine::GameObject& MagicWorld::Take(const std::string& tag, const engine::Vector3& position) {
    engine::GameObject* member = pool->GetSpawnFromPool(tag, position);
    EXPECT_NE(member, nullptr) << tag;
    return *member;
}

// Counts by clip name, so the argument has to match a string in kEffectClips exactly.
int MagicWorld::Plays(const char* clip) {
    return world.System<engine::AudioSystem>().CountPlays(clip);
}

// Naming the layer again relies on AddLayer giving the same layer that SetUp put in the sensor's
// mask. The sensor's radius is 20, so position decides whether the mage can detect the enemy.
engine::GameObject& MagicWorld::Enemy(const engine::Vector3& position) {
    engine::GameObject& enemy = world.CreateGameObject("Enemy");
    enemy.SetLayer(engine::LayerMask::AddLayer("Enemy"));
    enemy.transform().SetPosition(position);
    enemy.AddComponent<engine::SphereCollider>().radius = 0.5f;
    return enemy;
}

}  // namespace magictest
