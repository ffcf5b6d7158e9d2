/*
 * Builds what the player's spells need, driven by BuildMagic: it reads the spell tables from the
 * database, lays the aim ground, then looks up the mage, the HUD controller and the object pool
 * and skips the part of whichever is not found. What is built for the mage and the HUD is handed
 * over by storing references in their fields, while casts become templates in the pool, found by
 * tag. Tables are indexed from 0, so tier 1 reads entry 0. The builders append to lists and add
 * components without looking for earlier ones, so a second run over the same objects would double
 * them.
 */
#include "scene/MagicScene.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/World.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/Database.hpp"
#include "game/core/DisableTimer.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/BlackHole.hpp"
#include "game/magic/ColliderOff.hpp"
#include "game/magic/FrostCast.hpp"
#include "game/magic/GravityMagic.hpp"
#include "game/magic/MagicRain.hpp"
#include "game/magic/MagicScale.hpp"
#include "game/magic/MagicSlot.hpp"
#include "game/magic/MagicZoomIn.hpp"
#include "game/magic/MoveMeteoPosition.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/magic/WhirlWind.hpp"
#include "game/player/Player.hpp"

namespace scene {

namespace {

using Clip = AudioManager::EffectClips;

// Also serves as the mark that the ground exists: BuildGround does nothing once a layer of this
// name is registered.
constexpr const char* kGroundLayer = "TargetGround";
// Centred on the origin, the ground reaches 1000 units out along x and z.
constexpr float kGroundSize = 2000.0f;
// Record puts this tag on each object that carries a hit record.
constexpr const char* kMagicTag = "PlayerMagic";
constexpr const char* kHitEffect = "projectileHit";
constexpr const char* kHudFont = "NanumGothic";

// HUD: five slots in a row along the bottom, the banner above the play area.
constexpr float kSlotY = 60.0f;
// Slot centres fall at 480, 560, 640, 720 and 800, so the middle slot shares its x of 640 with the
// banner.
constexpr float kFirstSlotX = 480.0f;
// Must stay above kSlotSize or neighbours overlap; 80 against 72 leaves a gap of 8.
constexpr float kSlotStep = 80.0f;
constexpr float kSlotSize = 72.0f;
const engine::Vector3 kBannerPosition{640.0f, 540.0f, 0.0f};

// The circle under the mage lasts a little past the front camera, so its close-up holds before play.
constexpr float kCircleSeconds = 2.4f;

// How long each cast's object shows, in real seconds, and how long its collider takes hits.
constexpr float kBurstSeconds = 1.2f;
// Much shorter than kBurstSeconds: the blast is seen for 1.2 seconds but hits only in the first
// 0.2.
constexpr float kBurstHitSeconds = 0.2f;
// The timer of the tier-2 tornado, whose trigger has no earlier cut-off.
constexpr float kFieldSeconds = 3.0f;

// The tier-3 meteor falls from where the cast puts it (30, 20, 30 off the aimed point) onto that point.
const engine::Vector3 kMeteorFall{-30.0f, -20.0f, -30.0f};
// The fall alone; the meteor's template adds a second to it for its switch-off timer.
constexpr float kMeteorSeconds = 0.9f;

// Three whirlwinds share the tier-3 wind's marker: they circle on its middle, each half its radius wide.
constexpr int kWhirlWinds = 3;
// At 120 degrees a second, 5 seconds come to 600 degrees, one full circle and two thirds of
// another.
constexpr float kWhirlSeconds = 5.0f;
constexpr float kWhirlDegreesPerSecond = 120.0f;
// Given both to the particle system and to the whirlwind's record of its rates; the two have to
// agree.
constexpr float kWhirlEmission = 60.0f;

// Only the holding phase; the template's timer adds the shrink time on top.
constexpr float kGravityHoldSeconds = 4.0f;

// Cinematic cameras around the mage, looking back at its chest.
const engine::Vector3 kFrontCameras[] = {{0.0f, 1.6f, 4.0f}, {-3.0f, 1.2f, 3.0f}, {3.0f, 0.8f, 3.5f}};
const engine::Vector3 kZoomCamera{1.5f, 2.2f, 2.5f};
const engine::Vector3 kChest{0.0f, 1.2f, 0.0f};
// Shared by the front, meteor and zoom cameras.
constexpr float kCinematicFieldOfView = 40.0f;

const engine::Color kFireColor{1.0f, 0.45f, 0.1f, 1.0f};
const engine::Color kIceColor{0.55f, 0.85f, 1.0f, 1.0f};
const engine::Color kWindColor{0.75f, 1.0f, 0.8f, 1.0f};
const engine::Color kLightningColor{1.0f, 0.95f, 0.4f, 1.0f};
// Also tints the black hole and the circle under the mage.
const engine::Color kGravityColor{0.5f, 0.2f, 0.8f, 1.0f};

// A table too short for the tier gives a scale of 1, so the trigger still has a size: with two
// entries, index 2 reads 1.0. Only the upper end is checked, so `index` must not be negative.
float Entry(const std::vector<float>& table, int index) {
    return index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : 1.0f;
}

// The same lookup for hit power, picked by the table's element type; here a missing tier gives 0,
// a cast that adds no power of its own.
int Entry(const std::vector<int>& table, int index) {
    return index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : 0;
}

// The pool's entry for `tag`, made over into this cast's template: it keeps the entry's own switch-off
// timer, set to `seconds`.
engine::GameObject& Template(engine::World& world, ObjectPooler& pooler, const char* tag, float seconds) {
    // The search runs through all pools without stopping, so if a tag occurs twice, the last entry
    // that has a prefab is used.
    engine::GameObject* prefab = nullptr;
    for (ObjectPooler::Pool& pool : pooler.pools) {
        if (pool.tag == tag && pool.prefab) prefab = pool.prefab.get();
    }
    if (prefab == nullptr) {
        prefab = &world.CreatePrefab(tag);
        // Appended only after the loop has ended, since growing the list may invalidate the
        // references the loop walks with.
        pooler.pools.push_back({tag, *prefab, 0});
    }
    // An existing timer is reset rather than joined by a second one, which would leave two
    // countdowns of different length on the object.
    DisableTimer* timer = prefab->GetComponent<DisableTimer>();
    if (timer == nullptr) timer = &prefab->AddComponent<DisableTimer>();
    timer->timer = seconds;
    return *prefab;
}

// Sets the start colour alone; the particle system keeps its defaults for everything else.
void Sparkle(engine::GameObject& object, const engine::Color& color) {
    object.AddComponent<engine::ParticleSystem>().startColor = color;
}

// The hit record and its trigger: `diameter` is the marker scale the cast was aimed with.
PlayerMagic& Record(engine::GameObject& object, float diameter, int power) {
    object.SetTag(kMagicTag);
    engine::SphereCollider& trigger = object.AddComponent<engine::SphereCollider>();
    // The tables hold diameters and the collider takes a radius: a scale of 6 becomes 3, and the
    // fallback of 1 becomes 0.5.
    trigger.radius = diameter * 0.5f;
    trigger.isTrigger = true;
    PlayerMagic& record = object.AddComponent<PlayerMagic>();
    record.power = power;
    return record;
}

// A blast that hits what stands in it for a moment.
PlayerMagic& Burst(engine::World& world, ObjectPooler& pooler, const char* tag, float diameter, int power,
                   const engine::Color& color) {
    engine::GameObject& prefab = Template(world, pooler, tag, kBurstSeconds);
    Sparkle(prefab, color);
    PlayerMagic& record = Record(prefab, diameter, power);
    // Set here for every burst; builders that call Record directly have to set it themselves.
    record.dontdisableAfterCrash = true;
    // Ends the hitting before the template's own timer switches the whole object off.
    prefab.AddComponent<ColliderOff>().delay = kBurstHitSeconds;
    return record;
}

// Fills only the camera shake fields of MagicScale and leaves its others at their defaults. Call
// it once per template, as each call adds another component.
void Shake(engine::GameObject& prefab, float seconds, float strength) {
    MagicScale& scale = prefab.AddComponent<MagicScale>();
    scale.shakeCameraTime = seconds;
    scale.shakeCameraStrength = strength;
}

// Fire: the strongest blows. The meteor itself only falls; its explosion hits.
void BuildFire(engine::World& world, ObjectPooler& pooler, const Database& data) {
    PlayerMagic& one =
        Burst(world, pooler, "Lv1_Fire", Entry(data.fireScale, 0), Entry(data.fireMagicPower, 0), kFireColor);
    one.hitEffect = kHitEffect;
    one.fireWand = true;
    PlayerMagic& two =
        Burst(world, pooler, "Lv2_FireExplosion", Entry(data.fireScale, 1), Entry(data.fireMagicPower, 1), kFireColor);
    two.hitEffect = kHitEffect;
    two.fireWand = true;
    Shake(two.gameObject(), 0.2f, 1.0f);

    // Has no hit record and so no trigger. Its timer is 0.9 + 1.0 = 1.9 seconds, which lets the
    // fall finish before the object is switched off.
    engine::GameObject& meteor = Template(world, pooler, "Lv3_Fire", kMeteorSeconds + 1.0f);
    Sparkle(meteor, kFireColor);
    MoveMeteoPosition& fall = meteor.AddComponent<MoveMeteoPosition>();
    // An offset, not a place in the world: it is the exact opposite of the (30, 20, 30) the cast
    // starts from, so the sum lands on the aimed point. Changing one means changing the other.
    fall.targetPosition = kMeteorFall;
    fall.duration = kMeteorSeconds;

    PlayerMagic& blast =
        Burst(world, pooler, "Lv3_FireExplosion", Entry(data.fireScale, 2), Entry(data.fireMagicPower, 2), kFireColor);
    blast.hitEffect = kHitEffect;
    blast.fireWand = true;
    blast.effectSound = Clip::Nuke;
    Shake(blast.gameObject(), 0.4f, 2.0f);
}

// Ice: freezes most of what it touches; the tier-3 cloud drops the frost when it goes.
void BuildIce(engine::World& world, ObjectPooler& pooler, const Database& data) {
    PlayerMagic& one =
        Burst(world, pooler, "Lv1_IceExplosion", Entry(data.iceScale, 0), Entry(data.iceMagicPower, 0), kIceColor);
    one.frost = true;
    one.frostTime = 3;
    PlayerMagic& two =
        Burst(world, pooler, "Lv2_Frost", Entry(data.iceScale, 1), Entry(data.iceMagicPower, 1), kIceColor);
    two.frost = true;
    two.frostTime = 4;

    // No hit record here either: the cloud only waits out its 1 second, and the damage and
    // freezing belong to the \"Lv3_Frost\" template below.
    engine::GameObject& cloud = Template(world, pooler, "Lv3_FrostCast", 1.0f);
    Sparkle(cloud, kIceColor);
    cloud.AddComponent<FrostCast>();

    PlayerMagic& frost =
        Burst(world, pooler, "Lv3_Frost", Entry(data.iceScale, 2), Entry(data.iceMagicPower, 2), kIceColor);
    frost.frost = true;
    frost.frostTime = 6;
    Shake(frost.gameObject(), 0.3f, 1.5f);
}

// Wind: carries enemies off for gold; the tier-2 tornado keeps lifting what walks into it.
void BuildWind(engine::World& world, ObjectPooler& pooler, const Database& data) {
    PlayerMagic& one =
        Burst(world, pooler, "Lv1_WindExplosion", Entry(data.windScale, 0), Entry(data.windMagicPower, 0), kWindColor);
    one.isWhirlWind = true;
    // The level follows the tier; level 3 is set in BuildWhirlWinds, because the tier-3 wind hangs
    // on the mage instead of coming from the pool.
    one.whirlWindLevel = 1;
    one.flyAway = true;

    // Built from Template and Record instead of Burst, so there is no ColliderOff and the trigger
    // stays open for the full 3 seconds.
    engine::GameObject& tornado = Template(world, pooler, "Lv2_Wind", kFieldSeconds);
    Sparkle(tornado, kWindColor);
    PlayerMagic& two = Record(tornado, Entry(data.windScale, 1), Entry(data.windMagicPower, 1));
    two.isWhirlWind = true;
    two.whirlWindLevel = 2;
    two.flyAway = true;
    two.dontdisableAfterCrash = true;
    two.donotHitStop = true;
}

// Lightning: the quickest to cool; the tier-2 storm gathers before it hits.
void BuildLightning(engine::World& world, ObjectPooler& pooler, const Database& data) {
    PlayerMagic& one = Burst(world, pooler, "Lv1_Lightning", Entry(data.lightningScale, 0),
                             Entry(data.lightningMagicPower, 0), kLightningColor);
    one.hitEffect = kHitEffect;

    // The lifetime is tied to MagicRain's own delay, so the storm keeps 0.6 seconds after opening
    // even if that delay is changed.
    engine::GameObject& storm = Template(world, pooler, "Lv2_Lightning", MagicRain::kOpenDelay + 0.6f);
    Sparkle(storm, kLightningColor);
    PlayerMagic& two = Record(storm, Entry(data.lightningScale, 1), Entry(data.lightningMagicPower, 1));
    two.hitEffect = kHitEffect;
    two.dontdisableAfterCrash = true;
    storm.AddComponent<MagicRain>();

    PlayerMagic& bolt = Burst(world, pooler, "Lv3_Lightning", Entry(data.lightningScale, 2),
                              Entry(data.lightningMagicPower, 2), kLightningColor);
    bolt.hitEffect = kHitEffect;
    bolt.effectSound = Clip::Nuke;
    Shake(bolt.gameObject(), 0.3f, 2.0f);
}

// The black hole: gravity holds enemies where they are (tiers 1 and 2), the hole swallows them (tier 3).
// Both scale themselves; their triggers are sized for that scale.
void BuildBlackHole(engine::World& world, ObjectPooler& pooler, const Database& data) {
    // The sum covers the hold and the shrinking with a second to spare; a shorter timer would
    // switch the object off in the middle of its own ending.
    engine::GameObject& gravity =
        Template(world, pooler, "Gravity", kGravityHoldSeconds + GravityMagic::kShrinkSeconds + 1.0f);
    Sparkle(gravity, kGravityColor);
    // A unit trigger, because the object's scale enlarges it: at a scale of 8 it spans 8. Passing
    // the table's scale here would count it twice.
    PlayerMagic& pull = Record(gravity, 1.0f, Entry(data.blackholeMagicPower, 0));
    pull.isGravity = true;
    pull.dontdisableAfterCrash = true;
    pull.donotHitStop = true;
    gravity.AddComponent<GravityMagic>().disableTimer = kGravityHoldSeconds;

    // As with gravity, the timer outlasts life and collapse by a second, so the hole gets to
    // finish by itself.
    engine::GameObject& hole =
        Template(world, pooler, "BlackHole", BlackHole::kLifeSeconds + BlackHole::kCollapseSeconds + 1.0f);
    Sparkle(hole, kGravityColor);
    // Dividing by the full scale cancels the growth: a table entry of 12 with a full scale of 4
    // gives a trigger 3 wide, which is 12 wide once the hole is fully grown.
    PlayerMagic& swallow =
        Record(hole, Entry(data.blackholeScale, 2) / BlackHole::kFullScale, Entry(data.blackholeMagicPower, 2));
    swallow.isBlackhole = true;
    swallow.dontdisableAfterCrash = true;
    swallow.donotHitStop = true;
    hole.AddComponent<BlackHole>();
}

void BuildGround(engine::World& world) {
    // Whoever builds the field first names the layer; the aim ray needs one ground under the whole field.
    if (engine::LayerMask::NameToLayer(kGroundLayer) >= 0) return;
    // The index returned is used twice, to shut the layer off from all the others and to place the
    // ground on it.
    const int layer = engine::LayerMask::AddLayer(kGroundLayer);
    // It only answers the aim ray: no magic or enemy trigger ever meets it.
    for (int other = 0; other < engine::kLayerCount; ++other)
        engine::Physics::IgnoreLayerCollision(layer, other);
    engine::GameObject& ground = world.CreateGameObject("TargetGround");
    ground.SetLayer(layer);
    // The box is 1 high, so a centre at -0.5 puts its top face, where the aim ray lands, at y = 0.
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<engine::BoxCollider>().size = {kGroundSize, 1.0f, kGroundSize};
}

// The camera is a child of the mage, so it moves and turns along with it. It is returned switched
// off and without a look target, which the caller sets.
engine::VirtualCamera& CinematicCamera(engine::World& world, engine::GameObject& mage, const char* name,
                                       const engine::Vector3& localPosition) {
    engine::GameObject& object = world.CreateGameObject(name, &mage.transform());
    object.transform().SetLocalPosition(localPosition);
    engine::VirtualCamera& camera = object.AddComponent<engine::VirtualCamera>();
    camera.lens.fieldOfView = kCinematicFieldOfView;
    object.SetActive(false);
    return camera;
}

void BuildMageMagic(engine::World& world, Player& player) {
    engine::GameObject& mage = player.gameObject();
    // An empty object at chest height that gives the front and zoom cameras a common point to look
    // at as the mage moves.
    engine::GameObject& chest = world.CreateGameObject("MagicFocus", &mage.transform());
    chest.transform().SetLocalPosition(kChest);

    for (const engine::Vector3& at : kFrontCameras) {
        engine::VirtualCamera& front = CinematicCamera(world, mage, "FrontCamera", at);
        front.lookAt = chest.transform();
        player.frontCamera.emplace_back(front.gameObject());
    }

    // Not made through CinematicCamera, since it must not hang on the mage; its position and
    // target are left open here.
    engine::GameObject& meteo = world.CreateGameObject("MeteoCamera");
    meteo.AddComponent<engine::VirtualCamera>().lens.fieldOfView = kCinematicFieldOfView;
    meteo.SetActive(false);
    player.meteoCamera = meteo.GetComponent<engine::VirtualCamera>();

    engine::VirtualCamera& zoom = CinematicCamera(world, mage, "MagicZoomCamera", kZoomCamera);
    zoom.lookAt = chest.transform();
    engine::GameObject& circle = world.CreateGameObject("MagicCircle", &mage.transform());
    Sparkle(circle, kGravityColor);
    circle.AddComponent<DisableTimer>().timer = kCircleSeconds;
    // Links the close-up to the circle: the component sits on the circle and is given the zoom
    // camera's object.
    circle.AddComponent<MagicZoomIn>().cam = zoom.gameObject();
    circle.SetActive(false);
    player.magicCircle = circle;

    // Has no parent, so the marker stays where it is put while the mage moves.
    engine::GameObject& marker = world.CreateGameObject("MagicPosition");
    marker.AddComponent<engine::MeshRenderer>();
    marker.SetActive(false);
    player.MagicPosition = marker;
}

// The tier-3 wind: whirlwinds spread around the mage that circle it and lift what they touch.
void BuildWhirlWinds(engine::World& world, Player& player, const Database& data) {
    // With a table scale of 8, `reach` is 4: each wind stands 4 from the mage and has a trigger of
    // radius 2.
    for (int i = 0; i < kWhirlWinds; ++i) {
        const float reach = Entry(data.windScale, 2) * 0.5f;
        engine::GameObject& wind = world.CreateGameObject("WhirlWind", &player.transform());
        wind.transform().SetLocalPosition({reach, 0.0f, 0.0f});
        // Turns the wind about the mage by 0, 120 or 240 degrees. The offset must be set first;
        // without it the wind would sit on the pivot and the turn would not move it.
        wind.transform().RotateAround(player.transform().position(), {0.0f, 1.0f, 0.0f},
                                      360.0f / kWhirlWinds * static_cast<float>(i));
        engine::ParticleSystem& particles = wind.AddComponent<engine::ParticleSystem>();
        particles.startColor = kWindColor;
        particles.emission.rateOverTime = kWhirlEmission;
        PlayerMagic& record = Record(wind, reach, Entry(data.windMagicPower, 2));
        record.isWhirlWind = true;
        record.whirlWindLevel = 3;
        record.flyAway = true;
        record.dontdisableAfterCrash = true;
        record.donotHitStop = true;
        WhirlWind& whirl = wind.AddComponent<WhirlWind>();
        // `ps` and `psEmission` are filled in step, so a rate has the same index as the particle
        // system it belongs to.
        whirl.ps.emplace_back(particles);
        whirl.psEmission.push_back(kWhirlEmission);  // its rates recorded now, not at its first switch-on
        whirl.lifeTime = kWhirlSeconds;
        whirl.moveStrength = kWhirlDegreesPerSecond;
        // Switched off only after every component is set up; the winds wait on the mage and are
        // reached through player.whirlWinds.
        wind.SetActive(false);
        player.whirlWinds.emplace_back(wind);
    }
}

// A local form that takes the depth as part of the position and leaves the widget active.
engine::GameObject& Widget(engine::World& world, engine::Transform& parent, const char* name,
                           const engine::Vector3& position, const engine::Vector2& size) {
    engine::GameObject& widget = world.CreateGameObject(name, &parent);
    widget.transform().SetLocalPosition(position);
    widget.AddComponent<engine::RectShape>().size = size;
    return widget;
}

// The rectangle is fixed at 480 by 70, as wide as the banner and half its height, since the
// banner's two lines are its only users.
engine::Text& Label(engine::World& world, engine::Transform& parent, const char* name, const engine::Vector3& position,
                    int fontSize) {
    engine::Text& label = Widget(world, parent, name, position, {480.0f, 70.0f}).AddComponent<engine::Text>();
    label.font = kHudFont;
    label.fontSize = fontSize;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

// Copies at most the first three icons: five give three, two give both, and an empty list gives an
// empty one. Without the minimum the end iterator would run past a short list.
std::vector<std::string> SlotSprites(const std::vector<std::string>& icons) {
    return {icons.begin(), icons.begin() + std::min<std::ptrdiff_t>(3, static_cast<std::ptrdiff_t>(icons.size()))};
}

void BuildHudMagic(engine::World& world, UIManager& ui, const Database& data) {
    engine::Transform& hud = ui.transform();
    for (int i = 0; i < 5; ++i) {
        const engine::Vector3 at{kFirstSlotX + kSlotStep * static_cast<float>(i), kSlotY, 0.0f};
        engine::GameObject& icon = Widget(world, hud, "MagicSlot", at, {kSlotSize, kSlotSize});
        engine::Image& image = icon.AddComponent<engine::Image>();
        // A radially filled image can be drawn as a partial sweep around its centre.
        image.type = engine::ImageType::Filled;
        image.fillMethod = engine::FillMethod::Radial360;
        MagicSlot& slot = icon.AddComponent<MagicSlot>();
        // The loop index becomes the type, so the order from left to right follows the numeric
        // values of MagicType, which have to cover 0 to 4.
        slot.magicType = static_cast<MagicSlot::MagicType>(i);
        slot.image = image;
        // Each slot receives the icons of all five magics, whatever its own type.
        slot.fireSprites = SlotSprites(data.fireSprite);
        slot.iceSprites = SlotSprites(data.iceSprite);
        slot.windSprites = SlotSprites(data.windSprite);
        slot.lightnininSprite = SlotSprites(data.lightSprite);
        slot.blackHoleSprites = SlotSprites(data.blackholeSprite);
        ui.slots.emplace_back(slot);
    }

    // The banner's object is the description's parent; it pops in over the play area.
    engine::GameObject& banner = Widget(world, hud, "MagicName", kBannerPosition, {480.0f, 140.0f});
    ui.magicNameText = Label(world, banner.transform(), "MagicNameText", {0.0f, 25.0f, 0.0f}, 56);
    ui.magicDescText = Label(world, banner.transform(), "MagicDescText", {0.0f, -35.0f, 0.0f}, 28);
    // Hidden once both texts exist and the controller holds them; switching this one object shows
    // or hides the two lines together.
    banner.SetActive(false);
}

}  // namespace

// `core.database` must be set beforehand, as it is dereferenced at once. The ground is laid even
// if no mage, HUD or pool is found.
void BuildMagic(engine::World& world, CoreObjects& core) {
    const Database& data = *core.database;
    BuildGround(world);
    if (Player* player = world.FindObjectOfType<Player>(true)) {
        BuildMageMagic(world, *player);
        BuildWhirlWinds(world, *player, data);
    }
    if (UIManager* ui = world.FindObjectOfType<UIManager>(true)) BuildHudMagic(world, *ui, data);
    if (ObjectPooler* pooler = world.FindObjectOfType<ObjectPooler>(true)) {
        BuildFire(world, *pooler, data);
        BuildIce(world, *pooler, data);
        BuildWind(world, *pooler, data);
        BuildLightning(world, *pooler, data);
        BuildBlackHole(world, *pooler, data);
    }
}

}  // namespace scene
