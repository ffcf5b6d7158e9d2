/*
 * Sets height and size at each switch-on and schedules the shrink, which runs as a second tween;
 * switching off cancels both.
 */
#include "game/magic/GravityMagic.hpp"

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/SaveManager.hpp"
#include "game/magic/MagicElement.hpp"
#include "game/magic/ShrinkAway.hpp"

void GravityMagic::OnEnable() {
    engine::Vector3 position = transform().position();
    position.y = kHeight;
    transform().SetPosition(position);
    // Sized by the tier itself, one entry past the tier's own aim marker.
    const int tier = MagicElement::Tier(MagicSlot::MagicType::BlackHole);
    // The tier is the index without subtracting one, so tier 1 reads the second entry. A missing
    // or too short table gives scale 1.
    const float scale = MagicElement::TableAt(MagicElement::ScaleTable(MagicSlot::MagicType::BlackHole), tier, 1.0f);
    transform().SetLocalScale(engine::Vector3(scale));

    const engine::Ref<GravityMagic> self(*this);
    tween.Set(engine::Tween::DelayedCall(disableTimer, [self] {
                  if (GravityMagic* field = self.get())
                      field->shrink_.Set(ShrinkAway::Start(field->transform(), kShrinkSeconds));
              }).SetRealTime());
}

void GravityMagic::OnDisable() {
    tween.Kill();
    shrink_.Kill();
}
