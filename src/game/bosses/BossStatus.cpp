/*
 * Builds one snapshot from whichever boss base the object carries, trying DefaultBoss, GolemBoss
 * and then EnemyBaseBoss; the first found wins. Fields a base does not supply keep their defaults.
 */
#include "game/bosses/BossStatus.hpp"

#include "game/bosses/DefaultBoss.hpp"
#include "game/bosses/EnemyBaseBoss.hpp"
#include "game/bosses/GolemBoss.hpp"

std::optional<BossStatus> BossStatus::Of(const engine::GameObject& boss) {
    if (const DefaultBoss* fighter = boss.GetComponent<DefaultBoss>()) {
        return BossStatus{.isAlive = fighter->isAlive,
                          .meetPlayer = fighter->meetPlayer,
                          .acts = fighter->acts(),
                          .lastAct = fighter->lastAct()};
    }
    if (const GolemBoss* golem = boss.GetComponent<GolemBoss>()) {
        // Filled by position, so these values must follow the struct's field order; acts and
        // lastAct stay 0 and null.
        return BossStatus{golem->isAlive, golem->meetPlayer, golem->groundHits, golem->carriedOff()};
    }
    if (const EnemyBaseBoss* fighter = boss.GetComponent<EnemyBaseBoss>()) {
        return BossStatus{.isAlive = fighter->isAlive, .meetPlayer = fighter->meetPlayer, .carriedOff = fighter->carriedOff()};
    }
    return std::nullopt;
}
