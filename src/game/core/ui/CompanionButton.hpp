#pragma once

#include "engine/core/Component.hpp"

// A shop button that hires one companion for gold. The record's hire operations take no gold, so the
// button checks the wallet first and pays the price itself.
class CompanionButton final : public engine::Behaviour<CompanionButton> {
public:
    enum class Companion { Knight = 0, Archer = 1, Tinkerbell = 2 };

    Companion companion = Companion::Knight;
    int price = 0;

    bool Affordable() const;
    // The button's click: refused with the wrong-answer sound when the wallet is short.
    void Buy();
};
