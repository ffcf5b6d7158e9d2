/*
 * Swaps the letter for its quest panel, which grows from nothing in real time.
 */
#include "game/core/story/ShowLetter.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tween.hpp"

void ShowLetter::ShowQuest() {
    if (quest) {
        // A pop still running would overwrite the zero scale.
        engine::Tween::KillAll(quest);
        quest->SetLocalScale(engine::Vector3(0.0f));
        quest->gameObject().SetActive(true);
        engine::Tween::Scale(quest, 1.0f, popSeconds).SetRealTime();
    }
    gameObject().SetActive(false);
}
