#pragma once

#include <vector>

#include "engine/camera/Camera.hpp"
#include "engine/camera/FreeLookCamera.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/RectShape.hpp"

// The camera pad on the HUD, built like the on-screen stick: while it is held, each frame turns the play
// camera by the pad's deflection.
class CameraRotate final : public engine::Behaviour<CameraRotate>,
                           public engine::IPointerDownHandler,
                           public engine::IDragHandler,
                           public engine::IPointerUpHandler {
public:
    static constexpr float kVerticalShare = -0.02f;  // of the turn, on the vertical axis

    engine::Ref<engine::FreeLookCamera> freeLookCamera;
    float CamRotateSpeed = 0.0f;  // per frame at full deflection
    float handleRange = 1.0f;
    float deadZone = 0.0f;
    bool snapX = false;
    bool snapY = false;
    engine::Ref<engine::RectShape> background;
    engine::Ref<engine::RectShape> handle;
    std::vector<engine::Ref<engine::GameObject>> positionGlow;  // up, left, right, down
    engine::Ref<engine::RectShape> baseRect;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Camera> cam;
    engine::Vector2 input{0.0f};
    bool camRotate = false;  // the pad is held

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

private:
    void Release();
};
