/*
 * Passes the record of an enemy attack that touches this collider to the Player's Damage; without
 * a Player or a record nothing happens.
 */
#include "game/player/AnimalDamage.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "game/enemies/EnemyAttack.hpp"
#include "game/player/Player.hpp"

void AnimalDamage::OnTriggerEnter(engine::Collider& other) {
    if (Player::instance == nullptr || !other.gameObject().CompareTag("EnemyAttack")) return;
    if (const EnemyAttack* attack = other.GetComponent<EnemyAttack>()) Player::instance->Damage(*attack);
}
