/*
 * Walks the direct children of a pool's object and matches them by name and own active flag, to
 * count them or pick one.
 */
#include "support/PoolMembers.hpp"

#include "game/core/ObjectPooler.hpp"

namespace testsupport {

int ActiveMembers(const ObjectPooler& pool, std::string_view tag) {
    int count = 0;
    const engine::GameObject& holder = pool.gameObject();
    for (int i = 0; i < holder.ChildCount(); ++i) {
        const engine::GameObject* member = holder.ChildObject(i);
        if (member->name() == tag && member->activeSelf()) ++count;
    }
    return count;
}

engine::GameObject* LastActiveMember(const ObjectPooler& pool, std::string_view tag) {
    engine::GameObject* last = nullptr;
    const engine::GameObject& holder = pool.gameObject();
    for (int i = 0; i < holder.ChildCount(); ++i) {
        engine::GameObject* member = holder.ChildObject(i);
        // No early exit: a later match replaces an earlier one, so null remains only when none
        // matched.
        if (member->name() == tag && member->activeSelf()) last = member;
    }
    return last;
}

}  // namespace testsupport
