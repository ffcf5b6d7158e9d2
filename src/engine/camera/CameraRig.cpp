/*
 * Runs the camera step of a frame and keeps the lists behind it. In the Camera phase it ages the
 * shakes and sums them into one offset, lets the live virtual cameras place themselves with that
 * offset, then passes the winning camera to the enabled brains. The sum must be ready before
 * cameras record their state, and the cameras must be placed before a brain gets one. The lists
 * hold Refs that can turn null, so an entry is tested before it is used.
 */
#include "engine/camera/CameraRig.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {

constexpr std::size_t kExpectedCameras = 16;

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    for (const Ref<T>& ref : list) {
        if (ref.get() == &item) return;
    }
    list.emplace_back(&item);
}

// Keeps the order of the remaining entries, which live_ needs for its newest-wins rule; an item
// that is not listed changes nothing.
template <class T>
void RemoveItem(std::vector<Ref<T>>& list, const T& item) {
    list.erase(std::remove_if(list.begin(), list.end(), [&item](const Ref<T>& ref) { return ref.get() == &item; }),
               list.end());
}

template <class T>
void DropDead(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& ref) { return !ref; }), list.end());
}

}  // namespace

// With sustain 0.2 and decay 0.7, elapsed 0.55 is halfway through the fade: t is 0.5 and the
// result 0.25.
float CameraImpulse::Envelope() const {
    if (elapsed <= sustain) return 1.0f;
    // Tested before the division, so a shake without a fade never divides by zero.
    if (decay <= 0.0f || Finished()) return 0.0f;
    const float t = Clamp01((elapsed - sustain) / decay);
    const float remaining = 1.0f - t;
    return remaining * remaining;
}

Vector3 CameraImpulse::Displacement() const {
    // Two fixed tones, so the same impulse shakes the same way on every run.
    const float angle = 2.0f * kPi * frequency * elapsed;
    // The weights add up to 1, so the wave stays within -1..1 and the shake is never longer than
    // the velocity. At frequency 1 the tones run at 9 and 17.3 cycles per second.
    const float wave = 0.65f * std::sin(angle * 9.0f + phase) + 0.35f * std::sin(angle * 17.3f + 1.7f * phase);
    return velocity * (Envelope() * wave);
}

CameraRig::CameraRig(World& world) : world_(world) {
    cameras_.reserve(kExpectedCameras);
    live_.reserve(kExpectedCameras);
    brains_.reserve(4);
}

void CameraRig::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Camera) return;
    AdvanceImpulses();
    DropDead(live_);
    for (std::size_t i = 0; i < live_.size(); ++i) {
        VirtualCamera* camera = live_[i].get();
        if (camera != nullptr && camera->isActiveAndEnabled()) camera->UpdateCameraState(impulseOffset_);
    }
    VirtualCamera* live = LiveCamera();
    const Clock& clock = world_.clock();
    for (std::size_t i = 0; i < brains_.size(); ++i) {
        CameraBrain* brain = brains_[i].get();
        if (brain != nullptr && brain->isActiveAndEnabled())
            brain->Advance(live, clock.deltaTime, clock.unscaledDeltaTime);
    }
}

void CameraRig::AddCamera(Camera& camera) {
    AddOnce(cameras_, camera);
}

void CameraRig::RemoveCamera(Camera& camera) {
    RemoveItem(cameras_, camera);
}

Camera* CameraRig::MainCamera() const {
    for (const Ref<Camera>& ref : cameras_) {
        Camera* camera = ref.get();
        if (camera != nullptr && camera->isActiveAndEnabled() && camera->gameObject().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

void CameraRig::Activate(VirtualCamera& camera) {
    // Removing first moves a camera that is already listed to the newest end.
    RemoveItem(live_, camera);
    live_.emplace_back(&camera);
}

void CameraRig::Deactivate(VirtualCamera& camera) {
    RemoveItem(live_, camera);
}

bool CameraRig::IsLive(const VirtualCamera& camera) const {
    for (const Ref<VirtualCamera>& ref : live_) {
        if (ref.get() == &camera) return true;
    }
    return false;
}

VirtualCamera* CameraRig::LiveCamera() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : live_) {
        VirtualCamera* camera = ref.get();
        if (camera == nullptr || !camera->isActiveAndEnabled()) continue;
        // With priorities 10, 20, 20 in list order the third wins, since >= lets a later equal
        // replace an earlier one.
        if (best == nullptr || camera->priority >= best->priority) best = camera;  // later entries are newer
    }
    return best;
}

void CameraRig::AddBrain(CameraBrain& brain) {
    AddOnce(brains_, brain);
}

void CameraRig::RemoveBrain(CameraBrain& brain) {
    RemoveItem(brains_, brain);
}

void CameraRig::AddImpulse(const CameraImpulse& impulse) {
    CameraImpulse added = impulse;
    added.elapsed = 0.0f;
    // Golden-ratio steps spread the phases of successive shakes without touching the game's random stream.
    const std::uint32_t spread = (impulseSerial_++ * 2654435761u) >> 8;
    // The shift leaves 24 bits, which a float holds exactly, so dividing by 2^24 gives a fraction
    // of one turn: serial 1 gives 10368889 / 2^24, about 0.618.
    added.phase = 2.0f * kPi * static_cast<float>(spread) / static_cast<float>(1u << 24);
    if (impulseCount_ < kMaxImpulses) {
        impulses_[static_cast<std::size_t>(impulseCount_++)] = added;
        return;
    }
    // Reached only when every slot is taken; overwriting one keeps the count at the maximum.
    std::size_t nearestEnd = 0;
    float leastLeft = kInfinity;
    for (std::size_t i = 0; i < impulses_.size(); ++i) {
        const float left = impulses_[i].sustain + impulses_[i].decay - impulses_[i].elapsed;
        if (left < leastLeft) {
            leastLeft = left;
            nearestEnd = i;
        }
    }
    impulses_[nearestEnd] = added;
}

void CameraRig::AdvanceImpulses() {
    const Clock& clock = world_.clock();
    impulseOffset_ = Vector3(0.0f);
    int write = 0;
    for (int read = 0; read < impulseCount_; ++read) {
        CameraImpulse impulse = impulses_[static_cast<std::size_t>(read)];
        impulse.elapsed += impulse.realTime ? clock.unscaledDeltaTime : clock.deltaTime;
        // Skipped before the write back, so finished shakes drop out and the rest close up in
        // order; write never passes read.
        if (impulse.Finished()) continue;
        impulseOffset_ += impulse.Displacement();
        impulses_[static_cast<std::size_t>(write++)] = impulse;
    }
    impulseCount_ = write;
}

}  // namespace engine
