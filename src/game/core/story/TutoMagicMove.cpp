/*
 * Loops a half-transparent icon along a fixed path while enabled, and puts it back when disabled.
 */
#include "game/core/story/TutoMagicMove.hpp"

#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"

namespace {

const engine::Vector3 kDragHint{-150.0f, -300.0f, 0.0f};
constexpr float kDragSeconds = 1.0f;
constexpr float kHintAlpha = 0.5f;

}  // namespace

void TutoMagicMove::OnEnable() {
    if (!magicImg) return;
    SetAlpha(kHintAlpha);
    // Relative to the start, so from a local position of 0, 0, 0 each lap ends at -150, -300, 0.
    engine::Tween::LocalMove(magicImg, kDragHint, kDragSeconds).SetRelative().SetLoops(-1, engine::LoopType::Restart);
}

void TutoMagicMove::OnDisable() {
    if (!magicImg) return;
    SetAlpha(1.0f);
    // The next relative move starts from here.
    magicImg->SetLocalPosition(engine::Vector3(0.0f));
    engine::Tween::KillAll(magicImg);
}

void TutoMagicMove::VisitRefs(engine::RefVisitor& visit) {
    visit(magicImg);
    visit(origin);
}

// Callers must have checked magicImg; an icon without an Image keeps its look.
void TutoMagicMove::SetAlpha(float alpha) {
    if (engine::Image* image = magicImg->gameObject().GetComponent<engine::Image>()) image->color.a = alpha;
}
