/*
 * Gives the boss tests a stage for one boss type and one stage number, on top of StageFight. The
 * base hands over the spawned object through Fighter, which keeps the typed pointer that boss()
 * and the helpers use, so they work only after that call. Hits go through the base's Hit, with a
 * callback that sets up the magic.
 */
#pragma once

#include <string>
#include <vector>

#include "BossFight.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/math/Math.hpp"
#include "engine/nav/DestinationSetter.hpp"
#include "engine/physics/RangeSensor.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/magic/PlayerMagic.hpp"
#include "game/player/Player.hpp"
#include "support/PoolMembers.hpp"

namespace bosstest {

// A beast's stage, with the mage's own shots held: every hit is the test's.
template <class Boss, int kStage>
class BeastFight : public StageFight {
protected:
    int StoredStage() const override { return kStage; }
    void SetUp() override {
        StageFight::SetUp();
        // Has to follow the base SetUp, which the Player instance is taken to come from.
        Player::instance->rangeSensor->SetEnabled(false);
    }

    Boss& boss() { return *boss_; }
    SaveManager& record() { return *SaveManager::instance; }
    bool ChasesTheMage() const { return boss_->aIDestination->target == &Player::instance->transform(); }
    void Kill() {
        Hit([](PlayerMagic& m) { m.power = 1000000; });
    }
    // Frost freezes four hits in five: hits until it does.
    bool FreezeWithFrost(int seconds) {
        for (int i = 0; i < 40; ++i) {
            Hit([seconds](PlayerMagic& m) {
                m.frost = true;
                m.frostTime = seconds;
            });
            // An animator speed of 0 is the sign of a freeze. It returns at the first one, so the
            // boss takes no more hits than needed.
            if (boss_->ani->speed == 0.0f) return true;
        }
        return false;
    }
    static int Active(const char* tag) { return testsupport::ActiveMembers(*ObjectPooler::instance, tag); }
    // Where the switched-on members of `tag` stand.
    static std::vector<engine::Vector3> ActiveAt(const char* tag) {
        std::vector<engine::Vector3> at;
        const auto queue = ObjectPooler::instance->poolDictionary.find(tag);
        // A tag the pool does not know gives an empty list, not an error.
        if (queue == ObjectPooler::instance->poolDictionary.end()) return at;
        for (int i = 0; i < queue->second.size(); ++i) {
            const engine::GameObject* member = queue->second.Member(i);
            if (member != nullptr && member->activeSelf()) at.push_back(member->transform().position());
        }
        return at;
    }

private:
    engine::Component* Fighter(engine::GameObject& object) override {
        // The lookup is by the exact boss type of the template, and the base receives the same
        // pointer as a plain Component.
        boss_ = object.GetComponent<Boss>();
        return boss_;
    }

    Boss* boss_ = nullptr;
};

}  // namespace bosstest
