#include "engine/ui/GraphicTween.hpp"

#include "engine/tween/Tween.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"

namespace engine {

TweenHandle GraphicTween::Color(Ref<Graphic> graphic, const engine::Color& color, float duration) {
    if (!graphic) return {};
    return Tween::To(
        graphic, [graphic] { return graphic ? graphic->color : engine::Color::clear; },
        [graphic](const engine::Color& value) {
            if (Graphic* g = graphic.get()) g->color = value;
        },
        color, duration);
}

TweenHandle GraphicTween::Fade(Ref<Graphic> graphic, float alpha, float duration) {
    if (!graphic) return {};
    return Tween::To(
        graphic, [graphic] { return graphic ? graphic->color.a : 0.0f; },
        [graphic](float value) {
            if (Graphic* g = graphic.get()) g->color.a = value;
        },
        alpha, duration);
}

TweenHandle GraphicTween::Fill(Ref<Image> image, float fillAmount, float duration) {
    if (!image) return {};
    return Tween::To(
        image, [image] { return image ? image->fillAmount() : 0.0f; },
        [image](float value) {
            if (Image* i = image.get()) i->SetFillAmount(value);
        },
        fillAmount, duration);
}

}  // namespace engine
