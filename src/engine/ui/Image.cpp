/*
 * Sanitises an image's fill before storing it.
 */
#include "engine/ui/Image.hpp"

#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN fails ordered comparisons, so it is tested before clamping.
    fillAmount_ = std::isnan(amount) ? 0.0f : Clamp01(amount);
}

}  // namespace engine
