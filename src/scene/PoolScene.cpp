#include "scene/PoolScene.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DamageText.hpp"
#include "game/core/DisableEvent.hpp"
#include "game/core/DisableTimer.hpp"
#include "game/core/ObjectPooler.hpp"
#include "scene/BossAttackScene.hpp"

namespace scene {

namespace {

constexpr const char* kDamageFont = "NanumGothicExtraBold";
constexpr int kDamageFontSize = 36;
constexpr float kTextSeconds = 0.8f;  // the rise takes 0.4 s; the number reads a moment longer
// Copies of each pool entry kept ready between frames, so members made during play are filled in, not allocated.
constexpr int kSpareMembers = 8;
constexpr int kSpareTexts = 32;  // one blow may number (and flash, and puff over) a whole crowd

// Every tag the game asks for and how long its member shows, in real seconds. Until its own step gives a
// template its effect, the template is an object that switches itself off after this time.
struct PoolSpec {
    const char* tag;
    float seconds;
    int spares = 0;  // more spares than kSpareMembers, for what a single blow asks of a whole crowd
};

const PoolSpec kPools[] = {
    {"Dust", 1.0f, kSpareTexts},
    {"defrost", 1.0f, kSpareTexts},
    {"projectileFlash", 0.5f, kSpareTexts},
    {"EnemyEnable", 1.0f},
    {"projectile", 2.0f},
    {"projectileHit", 0.5f, kSpareTexts},
    {"PlayerDamage", 0.5f},
    {"Revival", 1.5f},
    {"teleport", 0.6f},
    {"LightRay", 1.0f},
    {"Heal", 1.0f},
    {"Lv1_Fire", 2.0f},
    {"Lv2_FireExplosion", 2.0f},
    {"Lv1_IceExplosion", 2.0f},
    {"Lv2_Frost", 2.0f},
    {"Lv1_WindExplosion", 2.0f},
    {"Lv2_Wind", 2.0f},
    {"Lv1_Lightning", 2.0f},
    {"Lv2_Lightning", 2.0f},
    {"Gravity", 3.0f},
    {"Lv3_Fire", 3.0f},
    {"Lv3_FrostCast", 3.0f},
    {"Lv3_Lightning", 3.0f},
    {"BlackHole", 4.0f},
    {"Lv3_FireExplosion", 1.5f},
    {"Lv3_Frost", 1.5f},
    {"TinkerbellAttack", 1.0f},
    {"Firework", 2.0f},
    {"commonEnemy", 2.0f},
    {"Bee", 2.0f},
    {"CommonWolf", 2.0f},
    {"EnemyArrow", 2.0f},
    {"DarkMissile", 2.0f},
    {"StunExplosion", 1.0f},
    {"HornSkill", 1.0f},
    {"EnemyLightning", 1.0f},
    {"NukeBlue", 1.0f},
    {"LastBossAttack", 2.0f},
    {"NukePink", 1.0f},
    {"PollutionGround", 4.0f},
    {"HornProjedtile", 2.0f},
    {"Sparkle", 1.0f},
    {"CobraSpit", 2.0f},
    {"RootGreen", 2.0f},
    {"TreantSeed", 2.0f},
    {"StunShockWave", 1.0f},
    {"CrossFire", 1.5f},
    {"Axe", 2.0f},
    {"DragonBall", 2.0f},
    {"eggBomb", 2.0f},
};

// Ground markers leave their blast where they go out; the bosses write the red marker's blast.
struct MarkerSpec {
    const char* tag;
    const char* effect;
};

const MarkerSpec kMarkers[] = {
    {"EnemyTarget", ""},
    {"EnemyTargetBlue", "NukeBlue"},
};
constexpr float kMarkerSeconds = 1.5f;

engine::GameObject& Template(engine::World& world, ObjectPooler& pooler, const char* tag, float seconds, int spares = 0) {
    engine::GameObject& prefab = world.CreatePrefab(tag);
    prefab.AddComponent<DisableTimer>().timer = seconds;
    pooler.pools.push_back({tag, prefab, spares});
    return prefab;
}

void BuildDamageText(engine::World& world, ObjectPooler& pooler) {
    engine::GameObject& prefab = world.CreatePrefab("DamageText");
    prefab.AddComponent<engine::RectShape>().size = {240.0f, 60.0f};
    engine::Text& label = prefab.AddComponent<engine::Text>();
    label.font = kDamageFont;
    label.fontSize = kDamageFontSize;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.raycastTarget = false;  // numbers over the field never catch a touch
    prefab.AddComponent<DamageText>();
    prefab.AddComponent<DisableTimer>().timer = kTextSeconds;
    pooler.pools.push_back({"DamageText", prefab, kSpareTexts});
}

}  // namespace

void UseTemplate(ObjectPooler& pooler, std::string_view tag, engine::GameObject& prefab) {
    for (ObjectPooler::Pool& pool : pooler.pools) {
        if (pool.tag == tag) {
            pool.prefab = prefab;
            return;
        }
    }
    pooler.pools.push_back({std::string(tag), prefab, 0});
}

void BuildPool(engine::World& world) {
    engine::GameObject& holder = world.CreateGameObject("ObjectPooler");
    ObjectPooler& pooler = holder.AddComponent<ObjectPooler>();
    pooler.spareMembers = kSpareMembers;

    // The text canvas is the pooler's first child, which the clears never switch off.
    engine::GameObject& canvas = world.CreateGameObject("DamageTextCanvas", &holder.transform());
    pooler.textCanvas = canvas.AddComponent<engine::Canvas>();

    BuildDamageText(world, pooler);
    for (const PoolSpec& spec : kPools)
        Template(world, pooler, spec.tag, spec.seconds, spec.spares);
    for (const MarkerSpec& marker : kMarkers) {
        Template(world, pooler, marker.tag, kMarkerSeconds).AddComponent<DisableEvent>().effect = marker.effect;
    }
    BuildBossAttacks(world, pooler);
}

}  // namespace scene
