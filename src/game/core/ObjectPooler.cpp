#include "game/core/ObjectPooler.hpp"

#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

ObjectPooler* ObjectPooler::instance = nullptr;

namespace {

constexpr float kDisableStepSeconds = 0.1f;
constexpr std::string_view kDustTag = "Dust";

bool IsFree(const engine::GameObject& member) {
    return !member.activeInHierarchy();
}

}  // namespace

engine::GameObject* ObjectPooler::Queue::Member(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    return members_[(head_ + static_cast<std::size_t>(index)) % members_.size()].get();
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
    members_.emplace(members_.begin() + static_cast<std::ptrdiff_t>(head_), member);
    ++head_;
}

void ObjectPooler::Awake() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        gameObject().world().Destroy(gameObject());
        return;
    }
    StartRoutine(MakeObjects(), "MakeObjects");
}

void ObjectPooler::OnDestroy() {
    if (instance == this) instance = nullptr;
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
    co_await engine::NextFrame{};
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
    if (queue == nullptr) return MakeFirstMember(tag, position, parent);

    engine::GameObject* head = queue->Head();
    if (head == nullptr) return nullptr;
    // The queue is settled before the member wakes, so a spawn from its own start-up sees a whole queue.
    queue->Rotate();
    if (IsFree(*head)) {
        head->transform().SetPosition(position);
        head->SetActive(true);
        return head;
    }
    if (limited && queue->size() >= kMaxSpawnMembers) return nullptr;
    return &CloneMember(*queue, *head, position, parent);
}

engine::GameObject& ObjectPooler::InstantiatePoolObject(std::string_view tag, const engine::Vector3& position,
                                                        const engine::GameObject& objectToSpawn) {
    Queue& queue = poolDictionary.try_emplace(std::string(tag)).first->second;
    return CloneMember(queue, objectToSpawn, position, &transform());
}

engine::GameObject* ObjectPooler::MakeFirstMember(std::string_view tag, const engine::Vector3& position,
                                                  engine::Transform* parent) {
    for (const Pool& pool : pools) {
        if (pool.tag != tag) continue;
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
            SpawnFromPool(kDustTag, child->transform().position());
            child->SetActive(false);
        }
        co_await step;
    }
}
