#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

class SaveManager;

// Where each element keeps its tier, its tier from before a fever and its level in the record.
class MagicProgress {
public:
    static constexpr int kElements = 5;
    static constexpr int kMaxTier = 3;
    static constexpr int kMaxLevel = 9;

    // Fields of `record` for element 0..4 (Fire, Ice, Wind, Lightning, BlackHole); element 0's for anything else.
    static int& Tier(SaveManager& record, int element);
    static int& SavedTier(SaveManager& record, int element);
    static int& Level(SaveManager& record, int element);
    // The tier the element really has: during fever every tier shows 3 and the saved one is the real one.
    static int& LastingTier(SaveManager& record, int element);
};

// One magic card: when shown it draws an element from the world's random numbers and offers its next tier.
class SelectMagic final : public engine::Behaviour<SelectMagic> {
public:
    enum class MagicType { Fire = 0, Ice = 1, Wind = 2, Lightning = 3, BlackHole = 4 };

    MagicType magicType = MagicType::Fire;
    int grade = 0;  // the element's tier when the card was shown
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> fireIcon;
    engine::Ref<engine::Image> iceIcon;
    engine::Ref<engine::Image> windIcon;
    engine::Ref<engine::Image> lightningIcon;
    engine::Ref<engine::Image> blackholeIcon;
    engine::Ref<engine::Text> textLabel;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> magicTypeText;
    // Card pictures by element, indexed by the tier the card was drawn at.
    std::vector<std::string> fire;
    std::vector<std::string> ice;
    std::vector<std::string> wind;
    std::vector<std::string> lightning;
    std::vector<std::string> gravity;

    void OnEnable() override;
    // Room for the longest texts and picture names a card shows, made when the card is built.
    void MakeRoom();
    void VisitRefs(engine::RefVisitor& visit) override;
    // Fills the card for its element at the element's tier.
    void Fill();
    // The card's button.
    void OnSelectMagic();

private:
    std::string description_;  // kept, so that filling a card allocates nothing
};

// Pops a panel's cards in one after another, on real time so that it runs while the clock stands.
class InitSelectSkill final : public engine::Behaviour<InitSelectSkill> {
public:
    std::vector<engine::Ref<engine::GameObject>> magics;
    float firstDelay = 0.3f;
    float stepDelay = 0.5f;
    float popSeconds = 0.3f;
    float popScale = 1.3f;

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& visit) override;
};

// One row of the magic-upgrade panel: buys a level of its element with gold.
class UpgradeMagic final : public engine::Behaviour<UpgradeMagic> {
public:
    enum class MagicType { Fire = 0, Ice = 1, Wind = 2, Lightning = 3, BlackHole = 4 };

    MagicType magicType = MagicType::Fire;
    engine::Ref<engine::Image> image;  // the first child's, taken at creation
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> defaultSpeedText;
    engine::Ref<engine::Text> levelPerSpeedText;
    engine::Ref<engine::Text> finalSpeedText;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::GameObject> upgradeButton;
    float pulseScale = 1.1f;
    float pulseSeconds = 0.1f;

    static int PriceOf(int level) { return 100 * level + 100; }

    void Awake() override;
    void OnEnable() override;
    void VisitRefs(engine::RefVisitor& visit) override;
    void Refresh();
    // The row's button.
    void Upgrade();
};

// The card panel's holder; the scene fills it, nothing reads it.
class SelectMagicParent final : public engine::Behaviour<SelectMagicParent> {
public:
    engine::Ref<engine::GameObject> selectedMagic;
    std::vector<engine::Ref<engine::GameObject>> cards;
    std::vector<engine::Ref<engine::GameObject>> magicSlots;
    engine::Ref<engine::GameObject> selectBorder;
    std::vector<engine::Ref<engine::GameObject>> icons;
    engine::Ref<engine::GameObject> selectButton;

    void VisitRefs(engine::RefVisitor& visit) override;
};
