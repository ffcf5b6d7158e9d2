#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "game/magic/PendingTween.hpp"

namespace engine {
class Image;
}

// One HUD magic slot: dragged onto the ground it casts its element at the tier the record holds, then
// refills over a cooldown (the icon's fill, 1 = ready). With automatic casting on it also casts by itself
// at the nearest enemy whenever it is ready.
class MagicSlot final : public engine::Behaviour<MagicSlot>,
                        public engine::IDragHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    // Selects the element's tables in the database and its tier field in the record.
    enum class MagicType { Fire = 0, Ice = 1, Wind = 2, Lightning = 3, BlackHole = 4 };

    MagicType magicType = MagicType::Fire;
    bool isDrag = false;                     // a press was taken and not yet released
    engine::Vector3 originalPosition{0.0f};  // the icon's local position at the last taken press
    engine::Vector3 tempPosition{0.0f};      // cast point of the last release; kept when the aim misses
    engine::Ref<engine::Image> image;
    // Icons per tier, by sprite name.
    std::vector<std::string> fireSprites;
    std::vector<std::string> iceSprites;
    std::vector<std::string> windSprites;
    std::vector<std::string> lightnininSprite;
    std::vector<std::string> blackHoleSprites;

    void Start() override;
    void VisitRefs(engine::RefVisitor& visit) override { visit(image); }

    void OnDrag(const engine::PointerEventData& data) override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    // Shows the icon of the element's tier, or hides it while the element is not learned.
    void MagicInit();
    void StartAutoMagic();
    void StopAutoMagic();
    // The tier-3 banner: name and description pop in for a real second.
    void ShowMagicName(const char* name, const char* desc, const engine::Color& color);

    // True while the cooldown dial is full.
    bool IsReady() const;

private:
    engine::Routine AutoMagic();
    // Empties the dial and refills it over `seconds` of game time, gray until full.
    void StartCooldown(float seconds);
    void CastTier3();
    const std::vector<std::string>& Sprites() const;
    // The aim ray through a screen point onto the ground; false when it misses.
    static bool AimAt(const engine::Vector2& screenPoint, engine::Vector3& ground);

    PendingTween cooldown_;
};
