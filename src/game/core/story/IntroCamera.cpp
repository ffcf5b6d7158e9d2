/*
 * Runs the title sequence on two real-time delayed calls, one for the camera's rise and one for
 * the title, until PlayGame switches the start objects on and this object off. Start cuts it short
 * when the record's phase is above 0.
 */
#include "game/core/story/IntroCamera.hpp"

#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/SaveManager.hpp"

void IntroCamera::Awake() {
    for (const auto& object : startObjects) {
        if (object) object->SetActive(false);
    }
}

void IntroCamera::OnEnable() {
    // Each call remembers the life it was made in. If the object hides and shows again within the
    // delay, life_ goes from 1 to 2 and the call from life 1 does nothing.
    const int life = ++life_;
    const engine::Ref<IntroCamera> self(this);
    engine::Tween::DelayedCall(riseDelay, [self, life] {
        if (self && self->life_ == life && self->gameObject().activeInHierarchy()) self->Rise();
    }).SetRealTime();
    engine::Tween::DelayedCall(titleDelay, [self, life] {
        if (self && self->life_ == life && self->gameObject().activeInHierarchy()) self->ShowTitle();
    }).SetRealTime();
}

// Runs after the record's load: its stage tells a new game from a stored one.
void IntroCamera::Start() {
    const SaveManager* record = SaveManager::instance;
    // The calls made in OnEnable are still pending, but they find the object inactive and do
    // nothing.
    if (record != nullptr && record->phase > 0) gameObject().SetActive(false);
}

void IntroCamera::VisitRefs(engine::RefVisitor& visit) {
    visit.Each(startObjects);
    visit(touch);
    visit(title);
}

// On real time: the title is shown while a new game's clock still stands.
void IntroCamera::Rise() {
    engine::Transform& camera = transform();
    engine::Vector3 position = camera.position();
    position.y = riseFrom;
    camera.SetPosition(position);
    engine::Tween::MoveY(camera, riseTo, riseSeconds).SetEase(engine::Ease::InOutCubic).SetRealTime();
}

void IntroCamera::ShowTitle() {
    if (title) {
        engine::Transform& banner = title->transform();
        engine::Vector3 scale = banner.localScale();
        // Flattened before it is switched on, so the title never shows at full height before its
        // tween.
        scale.y = 0.0f;
        banner.SetLocalScale(scale);
        title->SetActive(true);
        engine::Tween::ScaleY(banner, 1.0f, titleSeconds).SetRealTime();
    }
    if (touch) touch->SetActive(true);
}

void IntroCamera::PlayGame() {
    for (const auto& object : startObjects) {
        if (object) object->SetActive(true);
    }
    gameObject().SetActive(false);
}
