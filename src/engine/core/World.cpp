/*
 * Keeps a world's game objects in one list and takes them through creation, cloning, activation,
 * the hooks of a frame and deletion. New components wait in a pending list and join the ordered
 * update lists at the start of a frame; what is destroyed waits in queues until the frame ends.
 * That lets hooks create and destroy while lists are being run. Clones come from spares made
 * between frames when one of the same shape is ready, else from a fresh copy, and both ways end in
 * FinishClone. An object's slot_ is its index in the list and must follow each move.
 */
#include "engine/core/World.hpp"

#include <algorithm>
#include <typeinfo>

#include "engine/common/GrowAhead.hpp"

namespace engine {
namespace {

// Live worlds, newest last; static helpers talk to the newest.
std::vector<World*>& LiveWorlds() {
    // Built on the first call, so a world constructed during static initialisation still finds the
    // list ready.
    static std::vector<World*> worlds;
    return worlds;
}

bool RunsBefore(const Component* a, const Component* b);

}  // namespace

// Ordering by priority, then creation. Declared here so it can read private fields via friendship.
struct ComponentOrder {
    // A lower priority runs first, and equal priorities run in creation order. With (priority,
    // sequence) pairs, (-5, 20) comes before (0, 7), which comes before (0, 9).
    static bool Less(const Component* a, const Component* b) {
        if (a->priority_ != b->priority_) return a->priority_ < b->priority_;
        return a->sequence_ < b->sequence_;
    }
};

namespace {
bool RunsBefore(const Component* a, const Component* b) { return ComponentOrder::Less(a, b); }

// Keeps the list sorted. A component that belongs at the end, as a newly created one of the
// highest priority present does, is appended without a search. Otherwise, with priorities 0, 0, 10
// in the list, a new 0 goes to index 2, after its equals.
void InsertOrdered(std::vector<Component*>& list, Component* component) {
    if (list.empty() || !RunsBefore(component, list.back())) {
        list.push_back(component);
        return;
    }
    list.insert(std::upper_bound(list.begin(), list.end(), component, RunsBefore), component);
}
}  // namespace

World::World() : routines_(clock_) { LiveWorlds().push_back(this); }

// The order matters: quit hooks run while the objects and systems still exist, then routines and
// systems stop, then OnDestroy runs, and only then is memory freed. The world leaves the live list
// last, so hooks that look up the current world can still find it.
World::~World() {
    tearingDown_ = true;
    Quit();
    routines_.DestroyAll();
    for (auto& [type, system] : systems_) system->Shutdown();
    // No OnDisable while closing: nothing may spawn, grant or save now. OnDestroy still clears instances.
    // Indexes, not iterators: an OnDestroy may still create objects.
    for (std::size_t o = 0; o < objects_.size(); ++o) {
        GameObject* object = objects_[o].get();
        if (object == nullptr || object->isPrefab()) continue;
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (component.awoken_ && !component.destroying_) {
                // Set before the hook, so that an OnDestroy which asks to destroy its own
                // component is turned away by Destroy.
                component.destroying_ = true;
                component.OnDestroy();
            }
        }
    }
    objects_.clear();
    systems_.clear();
    auto& worlds = LiveWorlds();
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
}

World* World::Current() {
    auto& worlds = LiveWorlds();
    return worlds.empty() ? nullptr : worlds.back();
}

// Moves this world to the end of the list, which is where Current looks. The erase first keeps it
// from being listed twice.
void World::MakeCurrent() {
    auto& worlds = LiveWorlds();
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
    worlds.push_back(this);
}

// An object made under a prefab is itself part of the prefab and runs no hooks. The parent links
// are written directly, before the walk, so activation sees the object in its final place.
GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    const bool prefab = parent != nullptr && parent->gameObject().isPrefab();
    auto object = std::make_unique<GameObject>(*this, std::move(name), prefab);
    GameObject& created = *object;
    // The index the object is about to get. DeleteDoomedTrees frees objects through slot_, so a
    // stale value would free the wrong one.
    created.slot_ = objects_.size();
    objects_.push_back(std::move(object));
    if (parent != nullptr) {
        created.transform_->parent_ = parent;
        parent->children_.push_back(created.transform_);
    }
    if (!prefab) Walk(created);  // at once, even inside another walk: nothing else can reach it yet
    return created;
}

GameObject& World::CreatePrefab(std::string name) {
    auto object = std::make_unique<GameObject>(*this, std::move(name), true);
    GameObject& created = *object;
    created.slot_ = objects_.size();
    objects_.push_back(std::move(object));
    return created;
}

// Copies depth first, parent before children, so the copies of a tree lie side by side in the
// object list; SameShape relies on that for spares. The map gathers pairs of original and copy for
// FinishClone to re-point references with. Only the outermost call finds rootOut null and sets it.
// With spare set, the copies are flagged as prefab parts and stay dormant.
void World::CloneTree(const GameObject& source, Transform* parent, std::vector<std::pair<Object*, Object*>>& map,
                      GameObject*& rootOut, bool spare) {
    auto object = std::make_unique<GameObject>(*this, source.name_, spare);
    GameObject& copy = *object;
    copy.slot_ = objects_.size();
    objects_.push_back(std::move(object));
    copy.tag_ = source.tag_;
    copy.layer_ = source.layer_;
    copy.activeSelf_ = source.activeSelf_;
    if (rootOut == nullptr) rootOut = &copy;
    map.emplace_back(const_cast<GameObject*>(&source), &copy);

    // The copy is not yet in the hierarchy and inactive, so attaching runs no hooks.
    Transform& transform = *copy.transform_;
    transform.localPosition_ = source.transform_->localPosition_;
    transform.localRotation_ = source.transform_->localRotation_;
    transform.localScale_ = source.transform_->localScale_;
    transform.Touch();
    map.emplace_back(source.transform_, copy.transform_);
    // Starts at 1 because entry 0 is the transform, which came with the new object and had its
    // pose copied above.
    for (std::size_t i = 1; i < source.components_.size(); ++i) {
        const Component& original = *source.components_[i];
        std::unique_ptr<Component> clone = original.Clone();
        Component& added = *clone;
        copy.Attach(std::move(clone));
        map.emplace_back(const_cast<Component*>(&original), &added);
    }
    if (parent != nullptr) {
        transform.parent_ = parent;
        parent->children_.push_back(&transform);
    }
    for (Transform* child : source.transform_->children_) CloneTree(child->gameObject(), &transform, map, rootOut, spare);
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    return InstantiateAt(original, parent, nullptr, nullptr);
}

GameObject& World::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    return InstantiateAt(original, parent, &position, &rotation);
}

// Tries a ready spare first and falls back to a full copy. Both leave an unlinked tree and a map,
// so the linking, posing and waking are the same for each.
GameObject& World::InstantiateAt(const GameObject& original, Transform* parent, const Vector3* position,
                                 const Quaternion* rotation) {
    if (GameObject* spare = TakeSpare(original, parent)) return FinishClone(*spare, spareMap_, parent, position, rotation);
    std::vector<std::pair<Object*, Object*>> map;
    GameObject* root = nullptr;
    // Cloned without a parent, even if one was given: when an object is cloned under itself, a
    // copy linked now would turn up among the children still to be cloned.
    CloneTree(original, nullptr, map, root, false);
    // Names the first source and not the direct one: a clone of a clone of prefab P also has P as
    // its origin, so all of them draw on one stock of spares.
    root->origin_ = const_cast<GameObject*>(&OriginOf(original));
    return FinishClone(*root, map, parent, position, rotation);
}

GameObject& World::FinishClone(GameObject& root, std::vector<std::pair<Object*, Object*>>& map, Transform* parent,
                               const Vector3* position, const Quaternion* rotation) {
    // Sorted by original, so that the visitor can find a target by binary search.
    std::sort(map.begin(), map.end());

    // Re-point references that aimed inside the original tree; outside ones stay.
    class Remap final : public RefVisitor {
    public:
        explicit Remap(const std::vector<std::pair<Object*, Object*>>& pairs) : pairs_(pairs) {}
        void Visit(RefBase& ref) override {
            Object* target = ref.Resolve();
            if (target == nullptr) return;
            // The null second half sorts ahead of a real copy, so the search lands on the target's
            // own entry if it has one. If it has none, the search lands elsewhere, and the
            // comparison below leaves the reference as it was.
            auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::make_pair(target, static_cast<Object*>(nullptr)));
            if (it != pairs_.end() && it->first == target) ref.Assign(it->second);
        }

    private:
        const std::vector<std::pair<Object*, Object*>>& pairs_;
    } remap(map);
    // The map also holds game objects, which have no references to visit; the cast passes over
    // them.
    for (const auto& [from, to] : map) {
        if (auto* component = dynamic_cast<Component*>(to)) component->VisitRefs(remap);
    }

    Transform& transform = *root.transform_;
    // A prefab is not accepted as parent: the clone stays at the top level instead. Linking comes
    // before the pose is set, because a world position can only be turned into a local one once
    // the parent is known.
    if (parent != nullptr && !parent->gameObject().isPrefab()) {
        transform.parent_ = parent;
        parent->children_.push_back(&transform);
    }
    // Without a pose the clone sits under its new parent as the original sat under its own.
    if (position != nullptr) transform.SetPosition(*position);
    if (rotation != nullptr) transform.SetRotation(*rotation);
    // Comes last, so that the first hooks of the clone already see its own references, parent and
    // pose.
    Walk(root);
    return root;
}

// A prefab is its own origin. An object that was never cloned, or whose origin has been destroyed,
// stands as its own origin too.
const GameObject& World::OriginOf(const GameObject& original) {
    if (original.isPrefab_) return original;
    const GameObject* origin = original.origin_.get();
    return origin != nullptr ? *origin : original;
}

World::SpareStock* World::FindStock(const GameObject& origin) {
    for (SpareStock& stock : spares_) {
        if (stock.origin.get() == &origin) return &stock;
    }
    return nullptr;
}

// Only raises the number: asking for 10 and then for 4 leaves 10. Nothing is built here;
// BetweenFrames makes the copies and also caps the number at 256.
void World::KeepSpares(const GameObject& original, int count) {
    const GameObject& origin = OriginOf(original);
    SpareStock* stock = FindStock(origin);
    if (stock == nullptr) {
        spares_.push_back({});
        stock = &spares_.back();
        stock->origin = const_cast<GameObject*>(&origin);
    }
    stock->wanted = std::max(stock->wanted, count);
}

int World::SpareCount(const GameObject& original) const {
    const GameObject& origin = OriginOf(original);
    for (const SpareStock& stock : spares_) {
        if (stock.origin.get() == &origin) return static_cast<int>(stock.ready.size());
    }
    return 0;
}

// Must run outside a frame, since it clones whole trees to fill each stock. If 5 were asked for in
// a frame with 3 wanted, wanted becomes 15; with 200 made so far, 200 / 8 = 25 raises it to 25.
// Demand then starts again from zero, while wanted never falls below its former value unless that
// was above the cap.
void World::BetweenFrames() {
    constexpr int kMostWanted = 256;
    constexpr int kMadePerSpare = 8;
    for (std::size_t s = 0; s < spares_.size(); ++s) {
        SpareStock& stock = spares_[s];
        const GameObject* origin = stock.origin.get();
        if (origin == nullptr || origin->isDestroyed()) continue;
        // A frame that asked for more than was ready keeps three times that ready from now on.
        if (stock.demand > stock.wanted) stock.wanted = std::min(kMostWanted, 3 * stock.demand);
        // A copy in eight of those made so far: a crowd that grew brings bigger bursts.
        stock.wanted = std::min(kMostWanted, std::max(stock.wanted, stock.made / kMadePerSpare));
        stock.demand = 0;
        while (static_cast<int>(stock.ready.size()) < stock.wanted) {
            std::vector<std::pair<Object*, Object*>> map;
            GameObject* root = nullptr;
            CloneTree(*origin, nullptr, map, root, true);
            root->origin_ = const_cast<GameObject*>(origin);
            const std::size_t components = ComponentsIn(*root);
            spareComponents_ += components;
            // Filling a spare adds one pair for each object and one for each component. Each
            // object has at least its transform, so twice the components is enough: 3 objects with
            // 8 components need 11 pairs and get room for 16.
            spareMap_.reserve(2 * components);
            stock.ready.emplace_back(root);
            for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->SpareMade(*root);
        }
        if (Transform* parent = stock.lastParent.get()) GrowAhead(parent->children_, parent->children_.size());
    }
    // Room for what the spares bring when they are filled, so that filling one grows no list.
    for (auto* list : {&updateList_, &fixedList_, &lateList_, &pendingRegister_, &startQueue_, &startBatch_})
        list->reserve(list->size() + spareComponents_);
    GrowAhead(pendingActivation_, pendingActivation_.size(), 64);
    GrowAhead(walkChildren_, walkChildren_.size(), 1024);
    routines_.GrowAhead();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->BetweenFrames();
}

std::size_t World::ComponentsIn(const GameObject& root) const {
    std::size_t count = root.components_.size();
    for (const Transform* child : root.transform_->children_) count += ComponentsIn(child->gameObject());
    return count;
}

// Returns null whenever a full copy is needed instead. A request is counted before the stock is
// checked, so demand can exceed what was ready and BetweenFrames can see the shortage.
GameObject* World::TakeSpare(const GameObject& original, Transform* parent) {
    // While the scene loads or closes, walks over the object list by index must not see it reordered.
    if (spares_.empty() || holdsHooks()) return nullptr;
    SpareStock* stock = FindStock(OriginOf(original));
    if (stock == nullptr) return nullptr;
    ++stock->demand;
    ++stock->made;
    if (stock->ready.empty()) return nullptr;
    GameObject* spare = stock->ready.back().get();
    std::size_t slot = 0;
    std::size_t count = 0;
    // Compared with the object being cloned and not with its origin: a live object that has gained
    // a component since no longer fits and gets a full copy. The spare then stays in stock.
    if (spare == nullptr || !SameShape(*spare, original, slot, count)) return nullptr;
    slot = spare->slot_;
    stock->ready.pop_back();
    // Held to the current total, since an unsigned count would wrap to a huge number if the spare
    // had gained components since it was counted.
    spareComponents_ -= std::min(spareComponents_, ComponentsIn(*spare));
    if (parent != nullptr) stock->lastParent = parent;

    // Into the place at the end of the object list where a fresh copy would go, in tree order.
    std::rotate(objects_.begin() + static_cast<std::ptrdiff_t>(slot),
                objects_.begin() + static_cast<std::ptrdiff_t>(slot + count), objects_.end());
    // The rotation moved everything from slot onwards. With A B S T C and the spare S T at slot 2,
    // the list is now A B C S T, so C goes from 4 to 2, S from 2 to 3 and T from 3 to 4.
    for (std::size_t i = slot; i < objects_.size(); ++i) {
        if (objects_[i]) objects_[i]->slot_ = i;
    }
    // One map serves all spares and keeps its memory. FinishClone is done with it before it walks
    // the clone, so a hook that instantiates again may refill it.
    spareMap_.clear();
    FillSpare(*spare, original);
    return spare;
}

// The caller passes a count of 0. Besides matching components and children, the spare's objects
// must fill consecutive slots in tree order, because TakeSpare moves them as one block. A root at
// slot 12 needs its next object at 13; one at 20 fails. On success slot and count describe the
// block.
bool World::SameShape(const GameObject& spare, const GameObject& source, std::size_t& slot, std::size_t& count) const {
    if (!spare.isPrefab_ || spare.components_.size() != source.components_.size() ||
        spare.transform_->children_.size() != source.transform_->children_.size()) {
        return false;
    }
    if (count == 0) slot = spare.slot_;
    if (spare.slot_ != slot + count) return false;
    ++count;
    for (std::size_t i = 1; i < spare.components_.size(); ++i) {
        // The exact class must match, since FillSpare copies values from one component straight
        // into the other.
        if (typeid(*spare.components_[i]) != typeid(*source.components_[i])) return false;
    }
    for (std::size_t i = 0; i < spare.transform_->children_.size(); ++i) {
        if (!SameShape(spare.transform_->children_[i]->gameObject(), source.transform_->children_[i]->gameObject(),
                       slot, count)) {
            return false;
        }
    }
    return true;
}

// As CloneTree makes a copy: the same values, and creation numbers handed out in the same order.
void World::FillSpare(GameObject& copy, const GameObject& source) {
    // From here on the object counts as live, though its hooks wait for the walk in FinishClone.
    copy.isPrefab_ = false;
    copy.name_ = source.name_;
    copy.tag_ = source.tag_;
    copy.layer_ = source.layer_;
    copy.activeSelf_ = source.activeSelf_;
    spareMap_.emplace_back(const_cast<GameObject*>(&source), &copy);

    Transform& transform = *copy.transform_;
    transform.sequence_ = nextSequence_++;
    transform.localPosition_ = source.transform_->localPosition_;
    transform.localRotation_ = source.transform_->localRotation_;
    transform.localScale_ = source.transform_->localScale_;
    transform.Touch();
    spareMap_.emplace_back(source.transform_, copy.transform_);
    for (std::size_t i = 1; i < source.components_.size(); ++i) {
        const Component& original = *source.components_[i];
        Component& added = *copy.components_[i];
        added.CopyFrom(original);
        // A new number makes the component run after older ones of equal priority, as a fresh copy
        // would, whenever the spare was built. Number and priority must both be set before the
        // component is merged into the ordered lists.
        added.sequence_ = nextSequence_++;
        added.priority_ = added.ExecutionOrder();
        Register(added);
        spareMap_.emplace_back(const_cast<Component*>(&original), &added);
    }
    for (std::size_t i = 0; i < source.transform_->children_.size(); ++i)
        FillSpare(copy.transform_->children_[i]->gameObject(), source.transform_->children_[i]->gameObject());
}

// Only queues the object; it stays in memory until FlushDestroyed at the end of the frame. The
// flag keeps a second request from queuing it again.
void World::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyQueue_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (&component == component.owner_->transform_ || component.destroying_) return;  // a transform dies with its object
    componentDestroyQueue_.emplace_back(&component);
}

void World::BeginLoad() { loading_ = true; }

// Runs the hooks held back during the load, in list order. The flag is cleared first so that the
// hooks can run. Both loops use indexes and read the size anew, because a hook may add objects or
// components.
void World::EndLoad() {
    loading_ = false;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* object = objects_[i].get();
        if (object == nullptr || object->isPrefab_) continue;
        for (std::size_t c = 0; c < object->components_.size(); ++c) {
            // Asked again before each component, since a hook of an earlier one may have switched
            // the object off.
            if (!object->activeInHierarchy_) break;
            Component& component = *object->components_[c];
            component.Wake();
            component.GoLive();
        }
    }
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object && IsFindable(*object, false) && object->name_ == name) return object.get();
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (object && IsFindable(*object, false) && object->tag_ == tag) return object.get();
    }
    return nullptr;
}

void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (const auto& object : objects_) {
        if (object && IsFindable(*object, false) && object->tag_ == tag) out.push_back(object.get());
    }
}

// During a walk the request waits until the outermost walk ends, so that one change of state does
// not cut into another halfway through.
void World::RequestActivation(GameObject& object) {
    if (activationDepth_ > 0) {
        pendingActivation_.emplace_back(&object);
        return;
    }
    Walk(object);
}

// Does nothing when the state already fits, so repeated or outdated requests are harmless.
void World::Walk(GameObject& object) {
    const bool active = object.ShouldBeActive();
    if (active == object.activeInHierarchy_) return;
    BeginWalk();
    if (active) {
        object.Activate();
    } else {
        object.Deactivate();
    }
    EndWalk();
}

// Only the outermost walk empties the pending list. The walks started here run one level deeper
// and so do not empty it themselves, and the loop reads the size anew to catch what they add.
void World::EndWalk() {
    if (activationDepth_ == 1) {
        // Still counted as inside a walk, so what these ask for joins the end of the list.
        for (std::size_t i = 0; i < pendingActivation_.size(); ++i) {
            if (GameObject* object = pendingActivation_[i].get()) Walk(*object);
        }
        pendingActivation_.clear();
    }
    --activationDepth_;
}

// Nested walks share one vector as a stack. A parent with 3 children uses entries 0 to 2, a child
// with 2 of its own uses 3 and 4, then cuts the list back to 3. Entries are read by index because
// a nested walk may reallocate the vector.
void World::WalkChildren(GameObject& parent) {
    // Over a snapshot: a child a hook moves away is walked by its own request, one it adds was walked
    // when it was added.
    const std::size_t first = walkChildren_.size();
    for (Transform* child : parent.transform_->children_) walkChildren_.push_back(&child->gameObject());
    const std::size_t end = walkChildren_.size();
    for (std::size_t i = first; i < end; ++i) {
        GameObject* child = walkChildren_[i];
        if (child->ParentObject() == &parent) Walk(*child);
    }
    walkChildren_.resize(first);
}

// Not put in the update lists at once: an insertion during a phase would shift the entries being
// run. Components without hooks never enter a list.
void World::Register(Component& component) {
    if (component.Hooks() != 0) pendingRegister_.push_back(&component);
}

void World::QueueStart(Component& component) {
    if (component.started_ || component.startQueued_) return;
    component.startQueued_ = true;
    startQueue_.push_back(&component);
}

void World::MergeRegistrations() {
    for (Component* component : pendingRegister_) {
        if (component->destroying_) continue;
        const std::uint8_t hooks = component->Hooks();
        if (hooks & kHookUpdate) InsertOrdered(updateList_, component);
        if (hooks & kHookFixedUpdate) InsertOrdered(fixedList_, component);
        if (hooks & kHookLateUpdate) InsertOrdered(lateList_, component);
    }
    pendingRegister_.clear();
}

void World::RunStartPhase() {
    // The swap empties the queue, so what a Start enables is queued for the next frame and does
    // not disturb this batch. Both vectors keep their memory.
    startBatch_.swap(startQueue_);
    // Priority then creation is a total order, so a plain sort gives the stable order without the
    // scratch buffer a stable sort allocates.
    std::sort(startBatch_.begin(), startBatch_.end(), RunsBefore);
    for (Component* component : startBatch_) {
        // Cleared before the checks below, so that a component skipped for being disabled can be
        // queued again when it is next enabled.
        component->startQueued_ = false;
        if (component->started_ || component->destroying_) continue;
        // One that was enabled and disabled again before this phase waits for its next enable.
        if (!component->isActiveAndEnabled()) continue;
        // Set before the call, so that a component which switches itself off and on inside Start
        // is not queued a second time.
        component->started_ = true;
        component->Start();
    }
    startBatch_.clear();
}

// Disabled components stay in the list and are skipped, so enabling one again needs no new
// registration. Raw pointers hold here because components are freed only in FlushDestroyed, after
// the phases.
void World::RunHook(std::vector<Component*>& list, void (Component::*hook)()) {
    const std::size_t count = list.size();  // what joins during the phase runs next frame
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (component->destroying_ || !component->started_ || !component->isActiveAndEnabled()) continue;
        (component->*hook)();
    }
}

void World::RunPhase(FramePhase phase) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnPhase(phase);
}

void World::Frame(float realSeconds) {
    const float real = std::max(0.0f, realSeconds);
    ++clock_.frameCount;
    clock_.unscaledDeltaTime = real;
    clock_.unscaledTime += real;
    // Only game time is capped and scaled. With a cap of 0.1 and a scale of 0.5, a stall of 0.4
    // seconds gives a deltaTime of 0.05, while the unscaled delta stays 0.4.
    clock_.deltaTime = std::min(real, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.time += clock_.deltaTime;

    // Done once, before any list is run. A component created during the Input phase can still get
    // its Start in this frame, but its first Update comes in the next.
    MergeRegistrations();
    RunPhase(FramePhase::Input);
    RunStartPhase();

    // Time left over carries to the next frame: with steps of 0.02, a delta of 0.05 runs two steps
    // and leaves 0.01. The small tolerance lets a step run when rounding leaves the sum a hair
    // short. After eight steps, a remainder of a full step or more is dropped.
    fixedAccumulator_ += clock_.deltaTime;
    constexpr int kMaxFixedSteps = 8;
    for (int step = 0; step < kMaxFixedSteps && fixedAccumulator_ + 1e-7 >= clock_.fixedDeltaTime; ++step) {
        fixedAccumulator_ -= clock_.fixedDeltaTime;
        clock_.inFixedStep = true;
        RunHook(fixedList_, &Component::FixedUpdate);
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->FixedStep(clock_.fixedDeltaTime);
        clock_.inFixedStep = false;
    }
    if (fixedAccumulator_ >= clock_.fixedDeltaTime) fixedAccumulator_ = 0.0;  // do not spiral after a long stall

    RunPhase(FramePhase::Sensors);
    RunPhase(FramePhase::Navigation);
    RunHook(updateList_, &Component::Update);
    routines_.Advance();
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animation);
    RunHook(lateList_, &Component::LateUpdate);
    RunPhase(FramePhase::Camera);
    // Last, when no hook list is being run, so entries can be removed and memory freed.
    FlushDestroyed();
}

// The flag makes it run once, even if it is called before the destructor calls it again. It is set
// first, so a quit hook may call this too.
void World::Quit() {
    if (quitSent_) return;
    quitSent_ = true;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* object = objects_[i].get();
        if (object == nullptr || object->isPrefab_) continue;
        for (std::size_t c = 0; c < object->components_.size(); ++c) object->components_[c]->OnApplicationQuit();
    }
}

void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
    out.push_back(&root);
    for (Transform* child : root.transform_->children_) CollectSubtree(child->gameObject(), out);
}

// The component goes dark before OnDestroy, and a component that never woke gets no OnDestroy. The
// mark is set last, and from then on the lists and the queue pass it over.
void World::DestroyComponentNow(Component& component) {
    if (component.destroying_) return;
    if (component.firstRoutine_ >= 0) routines_.StopAll(component);
    component.GoDark();
    if (component.awoken_) component.OnDestroy();
    component.destroying_ = true;
}

// Collects in woken the components still owed an OnDestroy; those already marked are left out, so
// none gets it twice. With a null woken it only marks. It overwrites scratch_, so a caller must
// not keep anything there.
void World::MarkDying(GameObject& root, std::vector<Ref<Component>>* woken) {
    scratch_.clear();
    CollectSubtree(root, scratch_);
    for (GameObject* object : scratch_) {
        object->destroyPending_ = true;
        for (std::size_t c = 0; c < object->components_.size(); ++c) {
            Component& component = *object->components_[c];
            if (component.firstRoutine_ >= 0) routines_.StopAll(component);
            if (woken != nullptr && component.awoken_ && !component.destroying_) woken->emplace_back(&component);
            component.destroying_ = true;
        }
    }
}

void World::DestroyNow(GameObject& root) {
    // A disable hook that switches the tree on again is answered after the tree is marked dying: never.
    BeginWalk();
    if (root.activeInHierarchy_) root.Deactivate();
    // The whole tree is marked dying before any OnDestroy runs, so no hook can wake a part of it again.
    dyingComponents_.clear();
    MarkDying(root, &dyingComponents_);
    EndWalk();
    // Held as references and not as raw pointers, so one that is gone by its turn is skipped.
    // Hooks that destroy more only add to the queues, so this list is not refilled during the
    // loop.
    for (std::size_t i = 0; i < dyingComponents_.size(); ++i) {
        if (Component* component = dyingComponents_[i].get()) component->OnDestroy();
    }
    dyingComponents_.clear();
}

// Must run before the memory is freed, since these lists hold raw pointers. Removal keeps the
// order of the rest. The start batch needs no pass, being empty outside the start phase.
void World::DropDestroyedFromLists() {
    auto dead = [](const Component* component) { return component->destroying_; };
    for (auto* list : {&updateList_, &fixedList_, &lateList_, &startQueue_, &pendingRegister_}) {
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    }
}

void World::FlushDestroyed() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    RunDestroyHooks();
    TakeInLateJoiners();
    DropDestroyedFromLists();
    DetachDoomedComponents();
    DeleteDoomedTrees();
    CompactObjectList();
}

// OnDisable and OnDestroy for everything queued, and for whatever those hooks destroy in turn.
void World::RunDestroyHooks() {
    doomed_.clear();
    doomedComponents_.clear();
    // Repeats until both queues are empty: if destroying A makes its hook queue B, B is handled in
    // another round of the same flush. Nothing is freed yet, so the doomed pointers stay valid
    // throughout.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        DestroyQueuedComponents();
        DestroyQueuedObjects();
    }
}

void World::DestroyQueuedComponents() {
    // Indexes, not iterators: hooks may queue more.
    for (std::size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
        Component* component = componentDestroyQueue_[i].get();
        // Queued twice: the first entry already took it; a second erase would read freed memory.
        if (component == nullptr || component->destroying_) continue;
        DestroyComponentNow(*component);
        doomedComponents_.push_back(component);
    }
    componentDestroyQueue_.clear();
}

void World::DestroyQueuedObjects() {
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        GameObject* object = destroyQueue_[i].get();
        if (object == nullptr || InDoomedTree(*object)) continue;  // goes with the tree above it
        DestroyNow(*object);
        doomed_.push_back(object);
    }
    destroyQueue_.clear();
}

bool World::InDoomedTree(const GameObject& object) const {
    return std::any_of(doomed_.begin(), doomed_.end(),
                       [&object](const GameObject* root) { return object.transform_->IsChildOf(*root->transform_); });
}

// Hooks may have attached objects to a dying tree (spawned a child, moved another dying root under it):
// they go with that tree, which is then deleted once, from its top.
void World::TakeInLateJoiners() {
    // Marks all trees first, then drops the roots that hang below another dying object. If child C
    // was queued before its parent P, both are in doomed_; C's parent is marked, so only P remains
    // and C is freed once, with it.
    for (GameObject* root : doomed_) MarkDying(*root, nullptr);
    std::erase_if(doomed_, [](const GameObject* root) {
        const Transform* parent = root->transform_->parent_;
        return parent != nullptr && parent->gameObject().destroyPending_;
    });
}

// Components destroyed on their own leave their object's list; those of dying objects go with them.
void World::DetachDoomedComponents() {
    for (Component* component : doomedComponents_) {
        // The whole list goes with the owner, so there is nothing to remove. This must run before
        // the trees are deleted, while the owner can still be read.
        if (component->owner_->destroyPending_) continue;
        auto& list = component->owner_->components_;
        std::erase_if(list, [component](const auto& c) { return c.get() == component; });
    }
    doomedComponents_.clear();
}

void World::DeleteDoomedTrees() {
    for (GameObject* root : doomed_) {
        // A parent that lives on must lose its pointer to the child before the child is freed.
        if (Transform* parent = root->transform_->parent_) {
            std::erase(parent->children_, root->transform_);
            root->transform_->parent_ = nullptr;
        }
        scratch_.clear();
        CollectSubtree(*root, scratch_);
        // The subtree is fully collected before this, because freeing an object also frees the
        // child links the collection follows. Emptied places stay as holes, which keeps the slots
        // of the other objects right until the list is compacted.
        for (GameObject* object : scratch_) objects_[object->slot_].reset();
    }
    doomed_.clear();
}

// Closes the holes without changing the order, which keeps trees in consecutive slots and searches
// in the same order. A, hole, B, hole, C becomes A, B, C with slots 0, 1 and 2, and the list
// shrinks to 3.
void World::CompactObjectList() {
    std::size_t write = 0;
    for (std::size_t read = 0; read < objects_.size(); ++read) {
        if (!objects_[read]) continue;
        objects_[read]->slot_ = write;
        if (write != read) objects_[write] = std::move(objects_[read]);
        ++write;
    }
    objects_.resize(write);
}

}  // namespace engine
