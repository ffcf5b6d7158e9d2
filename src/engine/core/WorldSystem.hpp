#pragma once

namespace engine {

class GameObject;
class World;

// Frame phases that engine modules plug into, in the order the world runs them.
enum class FramePhase {
    Input,       // 1: pointer and key states, UI pointer events
    Sensors,     // 4: range sensors refresh
    Navigation,  // 4: path agents move
    Tweens,      // 7: tweens and delayed calls
    Animation,   // 8: animators advance and fire events
    Camera,      // 9: after LateUpdate, the camera rig places the cameras
};

// An engine module that lives as long as its world (physics, tweens, audio, ...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnPhase(FramePhase) {}
    // Runs in every fixed step right after FixedUpdate (the physics step).
    virtual void FixedStep(float) {}
    // Runs at teardown before any object is deleted.
    virtual void Shutdown() {}
    // Runs between frames (World::BetweenFrames): buffers grown ahead of need, so frames allocate nothing.
    virtual void BetweenFrames() {}
    // A spare copy was just made (between frames): room for what it will need once it is filled and live.
    virtual void SpareMade(GameObject&) {}
};

}  // namespace engine
