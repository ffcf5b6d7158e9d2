/*
 * On enable, uses the setting's presentNumber as an index into sprites; a number outside the list
 * leaves the image as it was.
 */
#include "game/core/ui/PresentImg.hpp"

#include "engine/ui/Image.hpp"

void PresentImg::OnEnable() {
    engine::Image* image = GetComponent<engine::Image>();
    if (!setting || image == nullptr) return;
    const int present = setting->presentNumber;
    if (present >= 0 && present < static_cast<int>(sprites.size())) image->sprite = sprites[static_cast<std::size_t>(present)];
}
