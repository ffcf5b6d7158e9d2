#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

class SaveManager;

// The settings panel: five toggles, each stored at once and labelled in the player's language, the share
// button with its once-per-launch present, and the quit button.
class Setting final : public engine::Behaviour<Setting> {
public:
    enum class Present { Shuriken = 0, Heart = 1, PowerUp = 2 };
    static constexpr int kPresents = 3;

    engine::Ref<engine::Text> soundText;
    engine::Ref<engine::Text> autoMagicText;
    engine::Ref<engine::Text> autoPotionText;
    engine::Ref<engine::Text> seeAniText;
    engine::Ref<engine::Text> seeBossAniText;
    engine::Ref<engine::GameObject> sharePrensent;  // the present card shown after a share
    engine::Ref<engine::GameObject> presentBox;     // the share button's gift box
    int presentNumber = 0;
    // Scene values.
    std::string storeLink;
    float presentDelay = 1.0f;  // real seconds from the share to the present
    float presentPopSeconds = 0.25f;
    int heartPresentHp = 10;

    void OnEnable() override;
    void OnDisable() override;
    // The game closing logs how it was played.
    void OnApplicationQuit() override;
    void VisitRefs(engine::RefVisitor& visit) override;

    void SoundMute();
    void AutoMagic();
    void AutoPotion();
    void SeeMagicAni();
    void SeeBossAni();
    // Opens the share sheet; a second later the present, once per launch.
    void Share();
    // Stores the record and asks the application to close.
    void GameQuit();

private:
    void WriteLabels(bool afterToggle);
    void GivePresent();
    void Flip(bool SaveManager::*flag);
};
