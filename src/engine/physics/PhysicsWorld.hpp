#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/common/ActiveList.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/WorldSystem.hpp"
#include "engine/math/Math.hpp"
#include "engine/math/Ray.hpp"
#include "engine/physics/Bounds.hpp"
#include "engine/physics/ColliderShape.hpp"
#include "engine/physics/CollisionGrid.hpp"
#include "engine/physics/LayerTable.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {

class CharacterController;
class Collider;
class RangeSensor;
class World;

// The world's physics: the enabled colliders in a uniform grid, trigger contacts in each physics step,
// ray casts and overlaps for any module, and the range sensors' refresh.
//
// Each physics step re-reads the colliders whose transform moved or whose settings changed since the
// last read, and rebuilds the grid only when a collider changed cells or joined or left. Queries do the
// same at their first call after a frame phase or physics step in which some transform changed, and after
// any collider joins or leaves, so they see a transform moved within the current phase only from the next
// phase on.
class PhysicsWorld final : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);

    void OnPhase(FramePhase phase) override;
    void BetweenFrames() override;
    void SpareMade(GameObject& spare) override;
    std::size_t CollidersOn(std::uint32_t layers) const;
    void FixedStep(float deltaTime) override;
    void Shutdown() override;

    LayerTable& layers() { return layers_; }
    const LayerTable& layers() const { return layers_; }
    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 value) { gravity_ = value; }
    float cellSize() const { return grid_.cellSize(); }
    void SetCellSize(float size);

    // Nearest hit along the ray within maxDistance. A collider the ray starts inside is not hit.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                      std::uint32_t layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // Every hit, nearest first, into `out` (cleared first); returns the count.
    int RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask, std::vector<RaycastHit>& out,
                   QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders touching the sphere, in the order they joined the world, into `out` (cleared first).
    int OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask, std::vector<Ref<Collider>>& out,
                      QueryTriggers triggers = QueryTriggers::Collide);
    // Reads every collider's pose now.
    void SyncTransforms();

    int colliderCount() const { return static_cast<int>(proxies_.size()); }
    // How often poses were synced and collider shapes read since the world began, to check that only
    // what moved is read, and never twice with nothing moved in between.
    std::uint64_t syncCount() const { return syncCount_; }
    std::uint64_t shapeReadCount() const { return shapeReadCount_; }
    // Trigger pairs touching after the last physics step.
    int contactCount() const { return static_cast<int>(contacts_.size()); }

private:
    friend class CharacterController;
    friend class Collider;
    friend class RangeSensor;

    struct Proxy {
        Ref<Collider> collider;
        std::uint64_t serial = 0;
        std::uint64_t version = 0;  // the transform's world version when the shape was read
        ShapeSettings settings;     // the collider's settings when the shape was read
        ColliderShape shape;
        Bounds bounds;
        std::uint32_t objectId = 0;  // owner's handle slot: colliders of one object never meet
        int layer = 0;
        bool trigger = false;
        bool controller = false;
        bool read = false;   // the shape has been read since the collider joined
        bool valid = false;  // a finite pose, read at the last sync
        bool large = false;  // too many cells: kept out of the grid and tested on its own
    };
    // A touching pair, lower registration first.
    struct Contact {
        std::uint64_t serialA = 0;
        std::uint64_t serialB = 0;
        Ref<Collider> a;
        Ref<Collider> b;
    };
    struct Nearby {
        std::uint32_t proxy = 0;
        float sqrDistance = 0.0f;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(RangeSensor& sensor);
    void Unregister(RangeSensor& sensor);

    void EnsureSynced();
    void Sync();
    // Re-reads one proxy's shape if its transform or settings changed; notes what must be rebuilt.
    void ReadProxy(std::uint32_t index, const Collider& collider);
    void RebuildLists();
    void RemoveProxy(std::size_t index);

    void FindContacts();
    // Whether trigger `t` looks for its pair with `other`: always with a solid; of two triggers only one does.
    bool Seeks(std::uint32_t t, std::uint32_t other) const;
    // The layers a trigger on `layer` meets and finds anything to test on.
    std::uint32_t PartnerLayers(int layer) const;
    // The colliders a trigger on `layer` would test if it looked at its partner layers' lists directly.
    std::uint32_t DirectPartners(int layer, std::uint32_t partners) const;
    void PairsOnLayers(std::uint32_t t, std::uint32_t mask);
    void PairsInCells(std::uint32_t t, std::uint32_t mask);
    void TestPair(std::uint32_t first, std::uint32_t second);
    void UpdateContacts();
    void Dispatch(const std::vector<Contact>& contacts, bool enter);
    void Deliver(const Contact& contact, bool toFirst, bool enter);

    bool Accepts(const Proxy& proxy, std::uint32_t layerMask, QueryTriggers triggers) const;
    std::size_t CountOnLayers(std::uint32_t layerMask) const;
    std::uint32_t NextQueryMark();
    // Valid proxies on the mask's layers whose bounds meet `region`, each once, into `out`.
    void Gather(const Bounds& region, std::uint32_t layerMask, QueryTriggers triggers, std::vector<std::uint32_t>& out);
    void GatherSphere(Vector3 center, float radius, std::uint32_t layerMask, QueryTriggers triggers,
                      std::vector<Nearby>& out);
    bool CastRay(const Ray& ray, float maxDistance, std::uint32_t layerMask, QueryTriggers triggers,
                 std::vector<RaycastHit>* all, RaycastHit& nearest);
    // Pushes the controller's capsule out of the static solids it may not enter; returns collision flags.
    std::uint8_t Depenetrate(const CharacterController& controller, ColliderShape& capsule, float skin);
    void RefreshSensors();

    LayerTable layers_;
    CollisionGrid grid_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};

    std::vector<Proxy> proxies_;
    std::vector<CellRange> ranges_;          // per proxy: its cells, empty when large or not valid
    std::vector<std::uint32_t> layerBits_;   // per proxy: its layer's bit, 0 when not valid
    std::vector<std::uint32_t> triggers_;
    std::vector<std::uint32_t> large_;
    // Valid proxies grouped by layer, each layer's solids first, then its triggers.
    std::vector<std::uint32_t> byLayer_;
    std::array<std::uint32_t, kLayerCount + 1> layerStart_{};
    std::array<std::uint32_t, kLayerCount> triggerStart_{};
    // Per layer: the other layers whose triggers its triggers look for (the layer with fewer triggers
    // looks for the pairs between the two).
    std::array<std::uint32_t, kLayerCount> seeks_{};
    Bounds gridBounds_;
    CellRange gridCells_;
    bool hasGrid_ = false;

    std::vector<std::uint32_t> queryMarks_;
    std::uint32_t queryMark_ = 0;
    std::vector<std::uint32_t> gathered_;
    std::vector<Nearby> nearby_;

    std::vector<Contact> contacts_;
    std::vector<Contact> found_;
    std::vector<Contact> enters_;
    std::vector<Contact> exits_;

    ActiveList<RangeSensor> sensors_;
    std::vector<RangeSensor*> sensorScratch_;
    std::vector<Ref<RangeSensor>> spareSensors_;  // on spare copies, made room in between frames
    std::size_t sparesSizedFor_ = 0;              // colliders in play when those were last made room in

    std::uint64_t nextSerial_ = 1;
    std::uint64_t phase_ = 0;
    std::uint64_t syncedPhase_ = 0;
    std::uint64_t syncedVersion_ = 0;  // Transform::LatestVersion() at the last sync
    std::uint64_t syncCount_ = 0;
    std::uint64_t shapeReadCount_ = 0;
    bool listsStale_ = true;           // a collider joined or left, or changed layer, trigger flag or validity
    bool cellsStale_ = true;           // a collider changed cells
    bool shutDown_ = false;
};

}  // namespace engine
