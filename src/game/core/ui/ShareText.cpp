/*
 * On disable, resets the assigned label to the localized invitation text.
 */
#include "game/core/ui/ShareText.hpp"

#include "game/core/Localized.hpp"

void ShareText::OnDisable() {
    if (sharetext) sharetext->SetText(Localized::Text("친구에게 추천하기", "Invite Friend", "友達を招待する"));
}
