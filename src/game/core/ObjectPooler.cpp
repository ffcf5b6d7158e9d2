/*
 * Serves spawn requests from one ring of members per tag. A request finds the tag's queue; an
 * empty or missing one gets its first member from the matching pool entry, otherwise the head goes
 * to the tail and is switched on again or, while still in use, copied. Objects and floating texts
 * share poolDictionary and these steps, but texts are placed under the canvas and have no growth
 * limit. Awake reserves room for queues and children, and GrowAhead tops it up later. The
 * disabling calls walk the pooler's children rather than the queues.
 */
#include "game/core/ObjectPooler.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/SingleInstance.hpp"
#include "game/player/Player.hpp"

ObjectPooler* ObjectPooler::instance = nullptr;

namespace {

constexpr float kDisableStepSeconds = 0.1f;
constexpr std::string_view kDustTag = "Dust";
constexpr float kCriticalShrinkSeconds = 0.15f;

// The state in the hierarchy counts, so a member under a switched-off parent is free too, whatever
// its own switch says.
bool IsFree(const engine::GameObject& member) {
    return !member.activeInHierarchy();
}

void Label(engine::GameObject& member, std::string_view text, const engine::Color& color) {
    engine::Text* label = member.GetComponent<engine::Text>();
    if (label == nullptr) return;
    label->SetText(text);
    label->color = color;
}

}  // namespace

engine::GameObject* ObjectPooler::Queue::Member(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    // Wraps past the end of the vector: with 3 members and head_ 2, index 1 is members_[0].
    return members_[(head_ + static_cast<std::size_t>(index)) % members_.size()].get();
}

void ObjectPooler::Queue::Reserve(int members) {
    members_.reserve(static_cast<std::size_t>(members));
}

void ObjectPooler::Queue::KeepRoom(int room) {
    // With 10 members, a room of 200 and a capacity of 200, 210 are wanted, so 420 are reserved;
    // the next reserve waits until the queue has passed 220 members.
    const std::size_t wanted = members_.size() + static_cast<std::size_t>(room < 0 ? 0 : room);
    if (members_.capacity() < wanted) members_.reserve(2 * wanted);
}

void ObjectPooler::Queue::Rotate() {
    if (members_.empty()) return;
    head_ = (head_ + 1) % members_.size();
}

void ObjectPooler::Queue::Append(engine::GameObject& member) {
    // The tail sits just before the head in the ring.
    if (head_ == 0) {
        members_.emplace_back(member);
        return;
    }
    // Inserting at head_ puts the newcomer last in queue order and pushes the old head up one
    // place, hence the increment. With A, B, C stored and head_ 1 the order is B, C, A; adding D
    // stores A, D, B, C with head_ 2, and the order is B, C, A, D.
    members_.emplace(members_.begin() + static_cast<std::ptrdiff_t>(head_), member);
    ++head_;
}

void ObjectPooler::Awake() {
    // A later copy leaves the sound alone: it would die before its own restore ran.
    if (!ClaimInstance(instance, *this)) return;
    // Sounds stay off until the record has said whether the user muted them.
    if (AudioManager::instance != nullptr) AudioManager::instance->SoundMute(true);
    // Started before MakeRoomAhead because the routine clears poolDictionary; a clear after it
    // would throw away the queues and their reserved room.
    StartRoutine(MakeObjects(), "MakeObjects");
    MakeRoomAhead();
}

void ObjectPooler::MakeRoomAhead() {
    // Members live under the pooler and texts under their canvas.
    constexpr int kChildrenRoom = 1024;
    transform().ReserveChildren(kChildrenRoom);
    childRoom_ = kChildrenRoom;
    if (textCanvas) textCanvas->transform().ReserveChildren(kChildrenRoom);
    for (const Pool& pool : pools) {
        const engine::GameObject* prefab = pool.prefab.get();
        if (prefab == nullptr) continue;
        // The larger figure wins: with spareMembers 8 and a pool size of 20, 20 spares are asked
        // for.
        gameObject().world().KeepSpares(*prefab, std::max(spareMembers, pool.size));
        // An empty queue with room for the members a limited spawn may make, so that play makes no queue.
        poolDictionary.try_emplace(pool.tag).first->second.Reserve(kMaxSpawnMembers);
    }
}

void ObjectPooler::GrowAhead() {
    for (auto& [tag, queue] : poolDictionary)
        queue.KeepRoom(kMaxSpawnMembers);
    const int wanted = transform().childCount() + kMaxSpawnMembers;
    // A full burst must still fit: with the first room of 1024, 825 children want 1025, so room
    // for 2050 is reserved.
    if (childRoom_ >= wanted) return;
    childRoom_ = 2 * wanted;
    transform().ReserveChildren(childRoom_);
}

void ObjectPooler::OnDestroy() {
    ReleaseInstance(instance, *this);
}

void ObjectPooler::VisitRefs(engine::RefVisitor& visit) {
    visit(textCanvas);
    for (Pool& pool : pools)
        visit(pool.prefab);
    for (auto& [tag, queue] : poolDictionary)
        queue.VisitRefs(visit);
}

engine::Routine ObjectPooler::MakeObjects() {
    poolDictionary.clear();
    // By the next frame the record has been loaded on the first one.
    co_await engine::NextFrame{};
    // Without a SaveManager the sound comes back on.
    const bool muted = SaveManager::instance != nullptr && SaveManager::instance->mute;
    if (AudioManager::instance != nullptr) AudioManager::instance->SoundMute(muted);
}

void ObjectPooler::SpawnFromPool(std::string_view tag, const engine::Vector3& position) {
    Spawn(tag, position, true);
}

engine::GameObject* ObjectPooler::GetSpawnFromPool(std::string_view tag, const engine::Vector3& position) {
    return Spawn(tag, position, false);
}

engine::GameObject* ObjectPooler::Spawn(std::string_view tag, const engine::Vector3& position, bool limited) {
    engine::Transform* parent = &transform();
    Queue* queue = FindQueue(tag);
    if (queue == nullptr || queue->size() == 0) return MakeFirstMember(tag, position, parent);

    engine::GameObject* head = queue->Head();
    if (head == nullptr) return nullptr;
    // The queue is settled before the member wakes, so a spawn from its own start-up sees a whole queue.
    queue->Rotate();
    if (IsFree(*head)) {
        // Placed before it is switched on, so code run by the switch-on sees the new position.
        // Rotation and scale are not touched here and stay as the last use left them.
        head->transform().SetPosition(position);
        head->SetActive(true);
        return head;
    }
    // The head has already gone to the tail even when the request is dropped, so the next request
    // tries the member after this busy one.
    if (limited && queue->size() >= kMaxSpawnMembers) return nullptr;
    return &CloneMember(*queue, *head, position, parent);
}

engine::GameObject& ObjectPooler::InstantiatePoolObject(std::string_view tag, const engine::Vector3& position,
                                                        const engine::GameObject& objectToSpawn) {
    // A tag with no pool entry gets a queue here, and later spawns of that tag are then served
    // from it.
    Queue& queue = poolDictionary.try_emplace(std::string(tag)).first->second;
    return CloneMember(queue, objectToSpawn, position, &transform());
}

engine::GameObject* ObjectPooler::MakeFirstMember(std::string_view tag, const engine::Vector3& position,
                                                  engine::Transform* parent) {
    for (const Pool& pool : pools) {
        if (pool.tag != tag) continue;
        // The first entry with the tag decides: without a prefab it ends the search, even if a
        // later entry shares the tag.
        const engine::GameObject* prefab = pool.prefab.get();
        if (prefab == nullptr) return nullptr;
        Queue& queue = poolDictionary.try_emplace(pool.tag).first->second;
        return &CloneMember(queue, *prefab, position, parent);
    }
    return nullptr;
}

engine::GameObject& ObjectPooler::CloneMember(Queue& queue, const engine::GameObject& original,
                                              const engine::Vector3& position, engine::Transform* parent) {
    engine::GameObject& member =
        gameObject().world().Instantiate(original, position, original.transform().rotation(), parent);
    queue.Append(member);
    return member;
}

ObjectPooler::Queue* ObjectPooler::FindQueue(std::string_view tag) {
    auto found = poolDictionary.find(tag);
    return found == poolDictionary.end() ? nullptr : &found->second;
}

int ObjectPooler::MemberCount(std::string_view tag) const {
    auto found = poolDictionary.find(tag);
    return found == poolDictionary.end() ? 0 : found->second.size();
}

void ObjectPooler::DamageText(std::string_view tag, const engine::Vector3& position, std::string_view text,
                              const engine::Color& color) {
    ShowText(tag, position, text, color, false);
}

void ObjectPooler::CriticalDamageText(std::string_view tag, const engine::Vector3& position, std::string_view text,
                                      const engine::Color& color) {
    ShowText(tag, position, text, color, true);
}

void ObjectPooler::ShowText(std::string_view tag, const engine::Vector3& position, std::string_view text,
                            const engine::Color& color, bool critical) {
    const engine::Camera* camera = Player::instance != nullptr ? Player::instance->mainCam.get() : nullptr;
    engine::Canvas* canvas = textCanvas.get();
    // Checked before the queue is touched, so a dropped text costs no member its turn.
    if (camera == nullptr || canvas == nullptr) return;
    // Behind the camera the projection's mirror image is shown, as it comes.
    const engine::Vector3 screen = camera->WorldToScreenPoint(position);

    Queue* queue = FindQueue(tag);
    if (queue == nullptr || queue->size() == 0) {
        // The first text leaves here, before the critical tween below.
        if (engine::GameObject* first = MakeFirstMember(tag, screen, &canvas->transform())) Label(*first, text, color);
        return;
    }
    engine::GameObject* head = queue->Head();
    if (head == nullptr) return;
    queue->Rotate();
    engine::GameObject* shown = head;
    if (IsFree(*head)) {
        // Switched on first: its rise starts from wherever it is put next.
        head->SetActive(true);
        head->transform().SetPosition(screen);
    } else {
        // A text still showing stays where it is; a copy of it takes the new words.
        shown = &CloneMember(*queue, *head, screen, &canvas->transform());
    }
    Label(*shown, text, color);
    if (critical)
        engine::Tween::Scale(engine::Ref<engine::Transform>(shown->transform()), 1.0f, kCriticalShrinkSeconds);
}

void ObjectPooler::DisableAll() {
    // The count is read at every step: a switch-off may spawn a further member.
    for (int i = 1; i < gameObject().ChildCount(); ++i)
        gameObject().ChildObject(i)->SetActive(false);
}

void ObjectPooler::DisableAllWithEffect() {
    StartRoutine(DisableCoroutine(), "DisableCoroutine");
}

engine::Routine ObjectPooler::DisableCoroutine() {
    const engine::WaitRealSeconds step{kDisableStepSeconds};
    for (int i = 1; i < gameObject().ChildCount(); ++i) {
        if (engine::GameObject* child = gameObject().ChildObject(i); child->activeInHierarchy()) {
            // The puff comes before the switch-off: a Dust child switched off first could be
            // handed out again as its own puff.
            SpawnFromPool(kDustTag, child->transform().position());
            child->SetActive(false);
        }
        // Children already off cost a step too: 51 children make 50 steps, about five real
        // seconds.
        co_await step;
    }
}
