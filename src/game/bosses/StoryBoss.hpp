#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Transform.hpp"
#include "game/bosses/DefaultBoss.hpp"

// What the two bosses at the ends of a run share: they fly, hovering on a sine, shoot a longbow at the
// mage, lay pools of pollution, summon two rings of crowd enemies and drop stun markers. Their meeting,
// their magic intake and their end are their own. Their three skill timers are the pollution pools, the
// minion rings and the stun marker.
class StoryBoss : public DefaultBoss {
public:
    engine::Ref<engine::Transform> firePoint;
    float tempY = 0.0f;  // the hover clock, on game time
    engine::Vector3 spawnPosition{0.0f};
    engine::Ref<engine::GameObject> dialogueCanvas;

    // Scene values: the meeting's length and when the talk bubble shows, in real seconds; how far the
    // pools fall around the mage (whole metres, the upper end excluded); the rings' radii.
    float meetingSeconds = 10.0f;
    float dialogueFrom = 5.0f;
    int pollutionSpreadMin = -20;
    int pollutionSpreadMax = 20;
    float innerRing = 4.0f;
    float outerRing = 8.0f;

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // "Shoot", "CastSpell01" and "CastSpell02"; they run whether or not the boss is alive.
    void AnimationEvent(std::string_view str) override;
    engine::Routine EnemySpawn();

protected:
    // The meeting with the cinematic, at the first frame something is sensed.
    virtual void StartMeeting() = 0;
    // Without the cinematic; false when the frame ends here.
    virtual bool MeetWithoutEvent() = 0;
    // Where a shot aims.
    virtual engine::Vector3 ShotAim() const = 0;
    virtual void TakeMagic(PlayerMagic& magic) = 0;
    virtual void TakeDagger() {}

    // The first half of a meeting: the boss camera sinks over 5 s while the clock stands.
    void OpenMeeting(float cameraAxis);
    // The end both meetings share, for a boss still alive: play goes on, unless a panel holds the clock.
    void CloseMeeting(std::string_view pose);
    void ShowDialogue();
    // An end that comes during the meeting takes the meeting's pause over: the pose and the clock come
    // back now, since the meeting's own end does nothing for a boss that has left the fight.
    void CutMeeting();
    // A magic hit's points: its power, with the record's for a projectile.
    std::int64_t HitPoints(const PlayerMagic& m) const;
    // A gravity magic holds the boss and pulls it down; the hit goes on.
    void StartGravity(PlayerMagic& m);
    // The hit's points off the bar, shown in white, and the red flash.
    void TakePoints(std::int64_t p);

    engine::Vector3 originalScale_{1.0f};

private:
    void ChaseAndAttack();
    void Hover();

    bool meeting_ = false;  // the meeting holds the mage's pose until its end
};
