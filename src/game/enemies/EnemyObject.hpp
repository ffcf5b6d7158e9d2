#pragma once

#include <string>

// A humanoid enemy's template: a named data asset of the scene, one per kind of humanoid, never changed
// while the game runs. Enemies hold it shared and read-only.
class EnemyObject {
public:
    // Starts at 10: the values are the animator's weapon numbers.
    enum class WeaponType { Throw = 10, Bow = 11, Melee = 12 };
    enum class MeleeType { Stab = 0, OneHand = 1, TwoHand = 2 };
    // Indexes the humanoid's models and the shared enemy materials.
    enum class EnemyType {
        Goblin = 0,
        GoblineFemale = 1,
        GoblinWitch = 2,
        GoblinHunter = 3,
        GoblinWarrior = 4,
        Executioner = 5,
        ElfAssasin = 6,
        Jester = 7,
        Undead = 8,
        UndeadFootman = 9,
        UndeadBow = 10,
        UndeadHeavy = 11,
    };
    // Indexes the humanoid's weapon objects; None shows none.
    enum class Weapon { Club1 = 0, Club2 = 1, Wand = 2, Dagger = 3, Axe = 4, Bow = 5, None = 6 };

    std::string name;
    WeaponType weaponType = WeaponType::Melee;
    MeleeType meleeType = MeleeType::OneHand;
    EnemyType enemyType = EnemyType::Goblin;
    Weapon equippedWeapon = Weapon::None;
    int hp = 0;
    int level = 0;                    // what a whirlwind's level must reach to lift a small one
    int gold = 0;                     // carried by the asset; the kill reward is fixed
    int crystal = 0;                  // carried by the asset
    int power = 0;                    // the blow's base damage
    float distanceWithPlayer = 0.0f;  // how close the enemy comes before it stops to attack
    float moveSpeed = 0.0f;
    float recognizeDistance = 0.0f;  // a squared distance: the enemy engages inside it
};
