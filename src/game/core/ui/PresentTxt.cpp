#include "game/core/ui/PresentTxt.hpp"

#include "engine/ui/Text.hpp"
#include "game/core/Localized.hpp"

// The names are taken when the card shows: at creation the record has not read the player's language yet.
void PresentTxt::OnEnable() {
    str = {Localized::Text("수리검", "Shuriken", "手裏剣"), Localized::Text("하트", "Heart", "ハート."),
           Localized::Text("공격력 업", "Power Up", "パワーアップ")};
    engine::Text* label = GetComponent<engine::Text>();
    if (!setting || label == nullptr) return;
    const int present = setting->presentNumber;
    if (present >= 0 && present < static_cast<int>(str.size())) label->SetText(str[static_cast<std::size_t>(present)]);
}
