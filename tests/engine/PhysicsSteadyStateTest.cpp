/*
 * Checks that a busy physics scene stops allocating once it has warmed up. One lap moves 120
 * colliders and a character around closed circles, stepping and querying each frame; the first lap
 * lets buffers grow and the second is measured. The comparison holds because the second lap
 * repeats the first one's placements.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "alloc/AllocationCounter.hpp"
#include "engine/PhysicsFixture.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/RangeSensor.hpp"

using namespace engine;

namespace {

// Every step the walker, the wanderers and the probes repeat exactly, so after one whole lap every buffer
// has met its largest load: a second lap must allocate nothing.
TEST_F(PhysicsFixture, ASteadyLapAllocatesNothing) {
    constexpr int kLap = 100;
    Random random(9);
    std::vector<Transform*> wanderers;
    std::vector<Vector3> anchors;
    for (int i = 0; i < 120; ++i) {
        const Vector3 at(random.Range(-15.0f, 15.0f), 0.5f, random.Range(-15.0f, 15.0f));
        // The casts give both branches one common type, which the conditional needs. Even indices
        // become spheres, odd ones boxes, with triggers and solids among both.
        Collider& collider = i % 2 == 0 ? static_cast<Collider&>(Sphere("s", at, 0.6f, i % 4 == 0))
                                        : static_cast<Collider&>(Box("b", at, Vector3(1.0f), i % 3 == 0));
        collider.gameObject().AddComponent<ContactCounter>();
        wanderers.push_back(&collider.transform());
        anchors.push_back(at);
    }
    for (int i = 0; i < 4; ++i)
        Object("sensor", {i * 5.0f - 7.5f, 0, 0}).AddComponent<RangeSensor>().radius = 6.0f;
    CharacterController& walker = Object("walker", {0, 0, 0}).AddComponent<CharacterController>();
    ContactCounter& walkerCounter = walker.gameObject().AddComponent<ContactCounter>();

    // Kept outside the lap so that their storage carries over from one query to the next.
    std::vector<RaycastHit> hits;
    std::vector<Ref<Collider>> overlaps;
    int frame = 0;
    auto lap = [&] {
        for (int step = 0; step < kLap; ++step, ++frame) {
            // Taking the frame modulo the lap makes frame 100 reuse the exact angle of frame 0,
            // with no rounding drift.
            const float turn = 6.2831853f * static_cast<float>(frame % kLap) / kLap;
            for (std::size_t i = 0; i < wanderers.size(); ++i) {
                wanderers[i]->SetPosition(anchors[i] + Vector3(std::cos(turn + i), 0, std::sin(turn + i)) * 2.0f);
            }
            // Placing the walker absolutely each frame keeps the displacement from SimpleMove from
            // building up.
            walker.transform().SetPosition(Vector3(std::cos(turn), 0, std::sin(turn)) * 12.0f);
            walker.SimpleMove(Vector3(1, 0, 0));
            Step();
            Physics::Raycast(walker.transform().position() + Vector3(0, 5, 0), Vector3(0, -1, 0), 10.0f);
            Physics::RaycastAll(Vector3(-20, 0.5f, std::sin(turn) * 10), Vector3(1, 0, 0), 40.0f, kAllLayers, hits);
            Physics::OverlapSphere(walker.transform().position(), 4.0f, kAllLayers, overlaps);
        }
    };
    lap();
    const int entersBefore = walkerCounter.enters;
    // Created after the warm-up lap, so the growth of that lap is not counted.
    const AllocationCounter allocations;
    lap();
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_GT(walkerCounter.enters, entersBefore);  // contacts really came and went
}

}  // namespace
