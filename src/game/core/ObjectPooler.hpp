#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/Canvas.hpp"

// Hands out the game's short-lived objects by tag. Members are never destroyed: a member returns by
// switching itself off and is switched on again when it comes back to the head of its tag's queue.
// A busy head grows the pool by copying that member, so the copy starts in its current state.
class ObjectPooler final : public engine::Behaviour<ObjectPooler> {
public:
    // Growth by SpawnFromPool stops here; the object-returning and text calls have no limit.
    static constexpr int kMaxSpawnMembers = 200;

    struct Pool {
        std::string tag;
        engine::Ref<engine::GameObject> prefab;  // an active object tree the members are copied from
        int size = 0;                            // spares kept ready for it, when more than spareMembers
    };

    // One tag's members, first in first out. Handing the head out moves it to the tail, so the head is
    // always the member handed out longest ago.
    class Queue {
    public:
        int size() const { return static_cast<int>(members_.size()); }
        // In queue order, 0 the head; null out of range.
        engine::GameObject* Member(int index) const;
        engine::GameObject* Head() const { return Member(0); }
        // The head goes to the tail.
        void Rotate();
        void Append(engine::GameObject& member);
        void Reserve(int members);
        // Room for `room` more members; more is made (never in a frame's work) once it runs short.
        void KeepRoom(int room);
        void VisitRefs(engine::RefVisitor& visit) { visit.Each(members_); }

    private:
        std::vector<engine::Ref<engine::GameObject>> members_;  // a ring; members_[head_] is the head
        std::size_t head_ = 0;
    };

    static ObjectPooler* instance;
    engine::Ref<engine::Canvas> textCanvas;  // floating texts are placed under it
    std::vector<Pool> pools;
    // Copies of each entry the world keeps ready between frames (more for a tag that once needed more in
    // a frame), so that a member made during play is filled in, not allocated.
    int spareMembers = 0;
    std::map<std::string, Queue, std::less<>> poolDictionary;

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    void SpawnFromPool(std::string_view tag, const engine::Vector3& position);
    // Never drops a request; null only for a tag with no pool entry.
    engine::GameObject* GetSpawnFromPool(std::string_view tag, const engine::Vector3& position);
    // Copies the busy member `objectToSpawn` at `position` with its current rotation into the tag's queue.
    engine::GameObject& InstantiatePoolObject(std::string_view tag, const engine::Vector3& position,
                                              const engine::GameObject& objectToSpawn);

    // A floating text at the screen point of the world `position`, seen through the mage's camera.
    void DamageText(std::string_view tag, const engine::Vector3& position, std::string_view text,
                    const engine::Color& color);
    // The same, and a reused or added text also takes a game-time tween to normal size, so it shrinks sooner.
    void CriticalDamageText(std::string_view tag, const engine::Vector3& position, std::string_view text,
                            const engine::Color& color);

    // Every pooled object under the pooler but its first child, at once.
    void DisableAll();
    // The same, one child every 0.1 real seconds, with a puff of "Dust" for each one that was showing.
    void DisableAllWithEffect();

    // Members of the tag so far (0 before its first request).
    int MemberCount(std::string_view tag) const;
    // Between frames: every queue, and the members' parent, keeps room for a burst of new members, so that
    // the queues a long game grows never grow inside a frame.
    void GrowAhead();

private:
    engine::Routine MakeObjects();
    // Asks the world for spare members of every entry and makes each tag's queue with room ahead.
    void MakeRoomAhead();
    engine::Routine DisableCoroutine();
    int childRoom_ = 0;  // children the pooler's own transform has room for

    Queue* FindQueue(std::string_view tag);
    // The tag's first member, copied from its first pool entry; null when no entry has the tag.
    engine::GameObject* MakeFirstMember(std::string_view tag, const engine::Vector3& position,
                                        engine::Transform* parent);
    engine::GameObject& CloneMember(Queue& queue, const engine::GameObject& original, const engine::Vector3& position,
                                    engine::Transform* parent);
    // Shows the free head of `queue` at `position`, or grows the queue when the head is busy and growth is
    // allowed; null when the request is dropped.
    engine::GameObject* Spawn(std::string_view tag, const engine::Vector3& position, bool limited);
    void ShowText(std::string_view tag, const engine::Vector3& position, std::string_view text,
                  const engine::Color& color, bool critical);
};
