#pragma once

#include <vector>

#include "engine/math/Math.hpp"
#include "game/magic/MagicSlot.hpp"

// The element table: where each element keeps its tier and level in the record, its cooldown and marker
// scale tables in the database (indexed by tier - 1), and the pool tags it casts.
class MagicElement {
public:
    static constexpr int kMaxTier = 3;
    static constexpr int kMaxLevel = 9;  // the upgrades stop here; the cooldown tables stay positive up to it

    // The record's tier (0 = not learned); 0 without a record.
    static int Tier(MagicSlot::MagicType type);
    // The record's level, read within 0..kMaxLevel: a stored value is input.
    static int Level(MagicSlot::MagicType type);
    // Null without a database.
    static const std::vector<float>* CooldownTable(MagicSlot::MagicType type);
    static const std::vector<float>* ScaleTable(MagicSlot::MagicType type);
    // Entry `index` of a table, or `fallback` when the table or the entry is missing.
    static float TableAt(const std::vector<float>* table, int index, float fallback);

    // Seconds of cooldown after a cast at the current tier. Outside fever: the table at tier - 1 less
    // tier x level, and a hand-cast lightning 2 s less once the fourth treasure box is found. In fever a
    // fixed time per element, shorter for automatic casts.
    static float Cooldown(MagicSlot::MagicType type, bool automatic);

    // Where the tier-3 meteor appears for a cast aimed at `aimed`: high up and off to the side it falls from.
    static engine::Vector3 MeteorStart(const engine::Vector3& aimed);

    // The pool tag a cast spawns at this tier; null for the tier-3 wind (the mage's own whirlwinds) and for
    // a tier outside 1..3.
    static const char* PoolTag(MagicSlot::MagicType type, int tier);
};
