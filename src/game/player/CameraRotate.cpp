#include "game/player/CameraRotate.hpp"

#include <algorithm>
#include <cmath>

#include "game/player/StickPad.hpp"

void CameraRotate::VisitRefs(engine::RefVisitor& visit) {
    visit(freeLookCamera);
    visit(background);
    visit(handle);
    visit.Each(positionGlow);
    visit(baseRect);
    visit(canvas);
    visit(cam);
}

void CameraRotate::Start() {
    handleRange = std::abs(handleRange);
    deadZone = std::abs(deadZone);
    StickPad::FirstFrame(*this, baseRect, canvas, background.get(), handle.get());
    camRotate = false;
}

void CameraRotate::OnPointerDown(const engine::PointerEventData& eventData) {
    OnDrag(eventData);
    camRotate = true;
}

// Without a canvas or a pad of some size the pad stays still.
void CameraRotate::OnDrag(const engine::PointerEventData& eventData) {
    if (!canvas || !background) return;
    input = StickPad::Bounded(StickPad::RawDeflection(eventData, *background, *canvas), deadZone);
    if (handle) handle->SetAnchoredPosition(input * (background->size * 0.5f) * handleRange);
    StickPad::ShowGlow(positionGlow, StickPad::GlowIndexFor(input));
}

void CameraRotate::OnPointerUp(const engine::PointerEventData&) {
    Release();
}

// A pad hidden while held gets no release: it lets go here, or the camera would turn for good.
void CameraRotate::OnDisable() {
    Release();
}

void CameraRotate::Release() {
    input = engine::Vector2(0.0f);
    if (handle) handle->SetAnchoredPosition(engine::Vector2(0.0f));
    camRotate = false;
    StickPad::ShowGlow(positionGlow, -1);
}

// A step per frame, not per second: the game runs at a fixed rate.
void CameraRotate::Update() {
    engine::FreeLookCamera* view = freeLookCamera.get();
    if (!camRotate || view == nullptr) return;
    view->xAxis.value += input.x * CamRotateSpeed;
    view->yAxis.value = std::clamp(view->yAxis.value + input.y * CamRotateSpeed * kVerticalShare, 0.0f, 1.0f);
}
