#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.hpp"

namespace engine {

enum class ImageType : std::uint8_t { Simple, Sliced, Tiled, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite (or a plain rectangle in `color` when there is none). A filled image shows the part
// `fillAmount` of it, grown by `fillMethod` from `fillOrigin` (bars and cooldown dials).
class Image final : public Behaviour<Image, Graphic> {
public:
    std::string sprite;  // sprite asset name
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;  // which edge or corner the fill starts at, per method
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1, so a value above 1 shows a full bar; NaN reads as 0.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
