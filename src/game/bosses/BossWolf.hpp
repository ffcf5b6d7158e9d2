#pragma once

#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/fx/TrailRenderer.hpp"
#include "engine/math/Math.hpp"
#include "game/bosses/EnemyBaseBoss.hpp"

// The wolf boss: it bites, howls after every sixth bite to call four common wolves around its target and,
// after a while of chasing, stops, looks around and leaps over its target to the point as far beyond it.
// A black hole can draw it in, which ends its fight.
class BossWolf final : public engine::Behaviour<BossWolf, EnemyBaseBoss> {
public:
    static constexpr int kPack = 4;  // wolves of each howl
    static constexpr int kBitesBeforeHowl = 6;

    int attackCount = 0;  // kept from one life to the next
    float moveStartDistance = 0.0f;  // squared: inside it the wolf chases and bites
    bool useSkill = false;           // the howl holds the frame until its event
    float waitUseSkill = 0.0f;       // seconds of chasing before the next leap; a leap under way parks it
    float fixedSkillTimer = 0.0f;
    engine::Ref<engine::TrailRenderer> trail;  // a child that draws the leap's path
    engine::Vector3 dir{0.0f};                 // where the leap lands
    engine::Ref<engine::GameObject> jumpAttackEffect;
    engine::Ref<engine::GameObject> skillEffect;

    BossWolf();
    void Update() override;
    void OnAnimationEvent(const engine::AnimationEvent& event) override;
    void VisitRefs(engine::RefVisitor& visit) override;

    // The clip events "Attack", "EndAttack" and "Skill".
    void AnimationEvent(std::string_view str);

protected:
    void Init() override;
    void MeetingPose(bool on) override;

private:
    void BiteOrHowl();
    void StartLeap();
    void DrawLeap();
    void Leap();
    void Land();
    void CancelLeap();
    void PutTrailAway();
    void Howl();
};
