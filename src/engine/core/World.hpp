#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/WorldSystem.hpp"
#include "engine/math/Random.hpp"

namespace engine {

// Owns every object of the scene and of the asset registry (prefabs), and runs the frame.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that static helpers (Time, tweens, ...) talk to: the newest live one.
    static World* Current();
    void MakeCurrent();

    Clock& clock() { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    // The world's one seeded generator.
    Random& random() { return random_; }

    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // A prefab lives outside the scene: no lifecycle calls, never updated, never found.
    GameObject& CreatePrefab(std::string name);

    // Deep copy of a prefab or a live object; the clone's Awake/OnEnable run inside this call.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);

    // Spares: copies of an original made ahead, between frames, so that a later Instantiate of it (or of a
    // live clone of it) fills one in place instead of allocating. A spare is held like a prefab (no hooks,
    // never found or updated); the filled clone is the same as a fresh one in every respect, creation
    // order included. Asks for at least `count` ready spares of `original`'s origin (the prefab a clone
    // came from); more are kept when one frame took more than that.
    void KeepSpares(const GameObject& original, int count);
    // Work that must not fall inside a frame: tops every kept stock of spares up to what it asks for and
    // lets every module grow its buffers ahead of need. Call it between frames, never inside one.
    void BetweenFrames();
    // Spares ready for `original`'s origin.
    int SpareCount(const GameObject& original) const;

    // Deferred to the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // While loading, activation runs no hooks; EndLoad runs Awake and OnEnable in creation order.
    void BeginLoad();
    void EndLoad();
    bool loading() const { return loading_; }
    // Set while the world is destroyed: no OnDisable runs then, and activation runs no hooks.
    bool tearingDown() const { return tearingDown_; }
    // Activation runs no hooks while loading or tearing down.
    bool holdsHooks() const { return loading_ || tearingDown_; }

    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (!IsFindable(*object, includeInactive)) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (IsFindable(*object, includeInactive)) object->GetComponents<T>(out);
        }
    }

    // One frame of `realSeconds` real time.
    void Frame(float realSeconds);
    // Sends OnApplicationQuit to every component, active or not (once).
    void Quit();

    template <class S>
    S& System() {
        const std::type_index type(typeid(S));
        for (auto& [key, system] : systems_) {
            if (key == type) return static_cast<S&>(*system);
        }
        auto created = std::make_unique<S>(*this);
        S& result = *created;
        systems_.emplace_back(type, std::move(created));
        return result;
    }
    template <class S>
    S* FindSystem() const {
        const std::type_index type(typeid(S));
        for (const auto& [key, system] : systems_) {
            if (key == type) return static_cast<S*>(system.get());
        }
        return nullptr;
    }

    std::size_t objectCount() const { return objects_.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    static bool IsFindable(const GameObject& object, bool includeInactive) {
        return !object.isPrefab() && !object.isDestroyed() && (includeInactive || object.activeInHierarchy());
    }

    // Activation walks. Every change to whether an object is active in the hierarchy is one walk over
    // its subtree (OnEnable or OnDisable for each component, parent before children). A change asked for
    // by a hook while a walk runs (switching an object, moving one to another parent) waits until the
    // outermost walk is done, then runs in the order asked; so a walk always finishes on a whole tree and
    // every component ends up live exactly when it is enabled and active.
    void RequestActivation(GameObject& object);
    void Walk(GameObject& object);
    void WalkChildren(GameObject& parent);
    void BeginWalk() { ++activationDepth_; }
    void EndWalk();

    void Register(Component& component);
    void QueueStart(Component& component);
    void MergeRegistrations();
    void RunStartPhase();
    void RunHook(std::vector<Component*>& list, void (Component::*hook)());
    void RunPhase(FramePhase phase);
    void FlushDestroyed();
    void RunDestroyHooks();
    void DestroyQueuedComponents();
    void DestroyQueuedObjects();
    bool InDoomedTree(const GameObject& object) const;
    void TakeInLateJoiners();
    void DestroyNow(GameObject& root);
    void DestroyComponentNow(Component& component);
    // Marks the subtree dying and ends its routines; `woken` collects what is owed an OnDestroy.
    void MarkDying(GameObject& root, std::vector<Ref<Component>>* woken);
    void DropDestroyedFromLists();
    void DetachDoomedComponents();
    void DeleteDoomedTrees();
    void CompactObjectList();
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const;
    struct SpareStock {
        Ref<GameObject> origin;
        std::vector<Ref<GameObject>> ready;  // roots, taken from the back
        Ref<Transform> lastParent;           // where the last one went, so its child list can be made room in
        int wanted = 0;
        int demand = 0;  // asked for since the last top-up
        int made = 0;    // copies made of it in play
    };

    GameObject& InstantiateAt(const GameObject& original, Transform* parent, const Vector3* position,
                              const Quaternion* rotation);
    void CloneTree(const GameObject& source, Transform* parent, std::vector<std::pair<Object*, Object*>>& map,
                   GameObject*& rootOut, bool spare);
    // Re-points the refs of the new tree that aimed inside its original; parents and places it and wakes it.
    GameObject& FinishClone(GameObject& root, std::vector<std::pair<Object*, Object*>>& map, Transform* parent,
                            const Vector3* position, const Quaternion* rotation);
    static const GameObject& OriginOf(const GameObject& original);
    SpareStock* FindStock(const GameObject& origin);
    GameObject* TakeSpare(const GameObject& original, Transform* parent);
    // Whether `spare` can take `source`'s values: the same tree of the same component types, laid out in
    // the object list in tree order from `slot`. Counts the nodes into `count`.
    bool SameShape(const GameObject& spare, const GameObject& source, std::size_t& slot, std::size_t& count) const;
    void FillSpare(GameObject& spare, const GameObject& source);
    std::size_t ComponentsIn(const GameObject& root) const;

    Clock clock_;
    RoutineScheduler routines_;
    Random random_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
    std::vector<Component*> pendingRegister_;
    std::vector<Component*> updateList_;
    std::vector<Component*> fixedList_;
    std::vector<Component*> lateList_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startBatch_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<GameObject*> scratch_;
    std::vector<Ref<Component>> dyingComponents_;
    std::vector<GameObject*> doomed_;  // roots destroyed in this flush
    std::vector<Component*> doomedComponents_;
    std::vector<Ref<GameObject>> pendingActivation_;
    std::vector<GameObject*> walkChildren_;  // each walk's snapshot of its children, stacked
    std::vector<SpareStock> spares_;
    std::vector<std::pair<Object*, Object*>> spareMap_;  // a filled spare's original-to-copy pairs
    std::size_t spareComponents_ = 0;                    // components of the ready spares, for list room
    int activationDepth_ = 0;
    std::uint64_t nextSequence_ = 1;
    double fixedAccumulator_ = 0.0;
    bool loading_ = false;
    bool quitSent_ = false;
    bool tearingDown_ = false;
};

}  // namespace engine
