#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

// One day of the seven-day reward. A day can be claimed once, from the day the record's load reached it
// (one more day on each new day of the month the game starts on); claiming grants and stores at once.
class DailyReward final : public engine::Behaviour<DailyReward> {
public:
    static constexpr int kDays = 7;

    int indexNumber = 1;        // the day this button grants, 1..kDays
    engine::Ref<engine::Image> image;  // the second child's, with its label as first child
    engine::Ref<engine::Text> text;    // the first child's
    std::string GetSprite;      // the look of a taken or locked day
    // Scene values of the press.
    float pressScale = 1.25f;
    float pressSeconds = 0.15f;
    int goldReward = 1000;
    int potionReward = 10;
    int hpReward = 30;

    void Awake() override;
    void OnEnable() override;
    void VisitRefs(engine::RefVisitor& visit) override {
        visit(image);
        visit(text);
    }

    // The day's button: nothing for a day taken, not reached yet, or outside the seven.
    void GetReward();
    bool Taken() const;
    bool Reached() const;
    bool Claimable() const { return Reached() && !Taken(); }

private:
    bool ValidDay() const { return indexNumber >= 1 && indexNumber <= kDays; }
    void Grant();
    void LookSpent(bool readsGet);
};
