/*
 * Plays magic inside the full game scene: the slots of the HUD, touches that cast, the pooled
 * templates, and the cooldowns that stored tiers and levels lead to. The helpers turn a spot near
 * the mage into screen positions, feed them to the input as a drag, and then look in the object
 * pool for the effect by its tag. The tests share the global instances of the HUD, the record, the
 * player and the pool, and change tiers through a helper that also refreshes the HUD. Effects that
 * take time are followed frame by frame up to a fixed limit.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/camera/Camera.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/RectShape.hpp"
#include "game/core/Database.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/MagicElement.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"
#include "support/StoredGameTest.hpp"
#include "support/PoolMembers.hpp"

namespace {

using Type = MagicSlot::MagicType;
using engine::Vector3;

class MagicScene : public testsupport::StoredGameTest {
protected:
    // Indexing by the enum value relies on slot i holding element i, which the first test below
    // checks.
    MagicSlot& Slot(Type type) { return *UIManager::instance->slots[static_cast<int>(type)]; }
    void SetTier(Type type, int tier) {
        // Pointers to members, listed in the order of the enum values: Type::Wind is 2 and picks
        // SaveManager::wind. A change to the enum's order has to be repeated here.
        int SaveManager::*fields[] = {&SaveManager::fire, &SaveManager::ice, &SaveManager::wind,
                                      &SaveManager::lightning, &SaveManager::blackhole};
        SaveManager::instance->*fields[static_cast<int>(type)] = tier;
        // Brings the slots in line with the tier just written, so that icons and the tier used by
        // a cast agree with the record.
        UIManager::instance->MagicRefresh();
    }
    // A ground point a few steps ahead of the mage, as the main camera shows it.
    Vector3 GroundAhead(float x, float z) const {
        // x and z are offsets from the mage's present place, while the height is always 0,
        // whatever height the mage has.
        const Vector3 at = Player::instance->transform().position();
        return {at.x + x, 0.0f, at.z + z};
    }
    // Depth is dropped, since pointer events take a flat position. The result holds only for where
    // the camera stands at this moment.
    static engine::Vector2 ScreenOf(const Vector3& point) {
        const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(point);
        return {screen.x, screen.y};
    }
    // A finger pressed on the slot, dragged onto the ground point and let go there.
    void TouchCast(Type type, const Vector3& ground) {
        engine::Input& input = world().System<engine::Input>();
        // A frame runs after each event so that press, move and release reach the slot one after
        // the other. The screen point is worked out again for the release, so it still means the
        // same ground point if the camera has moved.
        input.InjectPointerDown(0, Slot(type).GetComponent<engine::RectShape>()->ScreenPosition());
        Frames(1);
        input.InjectPointerMove(0, ScreenOf(ground));
        Frames(1);
        input.InjectPointerUp(0, ScreenOf(ground));
        Frames(1);
    }
    // Gives null while no member with this tag is active. The waiting loops below depend on that.
    static engine::GameObject* Showing(const char* tag) {
        return testsupport::LastActiveMember(*ObjectPooler::instance, tag);
    }
};

TEST_F(MagicScene, TheHudHoldsOneSlotPerElementShowingItsTier) {
    ASSERT_EQ(UIManager::instance->slots.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const MagicSlot& slot = *UIManager::instance->slots[static_cast<std::size_t>(i)];
        EXPECT_EQ(static_cast<int>(slot.magicType), i);
        // An icon is enabled only for a learned element, so the stored game starts with all five
        // learned.
        EXPECT_TRUE(slot.image->enabled());
        EXPECT_EQ(slot.image->fillAmount(), 1.0f);
    }
    SetTier(Type::Ice, 2);
    // Sprites are listed from tier 1 at index 0, so tier 2 shows entry 1. Tier 0 has no entry and
    // hides the icon instead.
    EXPECT_EQ(Slot(Type::Ice).image->sprite, Database::instance->iceSprite[1]);
    SetTier(Type::Ice, 0);
    EXPECT_FALSE(Slot(Type::Ice).image->enabled());
}

TEST_F(MagicScene, EveryCooldownStaysPositiveUpToTheHighestLevel) {
    SaveManager& record = *SaveManager::instance;
    // The highest levels together with every treasure box take the most time off, so these are the
    // shortest cooldowns outside fever.
    record.fireLevel = record.iceLevel = record.windLevel = record.lightningLevel = record.blackholeLevel = 9;
    record.findedTreasurebox.assign(4, true);
    for (int element = 0; element < 5; ++element) {
        for (int tier = 1; tier <= 3; ++tier) {
            SetTier(static_cast<Type>(element), tier);
            // The second argument is false for a cast by hand and true for an automatic one. The
            // two can differ, so both are checked.
            EXPECT_GT(MagicElement::Cooldown(static_cast<Type>(element), false), 0.0f) << element << " " << tier;
            EXPECT_GT(MagicElement::Cooldown(static_cast<Type>(element), true), 0.0f) << element << " " << tier;
        }
    }
}

// What each cast's template must carry for the enemies to take it as its element.
struct Template {
    const char* tag;
    // When false, the member must have no PlayerMagic at all, and the flags after this one are not
    // looked at.
    bool record;
    bool frost;
    bool whirlWind;
    bool gravity;
    bool blackhole;
};

TEST_F(MagicScene, EveryCastTemplateCarriesTheHitRecordOfItsElement) {
    const Template templates[] = {
        {"Lv1_Fire", true, false, false, false, false},         {"Lv2_FireExplosion", true, false, false, false, false},
        {"Lv3_Fire", false, false, false, false, false},        {"Lv3_FireExplosion", true, false, false, false, false},
        {"Lv1_IceExplosion", true, true, false, false, false},  {"Lv2_Frost", true, true, false, false, false},
        {"Lv3_FrostCast", false, false, false, false, false},   {"Lv3_Frost", true, true, false, false, false},
        {"Lv1_WindExplosion", true, false, true, false, false}, {"Lv2_Wind", true, false, true, false, false},
        {"Lv1_Lightning", true, false, false, false, false},    {"Lv2_Lightning", true, false, false, false, false},
        {"Lv3_Lightning", true, false, false, false, false},    {"Gravity", true, false, false, true, false},
        {"BlackHole", true, false, false, false, true},
    };
    for (const Template& t : templates) {
        engine::GameObject* member = ObjectPooler::instance->GetSpawnFromPool(t.tag, GroundAhead(0.0f, 6.0f));
        ASSERT_NE(member, nullptr) << t.tag;
        const PlayerMagic* record = member->GetComponent<PlayerMagic>();
        // This stops the test on a mismatch. If both sides say there is no record, the row is
        // done, since there is no object to read the flags from.
        ASSERT_EQ(record != nullptr, t.record) << t.tag;
        if (record == nullptr) continue;
        EXPECT_TRUE(member->CompareTag("PlayerMagic")) << t.tag;
        ASSERT_TRUE(record->col) << t.tag;
        EXPECT_TRUE(record->col->isTrigger) << t.tag;
        EXPECT_GT(record->power, 0) << t.tag;
        EXPECT_EQ(record->frost, t.frost) << t.tag;
        EXPECT_EQ(record->isWhirlWind, t.whirlWind) << t.tag;
        EXPECT_EQ(record->isGravity, t.gravity) << t.tag;
        EXPECT_EQ(record->isBlackhole, t.blackhole) << t.tag;
    }
    // These whirlwinds belong to the player and are not fetched from the pool by tag, so the table
    // above does not cover them.
    for (const auto& wind : Player::instance->whirlWinds) {
        const PlayerMagic* record = wind->GetComponent<PlayerMagic>();
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(record->isWhirlWind);
        EXPECT_TRUE(record->dontdisableAfterCrash);
    }
}

TEST_F(MagicScene, ATouchDraggedOntoTheFieldCastsThere) {
    SetTier(Type::Lightning, 1);
    const Vector3 target = GroundAhead(3.0f, 6.0f);
    TouchCast(Type::Lightning, target);
    // The press slows the clock for aiming, and the release must have brought it back to 1.
    EXPECT_EQ(Clock(), 1.0f);
    const engine::GameObject* strike = Showing("Lv1_Lightning");
    ASSERT_NE(strike, nullptr);
    // Only x and z are compared, since an aimed cast is lifted off the ground. The tolerance
    // covers the way from world to screen and back.
    EXPECT_NEAR(strike->transform().position().x, target.x, 0.05f);
    EXPECT_NEAR(strike->transform().position().z, target.z, 0.05f);
    EXPECT_LT(Slot(Type::Lightning).image->fillAmount(), 1.0f);
}

// The whole tier-3 road: the cinematic, the casting animation's event, the meteor's fall and its explosion
// on the aimed point.
TEST_F(MagicScene, ATierThreeFireCastEndsInAnExplosionOnTheAimedPoint) {
    // With this setting a tier-3 cast plays the cinematic, which holds the clock at 0.1 and keeps
    // useMagic set until it ends.
    SaveManager::instance->seeSkillAction = true;
    const Vector3 target = GroundAhead(-2.0f, 7.0f);
    TouchCast(Type::Fire, target);
    EXPECT_EQ(Clock(), 0.1f);
    EXPECT_TRUE(Player::instance->useMagic);
    const engine::GameObject* blast = nullptr;
    // At most 480 frames, so a blast that never comes ends in the failed assertion below and not
    // in an endless loop.
    for (int frame = 0; frame < 8 * 60 && blast == nullptr; ++frame) {
        Frames(1);
        blast = Showing("Lv3_FireExplosion");
    }
    ASSERT_NE(blast, nullptr);
    EXPECT_NEAR(blast->transform().position().x, target.x, 0.05f);
    EXPECT_NEAR(blast->transform().position().z, target.z, 0.05f);
    // The cinematic has to be over before the blast, with the clock and the mage both given back.
    EXPECT_EQ(Clock(), 1.0f);
    EXPECT_FALSE(Player::instance->useMagic);
}

TEST_F(MagicScene, TheTierThreeWindSendsTheWhirlwindsRoundTheMage) {
    SaveManager::instance->seeSkillAction = false;
    TouchCast(Type::Wind, GroundAhead(0.0f, 5.0f));
    bool blowing = false;
    // Waits up to 240 frames for the first whirlwind. The others must be active in that same
    // frame.
    for (int frame = 0; frame < 4 * 60 && !blowing; ++frame) {
        Frames(1);
        blowing = Player::instance->whirlWinds[0]->activeSelf();
    }
    ASSERT_TRUE(blowing);
    for (const auto& wind : Player::instance->whirlWinds)
        EXPECT_TRUE(wind->activeSelf());
    Frames(8 * 60);
    for (const auto& wind : Player::instance->whirlWinds)
        EXPECT_FALSE(wind->activeSelf());
}

// A stored level is input: past the top it counts as the top level and below zero as zero, so the
// cooldown stays positive and the sum never wraps.
TEST_F(MagicScene, AStoredLevelOutsideTheUpgradesCountsAsTheNearestOne) {
    // In the same order as the enum, so that one index picks both the element and its level field.
    int SaveManager::*const levels[] = {&SaveManager::fireLevel, &SaveManager::iceLevel, &SaveManager::windLevel,
                                        &SaveManager::lightningLevel, &SaveManager::blackholeLevel};
    SaveManager& record = *SaveManager::instance;
    for (int element = 0; element < 5; ++element) {
        const Type type = static_cast<Type>(element);
        // A reference into the record: each assignment below changes the stored level that
        // Cooldown reads.
        int& level = record.*levels[element];
        SetTier(type, 3);
        // The results at the two ends of the range serve as the yardstick for the values outside
        // it.
        level = MagicElement::kMaxLevel;
        const float top = MagicElement::Cooldown(type, false);
        level = 0;
        const float bottom = MagicElement::Cooldown(type, false);
        EXPECT_GT(top, 0.0f) << element;
        // Levels are multiplied into a reduction, which INT_MAX would overflow if the level were
        // not limited beforehand.
        for (const int stored : {10, 1000, INT_MAX}) {
            level = stored;
            EXPECT_EQ(MagicElement::Cooldown(type, false), top) << element << " " << stored;
        }
        // A negative level must not lengthen the cooldown, so it has to give the same time as
        // level 0.
        for (const int stored : {-1, INT_MIN}) {
            level = stored;
            EXPECT_EQ(MagicElement::Cooldown(type, false), bottom) << element << " " << stored;
        }
    }
}

}  // namespace
