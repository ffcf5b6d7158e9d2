#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "game/core/DialogueObject.hpp"

// Holder of the story texts; the assets are shared with the scene that made them.
class DialogueStorage final : public engine::Behaviour<DialogueStorage> {
public:
    static DialogueStorage* instance;
    std::shared_ptr<const DialogueObject> kor;
    std::shared_ptr<const DialogueObject> korUI;
    std::shared_ptr<const DialogueObject> eng;

    void Awake() override;
    void OnDestroy() override;
};
