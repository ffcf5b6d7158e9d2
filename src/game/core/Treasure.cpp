/*
 * Drives a treasure box from approach to opening, with the shared save record telling at each step
 * whether it is already open. Update switches the button by the player's distance, and a press
 * reaches OnBoxClick, which marks the record, plays the feedback, revives the player and then
 * saves. A box found earlier skips all that and only takes its open look when enabled.
 */
#include "game/core/Treasure.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/core/ui/FindedTreasure.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kPulseScale = 2.0f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kFlightSeconds = 1.0f;
constexpr float kMessageSeconds = 5.0f;  // real

// What each box grants, as the message says it (Korean, English, Japanese).
struct BoxMessage {
    const char* korean;
    const char* english;
    const char* japanese;
};
// Indexed by treasureIndex - 1, so box 3 reads row 2, the wind message.
constexpr BoxMessage kMessages[Treasure::kBoxes] = {
    {"화염류 마법의 공격력이 상승했습니다.", "The power of fire magic is increased.", "火魔法の攻撃力が上がりました."},
    {"패시브효과 : 빙결", "Passive skill : Freeze", "パッシブスキル : 氷結"},
    {"바람저항 무시", "Ignore wind regist", "敵の風抵抗を無視する。"},
    {"전격마법 쿨타임 단축", "Reduced cooldown time of lightning magic", "電撃魔法のクールダウン時間が短縮"},
};

}  // namespace

void Treasure::VisitRefs(engine::RefVisitor& visit) {
    visit(buttonCanvas);
    visit(effect);
    visit(npc);
    visit.Each(treasueIcon);
    visit(icon);
}

bool Treasure::found() const {
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr || treasureIndex < 1 || treasureIndex > kBoxes) return false;
    const std::size_t k = static_cast<std::size_t>(treasureIndex - 1);
    // The size test comes first, so a record with too few entries reads as not found.
    return k < record->findedTreasurebox.size() && record->findedTreasurebox[k];
}

void Treasure::OnEnable() {
    if (found()) ShowOpen();
}

// Asks again because found() is false while no record exists, which may be so at the first
// OnEnable.
void Treasure::Start() {
    if (found()) ShowOpen();
}

void Treasure::ShowOpen() {
    if (engine::Animator* lid = GetComponent<engine::Animator>()) lid->SetTrigger("Open");
    ShowObject(effect, true);
}

// The button by distance until the box is found; between the two distances it stays as it was.
void Treasure::Update() {
    // Once the box is found this no longer touches the button, so OnBoxClick has to hide it
    // itself.
    if (found() || Player::instance == nullptr) return;
    const float d = engine::SqrDistance(Player::instance->transform().position(), transform().position());
    if (d < appearIconDis) ShowObject(buttonCanvas, true);
    // Both limits are squared: 100 means 10 units, so at 12 units d is 144 and the button hides.
    if (d > kHideSqrDistance) ShowObject(buttonCanvas, false);
}

// A box opens once: its button goes with the find, and a press that comes after it does nothing, so the
// revival and the save are not given again.
void Treasure::OnBoxClick() {
    SaveManager* record = SaveManager::instance;
    if (record == nullptr || treasureIndex < 1 || treasureIndex > kBoxes || found()) return;
    const std::size_t k = static_cast<std::size_t>(treasureIndex - 1);
    if (k >= record->findedTreasurebox.size()) return;
    ShowObject(npc, false);
    // From here on found() is true, which turns away a second press; the mark must also be set
    // before Save at the end.
    record->findedTreasurebox[k] = true;
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(AudioManager::EffectClips::Buy);
    PulseHudIcon();
    ShowOpen();
    FlyIcon();
    ShowMessage();
    ShowObject(buttonCanvas, false);
    if (Player::instance != nullptr) Player::instance->Revival();
    record->Save();
}

void Treasure::PulseHudIcon() {
    const std::size_t k = static_cast<std::size_t>(treasureIndex - 1);
    engine::Image* hudIcon = k < treasueIcon.size() ? treasueIcon[k].get() : nullptr;
    if (hudIcon == nullptr) return;
    hudIcon->color = FindedTreasure::ColorOf(treasureIndex);
    const engine::Ref<engine::Transform> pulse(hudIcon->transform());
    engine::Tween::Scale(pulse, kPulseScale, kPulseSeconds).OnComplete([pulse] {
        // The tween ends at double size, so the scale is put back here; the Ref is tested in case
        // the icon has gone meanwhile.
        if (pulse) pulse->SetLocalScale(engine::Vector3(1.0f));
    });
}

void Treasure::FlyIcon() {
    const std::size_t k = static_cast<std::size_t>(treasureIndex - 1);
    const engine::Image* hudIcon = k < treasueIcon.size() ? treasueIcon[k].get() : nullptr;
    engine::Transform* flying = icon.get();
    if (flying == nullptr || hudIcon == nullptr) return;
    engine::Transform* holder = flying->parent();
    if (holder != nullptr) holder->gameObject().SetActive(true);
    // The target position is read once, here. The scale tween below lasts just as long, so its
    // completion marks the landing.
    engine::Tween::Move(flying, hudIcon->transform().position(), kFlightSeconds);
    const engine::Ref<engine::Transform> lands(holder);
    engine::Tween::Scale(flying, 1.0f, kFlightSeconds).OnComplete([lands] {
        if (lands) lands->gameObject().SetActive(false);
    });
}

void Treasure::ShowMessage() {
    if (UIManager::instance == nullptr) return;
    // Needs a treasureIndex from 1 to 4, which OnBoxClick has already checked.
    const BoxMessage& says = kMessages[treasureIndex - 1];
    UIManager::instance->ShowDescText(Localized::Text(says.korean, says.english, says.japanese), kMessageSeconds);
}
