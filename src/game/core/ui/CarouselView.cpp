/*
 * Runs a card row on real time while the game clock stands at zero. OnEnable and OnDisable keep
 * the shared count of pausing panels in step, and Back reaches OnDisable by switching the object
 * off. Each Update eases the card sizes, then, with no press held, clamps the row to its limits.
 */
#include "game/core/ui/CarouselView.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/Input.hpp"
#include "game/core/ui/UIManager.hpp"

void CarouselView::Back() {
    gameObject().SetActive(false);
}

// Counted with the other pausing panels, so that none of them starts the clock again behind the carousel.
void CarouselView::OnEnable() {
    if (UIManager::instance != nullptr) ++UIManager::instance->openPauseEnables;
    engine::Time::SetTimeScale(0.0f);
}

void CarouselView::OnDisable() {
    UIManager* hud = UIManager::instance;
    if (hud != nullptr && hud->openPauseEnables > 0) --hud->openPauseEnables;
    ResumeGameClock();
}

void CarouselView::Start() {
    if (!scroll) scroll = GetComponent<engine::ScrollView>();
    // The scale comes from the second card; with fewer cards the base scale stays as the scene set it.
    if (items.size() >= 2 && items[1]) scale = items[1]->localScale().x;
    // The view's own limits are off, so KeepInsideLimits has to hold the row.
    if (engine::ScrollView* view = scroll.get()) view->movementType = engine::ScrollMovement::Unrestricted;
}

void CarouselView::Update() {
    ScaleCards();
    const engine::Input& input = gameObject().world().System<engine::Input>();
    if (input.GetMouseButtonDown(0)) drag = true;
    if (input.GetMouseButtonUp(0)) drag = false;
    if (!drag) KeepInsideLimits();
}

void CarouselView::ScaleCards() {
    const engine::Transform* centre = centerPoint.get();
    if (centre == nullptr) return;
    // Unscaled time, since the scaled clock is stopped here. A frame of 0.02 s covers 0.1 of the
    // gap left.
    const float step = kScaleRate * engine::Time::unscaledDeltaTime();
    for (const engine::Ref<engine::Transform>& item : items) {
        engine::Transform* card = item.get();
        if (card == nullptr) continue;
        // Squared units: 60000 is a distance of about 245, and several cards can be within it at
        // once.
        const bool near = engine::SqrDistance(centre->position(), card->position()) <= kNearSqrDistance;
        const float target = near ? kGrowth * scale : scale;
        card->SetLocalScale(engine::Lerp(card->localScale(), engine::Vector3(target), step));
    }
}

// Holds x between -rightLimit and leftLimit: with a left limit of 100 and a right one of 900, 130
// goes back to 100 and -950 to -900. Stopping the movement keeps leftover speed from pushing the
// row out again.
void CarouselView::KeepInsideLimits() {
    engine::ScrollView* view = scroll.get();
    if (view == nullptr || !view->content) return;
    const float x = view->contentPosition().x;
    if (x > leftLimit) {
        view->SetContentPosition({leftLimit, 0.0f});
        view->StopMovement();
    } else if (x < -rightLimit) {
        view->SetContentPosition({-rightLimit, 0.0f});
        view->StopMovement();
    }
}
