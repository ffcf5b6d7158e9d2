/*
 * Finds trigger contacts, answers ray and sphere queries and pushes character capsules out of
 * solids, working on an array of proxies, one per registered collider. Sync copies poses and
 * settings into the proxies and rebuilds what depends on them: the per-layer lists and the grid.
 * Queries sync first when something may have changed. FixedStep syncs, collects overlapping pairs,
 * compares them with those of the step before and calls the exit and then the enter handlers.
 * Proxy indices move when a collider leaves, so contacts identify their colliders by serial
 * instead.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include "engine/common/GrowAhead.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/RangeSensor.hpp"

namespace engine {
namespace {

// A collider covering more cells than this is tested on its own instead of filling the grid.
constexpr std::int64_t kMaxCellsPerCollider = 64;
// A ray whose layers hold at most this many colliders tests them all instead of walking cells; so does a
// trigger whose partner layers hold at most this many.
constexpr std::size_t kScanLimit = 16;

// Orders pairs by the first serial, then the second. UpdateContacts sorts and merges by this same
// order, and the merge is only right while the two agree.
bool ContactLess(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World&) {
    // Room for this many colliders and contacts is made with the world, so a field filling up during play
    // does not allocate; beyond it the buffers grow as usual.
    constexpr std::size_t kColliders = 1024;
    constexpr std::size_t kContacts = 1024;
    proxies_.reserve(kColliders);
    ranges_.reserve(kColliders);
    layerBits_.reserve(kColliders);
    triggers_.reserve(kColliders);
    large_.reserve(kColliders);
    byLayer_.reserve(kColliders);
    queryMarks_.reserve(kColliders);
    gathered_.reserve(kColliders);
    nearby_.reserve(kColliders);
    for (std::vector<Contact>* list : {&contacts_, &found_, &enters_, &exits_})
        list->reserve(kContacts);
    grid_.Reserve(kColliders);
}

void PhysicsWorld::SetCellSize(float size) {
    grid_.SetCellSize(size);
    for (Proxy& proxy : proxies_)
        proxy.read = false;  // every range is in the old cells
    // Forces a rebuild even if the new ranges happen to equal the old ones, and makes the next
    // query sync.
    cellsStale_ = true;
}

// ---- Membership ----

void PhysicsWorld::Register(Collider& collider) {
    // A non-zero serial marks a collider as registered, so registering it twice changes nothing.
    if (shutDown_ || collider.serial_ != 0) return;
    Proxy proxy;
    proxy.collider = Ref<Collider>(collider);
    proxy.serial = nextSerial_++;
    // Found once here, so that Depenetrate can skip controllers without a cast per candidate.
    proxy.controller = dynamic_cast<const CharacterController*>(&collider) != nullptr;
    proxy.objectId = collider.gameObject().HandleIndex();
    collider.serial_ = proxy.serial;
    collider.proxy_ = static_cast<std::int32_t>(proxies_.size());
    proxies_.push_back(proxy);
    // ranges_ shares its indices with proxies_, so the two must grow, shrink and move together. An
    // empty range covers no cells.
    ranges_.push_back(CellRange{});
    listsStale_ = true;
    cellsStale_ = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.serial_ == 0) return;
    const auto index = static_cast<std::size_t>(collider.proxy_);
    // The serial confirms that the remembered index still belongs to this collider before the
    // proxy there is removed. After Shutdown the proxies are gone and only the collider's own
    // fields are reset.
    if (!shutDown_ && collider.proxy_ >= 0 && index < proxies_.size() && proxies_[index].serial == collider.serial_) {
        RemoveProxy(index);
    }
    // With the serial cleared, a contact that still holds the old one no longer matches, so
    // Deliver and UpdateContacts drop it.
    collider.serial_ = 0;
    collider.proxy_ = -1;
}

// Fills the gap with the last proxy, so removal costs the same at any index: taking 2 out of five
// moves proxy 4 to index 2. The moved collider is told its new index.
void PhysicsWorld::RemoveProxy(std::size_t index) {
    if (index + 1 != proxies_.size()) {
        proxies_[index] = std::move(proxies_.back());
        ranges_[index] = ranges_.back();
        if (Collider* moved = proxies_[index].collider.get()) moved->proxy_ = static_cast<std::int32_t>(index);
    }
    proxies_.pop_back();
    ranges_.pop_back();
    // The layer lists, triggers_, large_ and the grid still hold the old indices, so they must be
    // rebuilt before anything reads them.
    listsStale_ = true;
    cellsStale_ = true;
}

void PhysicsWorld::Register(RangeSensor& sensor) {
    if (!shutDown_) sensors_.Add(sensor);
}

void PhysicsWorld::Unregister(RangeSensor& sensor) {
    sensors_.Remove(sensor);
}

void PhysicsWorld::Shutdown() {
    // From here on registering does nothing, for colliders and sensors alike.
    shutDown_ = true;
    proxies_.clear();
    ranges_.clear();
    sensors_.Clear();
    contacts_.clear();
    found_.clear();
    enters_.clear();
    exits_.clear();
}

// ---- Sync ----

// Nothing to read when no collider joined or left and no transform anywhere changed since the last sync.
void PhysicsWorld::EnsureSynced() {
    // Once a phase has synced, the transform version is not looked at again until the next phase.
    // A transform moved in between is therefore seen by later queries of that phase only after
    // SyncTransforms or another forced sync.
    if (listsStale_ || cellsStale_) {
        Sync();
    } else if (syncedPhase_ != phase_) {
        if (syncedVersion_ != Transform::LatestVersion()) {
            Sync();
        } else {
            // Nothing moved, so the phase counts as synced and its later queries skip the version
            // check.
            syncedPhase_ = phase_;
        }
    }
}

// Syncs without asking whether anything changed, which picks up a pose altered earlier in the same
// phase.
void PhysicsWorld::SyncTransforms() {
    Sync();
}

// Reads the proxies first, because ReadProxy is what finds out whether the lists or the cells are
// stale; the two rebuilds come after the loop and are skipped when nothing relevant changed.
void PhysicsWorld::Sync() {
    ++syncCount_;
    hasGrid_ = false;
    // The index is not advanced after a removal, as RemoveProxy puts another, still unread proxy
    // in the same place.
    for (std::size_t i = 0; i < proxies_.size();) {
        const Collider* collider = proxies_[i].collider.get();
        if (collider == nullptr || collider->serial_ != proxies_[i].serial) {
            RemoveProxy(i);  // cannot happen while disable unregisters; kept as a guard
            continue;
        }
        ReadProxy(static_cast<std::uint32_t>(i), *collider);
        const Proxy& proxy = proxies_[i];
        // Large colliders have no cells and stay out of the grid's bounds. Including them would
        // stretch the area that rays walk and regions are clipped to, without adding anything to
        // find there.
        if (proxy.valid && !proxy.large) {
            if (hasGrid_) {
                gridBounds_.Encapsulate(proxy.bounds);
            } else {
                gridBounds_ = proxy.bounds;
                hasGrid_ = true;
            }
        }
        ++i;
    }
    if (hasGrid_) {
        gridCells_ = grid_.RangeOf(gridBounds_.min().x, gridBounds_.min().z, gridBounds_.max().x, gridBounds_.max().z);
    }
    if (listsStale_) RebuildLists();
    if (cellsStale_) grid_.Build(ranges_);
    listsStale_ = false;
    cellsStale_ = false;
    syncedPhase_ = phase_;
    syncedVersion_ = Transform::LatestVersion();
}

void PhysicsWorld::ReadProxy(std::uint32_t index, const Collider& collider) {
    Proxy& proxy = proxies_[index];
    const int layer = LayerTable::Sanitize(collider.gameObject().layer());
    // Checked ahead of the early return below, since layer and trigger state are not part of that
    // comparison. A change here regroups the lists but leaves the cells alone.
    if (layer != proxy.layer || collider.isTrigger != proxy.trigger) {
        proxy.layer = layer;
        proxy.trigger = collider.isTrigger;
        listsStale_ = true;
    }
    const std::uint64_t version = collider.transform().WorldVersion();
    const ShapeSettings settings = collider.Settings();
    // A collider that neither moved nor changed its settings stops here, which spares it the shape
    // and bounds work.
    if (proxy.read && version == proxy.version && settings == proxy.settings) return;

    ++shapeReadCount_;
    proxy.read = true;
    proxy.version = version;
    proxy.settings = settings;
    proxy.shape = collider.WorldShape();
    proxy.bounds = proxy.shape.bounds();
    // A collider with non-finite bounds keeps an empty range and is left out of the layer lists,
    // so neither contacts nor queries meet it until its bounds are finite again.
    const bool valid = proxy.bounds.IsFinite();
    CellRange range;
    bool large = false;
    if (valid) {
        const Vector3 min = proxy.bounds.min();
        const Vector3 max = proxy.bounds.max();
        range = grid_.RangeOf(min.x, min.z, max.x, max.z);
        // With cells of size 4, a square from 0 to 30 covers 8 by 8 = 64 cells and stays in the
        // grid; one from 0 to 40 covers 11 by 11 = 121 and is large.
        large = range.cellCount() > kMaxCellsPerCollider;
        // Keeps it out of the cells; it is found through large_ or its layer's list instead.
        if (large) range = CellRange{};
    }
    if (valid != proxy.valid || large != proxy.large) {
        proxy.valid = valid;
        proxy.large = large;
        listsStale_ = true;
    }
    // Movement within the same cells leaves the range equal, so the grid need not be rebuilt for
    // it.
    if (!(range == ranges_[index])) {
        ranges_[index] = range;
        cellsStale_ = true;
    }
}

void PhysicsWorld::RebuildLists() {
    const std::size_t count = proxies_.size();
    // Entries added here are 0, a value NextQueryMark does not return, so a new proxy never looks
    // visited already.
    if (queryMarks_.size() < count) queryMarks_.resize(count, 0);
    layerBits_.resize(count);
    triggers_.clear();
    large_.clear();
    std::array<std::uint32_t, kLayerCount> solids{};
    std::array<std::uint32_t, kLayerCount> triggers{};
    for (std::size_t i = 0; i < count; ++i) {
        const Proxy& proxy = proxies_[i];
        // An invalid proxy gets no bit and fails any mask test in PairsInCells.
        layerBits_[i] = proxy.valid ? 1u << proxy.layer : 0u;
        if (!proxy.valid) continue;
        const auto layer = static_cast<std::size_t>(proxy.layer);
        if (proxy.trigger) {
            ++triggers[layer];
            triggers_.push_back(static_cast<std::uint32_t>(i));
        } else {
            ++solids[layer];
        }
        if (proxy.large) large_.push_back(static_cast<std::uint32_t>(i));
    }

    // Proxies grouped by layer, for queries on sparsely filled layers and for triggers' partner lists.
    std::array<std::uint32_t, kLayerCount> solidCursor{};
    std::array<std::uint32_t, kLayerCount> triggerCursor{};
    // A counting sort: a layer's solids run from layerStart_ to triggerStart_, and its triggers
    // from there to the next layerStart_. With 3 solids and 2 triggers on layer 0 and 1 solid on
    // layer 1, layerStart_ begins 0, 5, 6 and triggerStart_ begins 3, 6.
    layerStart_[0] = 0;
    for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
        solidCursor[layer] = layerStart_[layer];
        triggerStart_[layer] = layerStart_[layer] + solids[layer];
        triggerCursor[layer] = triggerStart_[layer];
        layerStart_[layer + 1] = triggerStart_[layer] + triggers[layer];
    }
    byLayer_.resize(layerStart_[kLayerCount]);
    for (std::size_t i = 0; i < count; ++i) {
        const Proxy& proxy = proxies_[i];
        if (!proxy.valid) continue;
        auto& cursor = proxy.trigger ? triggerCursor : solidCursor;
        byLayer_[cursor[static_cast<std::size_t>(proxy.layer)]++] = static_cast<std::uint32_t>(i);
    }

    // Of two layers with triggers, the one with fewer looks for the pairs between their triggers, so a few
    // shots among a crowd look around themselves instead of the crowd looking for them.
    for (std::size_t a = 0; a < kLayerCount; ++a) {
        seeks_[a] = 0;
        for (std::size_t b = 0; b < kLayerCount; ++b) {
            // With 5 triggers on layer 8 and 200 on layer 9, seeks_[8] gets bit 9 and seeks_[9]
            // lacks bit 8. Equal counts go to the lower layer, so exactly one side of two layers
            // seeks; if both did, their pairs would be found twice.
            if (a != b && (triggers[a] < triggers[b] || (triggers[a] == triggers[b] && a < b))) seeks_[a] |= 1u << b;
        }
    }
}

// ---- Trigger contacts ----

void PhysicsWorld::OnPhase(FramePhase phase) {
    // A new phase number makes the next query compare transform versions again.
    ++phase_;
    if (phase == FramePhase::Sensors) RefreshSensors();
}

// All pairs are found and compared before the first handler runs, so what handlers do to the
// colliders cannot disturb the search. Exits go out before enters, so an object moving from one
// trigger to another leaves the first before it enters the second.
void PhysicsWorld::FixedStep(float) {
    ++phase_;
    Sync();
    FindContacts();
    UpdateContacts();
    Dispatch(exits_, false);
    Dispatch(enters_, true);
}

// The matrix has been tested already: only partners on layers the trigger meets get here.
void PhysicsWorld::TestPair(std::uint32_t first, std::uint32_t second) {
    const Proxy& a = proxies_[first];
    const Proxy& b = proxies_[second];
    // Colliders on the same object do not report each other.
    if (a.objectId == b.objectId) return;
    // The cheap bounds test spares most distant pairs the exact shape test.
    if (!a.bounds.Intersects(b.bounds) || !ShapesOverlap(a.shape, b.shape)) return;
    // The lower serial goes first, so a pair has the same key whichever side found it and however
    // the proxy indices have moved since the last step.
    const bool aFirst = a.serial < b.serial;
    const Proxy& low = aFirst ? a : b;
    const Proxy& high = aFirst ? b : a;
    found_.push_back({low.serial, high.serial, low.collider, high.collider});
}

// Tells whether t is the side that tests this pair. Solids do not search, so a trigger always
// takes those; within one layer the trigger with the lower proxy index does it, and across layers
// seeks_ decides.
bool PhysicsWorld::Seeks(std::uint32_t t, std::uint32_t other) const {
    const Proxy& partner = proxies_[other];
    if (!partner.trigger) return true;
    const int layer = proxies_[t].layer;
    if (partner.layer == layer) return other > t;
    return (seeks_[static_cast<std::size_t>(layer)] >> partner.layer) & 1u;
}

std::uint32_t PhysicsWorld::PartnerLayers(int layer) const {
    const auto own = static_cast<std::size_t>(layer);
    std::uint32_t partners = 0;
    // Clearing the lowest set bit each round visits just the layers in the mask: 0b1010 gives
    // layer 1, then 3.
    for (std::uint32_t bits = layers_.CollisionMask(layer); bits != 0; bits &= bits - 1) {
        const auto other = static_cast<std::size_t>(std::countr_zero(bits));
        const std::uint32_t solids = triggerStart_[other] - layerStart_[other];
        const std::uint32_t triggers = layerStart_[other + 1] - triggerStart_[other];
        // The layer's own count includes the searching trigger itself, so a partner there takes at
        // least two.
        const bool sought = other == own ? triggers > 1 : ((seeks_[own] >> other) & 1u) && triggers > 0;
        if (solids > 0 || sought) partners |= 1u << other;
    }
    return partners;
}

// Counts the list entries that PairsOnLayers would go through for one trigger. On the trigger's
// own layer that includes itself and those with lower indices, so the number of pairs tested can
// be smaller.
std::uint32_t PhysicsWorld::DirectPartners(int layer, std::uint32_t partners) const {
    std::uint32_t count = 0;
    for (std::uint32_t bits = partners; bits != 0; bits &= bits - 1) {
        const auto other = static_cast<std::size_t>(std::countr_zero(bits));
        count += triggerStart_[other] - layerStart_[other];
        if (static_cast<int>(other) == layer || ((seeks_[static_cast<std::size_t>(layer)] >> other) & 1u)) {
            count += layerStart_[other + 1] - triggerStart_[other];
        }
    }
    return count;
}

// Contacts are searched only from triggers, and only among the layers the collision matrix lets a
// trigger meet. A trigger whose partner layers hold few colliders tests those directly; the others walk
// the cells they cover. A pair met in several cells is tested only in the first cell both cover; a pair of
// two triggers is tested from one side only.
void PhysicsWorld::FindContacts() {
    found_.clear();
    // Worked out once per layer: the layers its triggers have anything to test on, and how to look.
    std::array<std::uint32_t, kLayerCount> partners{};
    std::array<bool, kLayerCount> direct{};
    std::array<bool, kLayerCount> known{};
    for (const std::uint32_t t : triggers_) {
        const Proxy& trigger = proxies_[t];
        const auto layer = static_cast<std::size_t>(trigger.layer);
        if (!known[layer]) {
            partners[layer] = PartnerLayers(trigger.layer);
            // Partner layers with 10 solids and 6 triggers make 16 and are scanned directly; one
            // more collider and the cells are walked.
            direct[layer] = DirectPartners(trigger.layer, partners[layer]) <= kScanLimit;
            known[layer] = true;
        }
        if (partners[layer] == 0) continue;
        // A large trigger has an empty cell range, so walking cells would miss its partners in the
        // grid; it goes through the lists whatever their length.
        if (trigger.large || direct[layer]) {
            PairsOnLayers(t, partners[layer]);
        } else {
            PairsInCells(t, partners[layer]);
        }
    }
}

// Visits the layer lists in place of the cells but must pick the same pairs as Seeks does, or
// results would depend on which way a trigger searches.
void PhysicsWorld::PairsOnLayers(std::uint32_t t, std::uint32_t mask) {
    const int layer = proxies_[t].layer;
    for (std::uint32_t bits = mask; bits != 0; bits &= bits - 1) {
        const auto other = static_cast<std::size_t>(std::countr_zero(bits));
        for (std::uint32_t k = layerStart_[other]; k < triggerStart_[other]; ++k)
            TestPair(t, byLayer_[k]);
        if (static_cast<int>(other) == layer) {
            for (std::uint32_t k = triggerStart_[other]; k < layerStart_[other + 1]; ++k) {
                // Only higher indices, which leaves out the trigger itself and pairs the other
                // side tests.
                if (byLayer_[k] > t) TestPair(t, byLayer_[k]);
            }
        } else if ((seeks_[static_cast<std::size_t>(layer)] >> other) & 1u) {
            for (std::uint32_t k = triggerStart_[other]; k < layerStart_[other + 1]; ++k)
                TestPair(t, byLayer_[k]);
        }
    }
}

void PhysicsWorld::PairsInCells(std::uint32_t t, std::uint32_t mask) {
    const CellRange& own = ranges_[t];
    for (int x = own.x0; x <= own.x1; ++x) {
        for (int z = own.z0; z <= own.z1; ++z) {
            for (const std::uint32_t other : grid_.Cell(x, z)) {
                if ((layerBits_[other] & mask) == 0 || !Seeks(t, other)) continue;
                const CellRange& theirs = ranges_[other];
                // The first shared cell is the larger start on each axis. With x 2..4 against 3..6
                // and z 0..1 for both, the four shared cells begin at (3, 0), and only there is
                // the pair tested.
                if (x != std::max(own.x0, theirs.x0) || z != std::max(own.z0, theirs.z0)) continue;
                TestPair(t, other);
            }
        }
    }
    // Large colliders are in no cell, so the loop above cannot have met them.
    for (const std::uint32_t other : large_) {
        if ((layerBits_[other] & mask) != 0 && Seeks(t, other)) TestPair(t, other);
    }
}

// Merges two sorted lists: the pairs of the last step and those just found. Old pairs 1-2 and 3-4
// against new 1-2 and 5-6 give an exit for 3-4, an enter for 5-6 and nothing for 1-2. It relies on
// each pair being found once, as a repeat could be reported as a second enter.
void PhysicsWorld::UpdateContacts() {
    std::sort(found_.begin(), found_.end(), [](const Contact& x, const Contact& y) {
        return ContactLess(x.serialA, x.serialB, y.serialA, y.serialB);
    });
    enters_.clear();
    exits_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        const bool oldFirst =
            j == found_.size() || (i < contacts_.size() && ContactLess(contacts_[i].serialA, contacts_[i].serialB,
                                                                       found_[j].serialA, found_[j].serialB));
        if (oldFirst) {
            const Contact& ended = contacts_[i++];
            // A side that left the world (disabled, switched off, destroyed) ends the pair silently.
            const Collider* a = ended.a.get();
            const Collider* b = ended.b.get();
            if (a != nullptr && b != nullptr && a->serial_ == ended.serialA && b->serial_ == ended.serialB) {
                exits_.push_back(ended);
            }
        } else if (i == contacts_.size() ||
                   ContactLess(found_[j].serialA, found_[j].serialB, contacts_[i].serialA, contacts_[i].serialB)) {
            enters_.push_back(found_[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    // The new pairs, already sorted, become the old list of the next step, and the swap keeps the
    // memory of both buffers in use. What lands in found_ is cleared by the next search.
    contacts_.swap(found_);
}

void PhysicsWorld::Dispatch(const std::vector<Contact>& contacts, bool enter) {
    // Reads the size each round, since a handler that leads to Shutdown clears the list being
    // walked.
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        const Contact contact = contacts[i];  // handlers may do anything; work from a copy
        // The side with the lower serial hears first, then the other.
        Deliver(contact, true, enter);
        Deliver(contact, false, enter);
    }
}

// Every component of the receiving object hears it, disabled ones too. Both colliders are re-checked
// before each call: a handler that disables or switches off either side ends the delivery.
void PhysicsWorld::Deliver(const Contact& contact, bool toFirst, bool enter) {
    const Ref<Collider>& receiverRef = toFirst ? contact.a : contact.b;
    const Ref<Collider>& otherRef = toFirst ? contact.b : contact.a;
    const std::uint64_t receiverSerial = toFirst ? contact.serialA : contact.serialB;
    const std::uint64_t otherSerial = toFirst ? contact.serialB : contact.serialA;
    for (std::size_t k = 0;; ++k) {
        Collider* receiver = receiverRef.get();
        Collider* other = otherRef.get();
        if (receiver == nullptr || other == nullptr) return;
        if (receiver->serial_ != receiverSerial || other->serial_ != otherSerial) return;
        // The components are fetched again for each call, because the handler before it may have
        // added or removed some.
        const auto& components = receiver->gameObject().components();
        if (k >= components.size()) return;
        Component& target = *components[k];
        if (enter) {
            target.OnTriggerEnter(*other);
        } else {
            target.OnTriggerExit(*other);
        }
    }
}

// ---- Queries ----

bool PhysicsWorld::Accepts(const Proxy& proxy, std::uint32_t layerMask, QueryTriggers triggers) const {
    // ReadProxy keeps the layer within 0..31, so the shift stays defined. Triggers are refused
    // only when the query asks to ignore them.
    return proxy.valid && ((layerMask >> proxy.layer) & 1u) && !(proxy.trigger && triggers == QueryTriggers::Ignore);
}

// Works from the list bounds alone, without visiting a proxy. Triggers count even when the query
// will ignore them, so the result is an upper limit on what can be accepted.
std::size_t PhysicsWorld::CountOnLayers(std::uint32_t layerMask) const {
    std::size_t count = 0;
    for (std::uint32_t bits = layerMask; bits != 0; bits &= bits - 1) {
        const auto layer = static_cast<std::size_t>(std::countr_zero(bits));
        count += layerStart_[layer + 1] - layerStart_[layer];
    }
    return count;
}

std::uint32_t PhysicsWorld::NextQueryMark() {
    // Raising the number outdates the marks of all earlier queries at once. When it wraps to 0 the
    // old marks are wiped, and 0 is skipped because unmarked entries hold it.
    if (++queryMark_ == 0) {
        std::fill(queryMarks_.begin(), queryMarks_.end(), 0);
        queryMark_ = 1;
    }
    return queryMark_;
}

// Fills `out` with indices of accepted proxies whose bounds meet the region, each once and in no
// particular order. The indices hold only until the next sync may move proxies.
void PhysicsWorld::Gather(const Bounds& region, std::uint32_t layerMask, QueryTriggers triggers,
                          std::vector<std::uint32_t>& out) {
    EnsureSynced();
    out.clear();
    CellRange cells = grid_.RangeOf(region.min().x, region.min().z, region.max().x, region.max().z);
    // Clipping to the occupied cells keeps a huge region from visiting empty ones. A region beside
    // the grid, say x 50..60 against 0..10, ends up as 50..10, which is empty, and then only
    // large_ is left to look at.
    if (hasGrid_) {
        cells.x0 = std::max(cells.x0, gridCells_.x0);
        cells.z0 = std::max(cells.z0, gridCells_.z0);
        cells.x1 = std::min(cells.x1, gridCells_.x1);
        cells.z1 = std::min(cells.z1, gridCells_.z1);
    }
    const std::size_t onLayers = CountOnLayers(layerMask);
    // With 30 colliders on the layers, a region of 36 cells scans the lists and one of 9 cells
    // walks the grid.
    if (!hasGrid_ || onLayers <= static_cast<std::size_t>(cells.cellCount())) {
        // Few colliders on these layers: looking at each is cheaper than visiting the cells.
        for (std::uint32_t bits = layerMask; bits != 0; bits &= bits - 1) {
            const auto layer = static_cast<std::size_t>(std::countr_zero(bits));
            for (std::uint32_t k = layerStart_[layer]; k < layerStart_[layer + 1]; ++k) {
                const std::uint32_t index = byLayer_[k];
                const Proxy& proxy = proxies_[index];
                if (Accepts(proxy, layerMask, triggers) && proxy.bounds.Intersects(region)) out.push_back(index);
            }
        }
        return;
    }
    const std::uint32_t mark = NextQueryMark();
    for (int x = cells.x0; x <= cells.x1; ++x) {
        for (int z = cells.z0; z <= cells.z1; ++z) {
            for (const std::uint32_t index : grid_.Cell(x, z)) {
                // A collider covering several cells is looked at in the first one met and skipped
                // in the rest.
                if (queryMarks_[index] == mark) continue;
                queryMarks_[index] = mark;
                const Proxy& proxy = proxies_[index];
                if (Accepts(proxy, layerMask, triggers) && proxy.bounds.Intersects(region)) out.push_back(index);
            }
        }
    }
    // Needed only on this path: the lists used above already contain the large colliders.
    for (const std::uint32_t index : large_) {
        const Proxy& proxy = proxies_[index];
        if (Accepts(proxy, layerMask, triggers) && proxy.bounds.Intersects(region)) out.push_back(index);
    }
}

void PhysicsWorld::GatherSphere(Vector3 center, float radius, std::uint32_t layerMask, QueryTriggers triggers,
                                std::vector<Nearby>& out) {
    out.clear();
    // Written as a negation so that a NaN radius is turned away together with negative ones.
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return;
    Gather(Bounds(center, Vector3(radius * 2.0f)), layerMask, triggers, gathered_);
    for (const std::uint32_t index : gathered_) {
        // The box only narrowed the candidates; the distance to the shape decides. Squares are
        // compared to avoid a root, and a shape that just touches the sphere counts.
        const float sqrDistance = proxies_[index].shape.SqrDistance(center);
        if (sqrDistance <= radius * radius) out.push_back({index, sqrDistance});
    }
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::uint32_t layerMask, std::vector<Ref<Collider>>& out,
                                QueryTriggers triggers) {
    out.clear();
    GatherSphere(center, radius, layerMask, triggers, nearby_);
    // Sorting by serial gives the order of joining, whichever path Gather took and however proxies
    // have been moved.
    std::sort(nearby_.begin(), nearby_.end(),
              [this](const Nearby& a, const Nearby& b) { return proxies_[a.proxy].serial < proxies_[b.proxy].serial; });
    for (const Nearby& near : nearby_)
        out.push_back(proxies_[near.proxy].collider);
    return static_cast<int>(out.size());
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                                QueryTriggers triggers) {
    RaycastHit hit;
    if (!CastRay(ray, maxDistance, layerMask, triggers, nullptr, hit)) return std::nullopt;
    return hit;
}

int PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask, std::vector<RaycastHit>& out,
                             QueryTriggers triggers) {
    out.clear();
    RaycastHit unused;
    // In this mode hits go to `out` and the last argument is not written, so the returned flag can
    // be ignored too.
    CastRay(ray, maxDistance, layerMask, triggers, &out, unused);
    // Equal distances go to the earlier joined collider, as in Raycast, whatever path found them.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->serial_ < b.collider->serial_;
    });
    return static_cast<int>(out.size());
}

// Walks the grid cells under the ray in order (a 2D digital differential analyser on x and z); the
// nearest search stops at the first cell that ends beyond a hit already found.
bool PhysicsWorld::CastRay(const Ray& ray, float maxDistance, std::uint32_t layerMask, QueryTriggers triggers,
                           std::vector<RaycastHit>* all, RaycastHit& nearest) {
    EnsureSynced();
    const Vector3 origin = ray.origin;
    const Vector3 direction = Normalized(ray.direction);
    // A direction without length cannot be followed, and the negated comparison also rejects a NaN
    // distance. An infinite distance is accepted.
    if (SqrMagnitude(direction) == 0.0f || !(maxDistance >= 0.0f)) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;

    bool found = false;
    std::uint64_t nearestSerial = 0;
    // Shrinks to the nearest hit so far, so farther colliders drop out early. When all hits are
    // wanted it stays at maxDistance.
    float limit = maxDistance;
    auto test = [&](std::uint32_t index) {
        const Proxy& proxy = proxies_[index];
        if (!Accepts(proxy, layerMask, triggers)) return;
        float enter = 0.0f;
        float exit = 0.0f;
        // Bounds entered beyond the limit are skipped, but those entered exactly at it go on, as a
        // hit at an equal distance may still win by its serial.
        if (!proxy.bounds.IntersectRay(origin, direction, enter, exit) || enter > limit) return;
        float distance = 0.0f;
        Vector3 normal(0.0f);
        if (!proxy.shape.Raycast(origin, direction, limit, distance, normal)) return;
        const RaycastHit hit{origin + direction * distance, normal, distance, proxy.collider};
        // On equal distances the lower serial wins, so the order in which lists or cells offer the
        // colliders does not affect the result.
        if (all != nullptr) {
            all->push_back(hit);
        } else if (!found || distance < nearest.distance ||
                   (distance == nearest.distance && proxy.serial < nearestSerial)) {
            nearest = hit;
            nearestSerial = proxy.serial;
            limit = distance;
            found = true;
        }
    };

    // The lists name a collider once, so this path needs no marks, and they include the large
    // ones.
    if (CountOnLayers(layerMask) <= kScanLimit) {
        for (std::uint32_t bits = layerMask; bits != 0; bits &= bits - 1) {
            const auto layer = static_cast<std::size_t>(std::countr_zero(bits));
            for (std::uint32_t k = layerStart_[layer]; k < layerStart_[layer + 1]; ++k)
                test(byLayer_[k]);
        }
        return found || (all != nullptr && !all->empty());
    }

    // Tested before the walk because they are in no cell; a hit here also lowers the limit and may
    // make the walk unnecessary.
    for (const std::uint32_t index : large_)
        test(index);
    float start = 0.0f;
    float end = 0.0f;
    if (hasGrid_ && gridBounds_.IntersectRay(origin, direction, start, end) && start <= limit) {
        end = std::min(end, maxDistance);
        const float size = grid_.cellSize();
        const Vector3 entry = origin + direction * start;
        int x = grid_.CellOf(entry.x);
        int z = grid_.CellOf(entry.z);
        const int stepX = direction.x > 0.0f ? 1 : -1;
        const int stepZ = direction.z > 0.0f ? 1 : -1;
        // An axis the ray hardly moves along gets an infinite crossing distance and is not
        // stepped. For a vertical ray both are infinite, so the walk ends after its one column.
        const bool alongX = std::abs(direction.x) > 1e-9f;
        const bool alongZ = std::abs(direction.z) > 1e-9f;
        // Distance from the origin to the first cell border on x, on the same scale as hit
        // distances. With cells of 4, origin x 1 and direction x 0.5 it is (4 - 1) / 0.5 = 6;
        // deltaX is 8, so the next border comes at 14.
        float nextX =
            alongX ? (static_cast<float>(x + (stepX > 0 ? 1 : 0)) * size - origin.x) / direction.x : kInfinity;
        float nextZ =
            alongZ ? (static_cast<float>(z + (stepZ > 0 ? 1 : 0)) * size - origin.z) / direction.z : kInfinity;
        const float deltaX = alongX ? size / std::abs(direction.x) : kInfinity;
        const float deltaZ = alongZ ? size / std::abs(direction.z) : kInfinity;
        // Caps the walk should rounding keep it from ending by distance. Cells 0..9 by 0..4 allow
        // 9 + 4 + 4 = 17 steps, while a straight crossing visits at most 14 cells.
        const std::int64_t maxSteps =
            std::int64_t{gridCells_.x1} - gridCells_.x0 + std::int64_t{gridCells_.z1} - gridCells_.z0 + 4;
        const std::uint32_t mark = NextQueryMark();
        for (std::int64_t steps = 0; steps < maxSteps; ++steps) {
            for (const std::uint32_t index : grid_.Cell(x, z)) {
                if (queryMarks_[index] == mark) continue;
                queryMarks_[index] = mark;
                test(index);
            }
            const float cellEnd = std::min(nextX, nextZ);
            // Anything hit before this cell ends lies in a cell already visited.
            if (found && all == nullptr && nearest.distance <= cellEnd - 1e-4f) break;
            // Past this point the ray has left the grid's bounds or used up its length.
            if (cellEnd >= end) break;
            // When both borders are equally near, z is stepped first and x in the next round, so
            // the walk passes through a neighbouring cell instead of jumping the corner.
            if (nextX < nextZ) {
                x += stepX;
                nextX += deltaX;
            } else {
                z += stepZ;
                nextZ += deltaZ;
            }
        }
    }
    // When collecting, `found` stays false and the list itself tells whether anything was hit.
    return found || (all != nullptr && !all->empty());
}

// ---- Controllers and sensors ----

std::uint8_t PhysicsWorld::Depenetrate(const CharacterController& controller, ColliderShape& capsule, float skin) {
    // Moves the capsule out of solids in up to four passes, since a push away from one collider
    // can lead into another. The caller's capsule is changed in place, and the flags add up the
    // contacts of all passes.
    std::uint8_t flags = kCollidedNone;
    const Transform& own = controller.transform();
    const std::uint32_t mask = layers_.CollisionMask(controller.gameObject().layer());
    constexpr int kPasses = 4;
    for (int pass = 0; pass < kPasses; ++pass) {
        Bounds region = capsule.bounds();
        region.Expand(skin);
        // Gathered anew each pass around the moved capsule, with the skin added so that near
        // contacts are found too. gathered_ is shared with GatherSphere, so no other query may run
        // inside the loop below.
        Gather(region, mask, QueryTriggers::Ignore, gathered_);
        bool pushed = false;
        for (const std::uint32_t index : gathered_) {
            const Proxy& proxy = proxies_[index];
            if (proxy.controller) continue;  // controllers do not block each other
            const Collider* solid = proxy.collider.get();
            if (solid == nullptr || solid->transform().IsChildOf(own)) continue;  // its own parts
            Vector3 normal(0.0f);
            float depth = 0.0f;
            if (!capsule.CapsuleContact(proxy.shape, skin, normal, depth)) continue;
            // For a unit normal 0.7 lies near 45 degrees: ground sloped by 30 degrees has y of
            // about 0.87 and counts as below, while a slope of 60 degrees has 0.5 and counts as a
            // side.
            flags |= normal.y > 0.7f ? kCollidedBelow : (normal.y < -0.7f ? kCollidedAbove : kCollidedSides);
            // A contact without depth still sets its flag but moves nothing.
            if (depth > 0.0f) {
                // The colliders that follow in this pass are tested against the moved capsule, so
                // the pushes do not add up blindly.
                capsule = capsule.Translated(normal * depth);
                pushed = true;
            }
        }
        // Without a push the next pass would see the same capsule and find the same contacts.
        if (!pushed) break;
    }
    return flags;
}

void PhysicsWorld::RefreshSensors() {
    sensors_.Compact();
    // The size is read each round and null entries are skipped, so the list may change while a
    // sensor refreshes.
    for (std::size_t i = 0; i < sensors_.size(); ++i) {
        if (RangeSensor* sensor = sensors_.At(i)) sensor->Refresh(*this);
    }
}

// Hands the buffers their present load here, so that growth can happen between frames and not
// while contacts or queries are being worked out.
void PhysicsWorld::BetweenFrames() {
    const std::size_t colliders = proxies_.size();
    GrowAhead(proxies_, colliders);
    GrowAhead(ranges_, colliders);
    GrowAhead(layerBits_, colliders);
    GrowAhead(triggers_, colliders);
    GrowAhead(large_, colliders);
    GrowAhead(byLayer_, colliders);
    GrowAhead(queryMarks_, colliders);
    GrowAhead(gathered_, colliders);
    GrowAhead(nearby_, colliders);
    // The size of contacts_ serves all four lists: found_ changes places with it each step, and
    // enters and exits are drawn from those two.
    for (std::vector<Contact>* list : {&contacts_, &found_, &enters_, &exits_}) GrowAhead(*list, contacts_.size());
    grid_.GrowAhead();
    sensors_.GrowAhead();
    sensors_.ForEach([this](RangeSensor& sensor) { sensor.GrowAhead(CollidersOn(sensor.detectedLayers)); });
    // The spares' sensors again once the field has filled up since they were last made room in.
    if (colliders > sparesSizedFor_ + sparesSizedFor_ / 4) {
        sparesSizedFor_ = colliders;
        // Drops spares that no longer exist before the loop below dereferences them, along with
        // those in active use by now.
        std::erase_if(spareSensors_, [](const Ref<RangeSensor>& sensor) { return !sensor || sensor->isActiveAndEnabled(); });
        for (const Ref<RangeSensor>& sensor : spareSensors_) sensor->GrowAhead(CollidersOn(sensor->detectedLayers));
    }
}

// A sensor sees at most the colliders on its layers (as the lists last stood): room for those, so that a
// sensor switched on during play does not grow at its first look.
std::size_t PhysicsWorld::CollidersOn(std::uint32_t layers) const {
    std::size_t count = 0;
    for (std::uint32_t bits = layers; bits != 0; bits &= bits - 1) {
        const auto layer = static_cast<std::size_t>(std::countr_zero(bits));
        if (layer < static_cast<std::size_t>(kLayerCount)) count += layerStart_[layer + 1] - layerStart_[layer];
    }
    return count;
}

// Makes room in a spare object's sensors ahead of their use and remembers them, so that
// BetweenFrames can size them again as the number of colliders rises.
void PhysicsWorld::SpareMade(GameObject& spare) {
    sensorScratch_.clear();
    spare.GetComponentsInChildren(sensorScratch_, true);
    for (RangeSensor* sensor : sensorScratch_) {
        sensor->GrowAhead(CollidersOn(sensor->detectedLayers));
        spareSensors_.emplace_back(sensor);
    }
}

}  // namespace engine
