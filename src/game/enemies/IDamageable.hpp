#pragma once

class PlayerMagic;

// Anything a player magic can hurt. Every hit reaches the class's own Damage from its own contact handler.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void Damage(PlayerMagic& tempMagic) = 0;
};
