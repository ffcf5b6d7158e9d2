#include "app/Autopilot.hpp"

#include <limits>
#include <optional>

#include "engine/camera/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Input.hpp"
#include "engine/ui/RectShape.hpp"
#include "game/bosses/BossStatus.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/story/IntroCamera.hpp"
#include "game/core/ui/DieInfo.hpp"
#include "game/core/ui/CompanionButton.hpp"
#include "game/core/ui/HouseWagon.hpp"
#include "game/core/ui/Spin.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/CommonDragon.hpp"
#include "game/magic/MagicSlot.hpp"
#include "game/player/Joystick.hpp"
#include "game/player/Player.hpp"

namespace app {

namespace {

// One finger per job, as a player holds the stick with one thumb and drags with the other.
constexpr int kStickFinger = 0;
constexpr int kSlotFinger = 1;
constexpr int kTapFinger = 2;

// The autopilot's own pace is in real seconds: the game clock stands still under the title and the
// opening and while panels are open, and runs slow while a cast is aimed.
constexpr float kSettleSeconds = 0.5f;  // the widgets set themselves up in the first frames
constexpr float kFirstCastSeconds = 1.5f;
constexpr float kTurnSecondsMin = 2.0f;
constexpr float kTurnSecondsMax = 5.0f;
constexpr int kPauseOdds = 5;          // one heading in five is a rest with the stick let go
constexpr float kStickReach = 0.8f;    // of the stick base's radius
constexpr float kLeashMetres = 25.0f;  // farther than this from the stage's start point, head back
constexpr float kBossCloseMetres = 6.0f;  // a standing boss is walked up to this close
constexpr float kCastPauseMin = 2.5f;
constexpr float kCastPauseMax = 6.0f;
constexpr int kDragMoves = 8;  // frames from the slot to the target
constexpr float kEnemySearchMetres = 30.0f;
constexpr float kAheadMetresMin = 2.0f;
constexpr float kAheadMetresMax = 4.5f;
constexpr float kScreenMargin = 24.0f;  // pixels kept clear of the screen's edges
constexpr float kAnswerPause = 1.0f;    // a panel is answered a moment after it shows, once a second at most
constexpr int kGiveUpOdds = 3;          // after the first death of a run, one death in three is given up
constexpr float kAdvertPause = 20.0f;   // between two presses of the potion advert button
constexpr int kFewPotions = 10;         // fewer than this, and the potion advert is worth a press
constexpr int kPartySize = 4;           // ground and flying companions it hires, as long as the gold lasts
constexpr float kFeverRestSeconds = 120.0f;  // real seconds of play before a fever, and between two

constexpr long long kDefaultFrames = 60 * 60;
constexpr double kRealTimeBackstop = 10.0;  // real time allowed per unit of game time asked for

bool OnScreen(const engine::Camera& view, const engine::Vector3& screen) {
    return screen.z > view.nearClipPlane && screen.x >= kScreenMargin &&
           screen.x <= static_cast<float>(view.pixelWidth) - kScreenMargin && screen.y >= kScreenMargin &&
           screen.y <= static_cast<float>(view.pixelHeight) - kScreenMargin;
}

// Where a finger presses a button: its own rectangle, or its graphic's below it.
const engine::RectShape* ShapeOf(const engine::Button& button) {
    if (const engine::RectShape* own = button.GetComponent<engine::RectShape>()) return own;
    return button.GetComponentInChildren<engine::RectShape>();
}

bool Pressable(const engine::Button& button) {
    const engine::RectShape* shape = ShapeOf(button);
    return button.isActiveAndEnabled() && button.interactable && shape != nullptr && shape->ScreenRect().width > 0.0f;
}

}  // namespace

// A direction on the ground as the stick gives it: the stick's up is the camera's heading.
engine::Vector2 Autopilot::StickFor(const engine::Camera& view, const engine::Vector3& direction) {
    engine::Vector3 forward = view.transform().forward();
    forward.y = 0.0f;
    forward = engine::Normalized(forward);
    const engine::Vector3 right = engine::Cross(engine::kWorldUp, forward);
    return engine::Normalized(engine::Vector2(engine::Dot(direction, right), engine::Dot(direction, forward)));
}

Autopilot::Autopilot(engine::World& world, std::ostream& out)
    : world_(world),
      input_(world.System<engine::Input>()),
      log_(out),
      enemyMask_(engine::LayerMask::GetMask({"Enemy"})),
      nextTurn_(kSettleSeconds),
      nextCast_(kFirstCastSeconds),
      intro_(world.FindObjectOfType<IntroCamera>(true)),
      dragon_(world.FindObjectOfType<CommonDragon>(true)) {
    std::vector<HouseWagon*> wagons;
    world.FindObjectsOfType(wagons, true);
    for (HouseWagon* wagon : wagons)
        wagons_.emplace_back(wagon);
    if (const UIManager* ui = world.FindObjectOfType<UIManager>(true)) {
        if (engine::Transform* panel = ui->transform().Find("DailyRewardPanel")) dailyPanel_ = panel->gameObject();
        if (engine::Transform* letter = ui->transform().Find("LetterButton")) letter_ = letter->gameObject();
        if (engine::Transform* panel = ui->transform().Find("QuestPanel")) questPanel_ = panel->gameObject();
        if (engine::Transform* panel = ui->transform().Find("InfoPanel")) infoPanel_ = panel->gameObject();
        if (engine::Transform* panel = ui->transform().Find("CardCarousel")) carousel_ = panel->gameObject();
    }
    // Room for the most a look may list (every collider near the mage, every button on a panel).
    constexpr std::size_t kListRoom = 1024;
    ready_.reserve(kListRoom);
    nearby_.reserve(kListRoom);
    hires_.reserve(kListRoom);
    buttons_.reserve(kListRoom);
    days_.reserve(kListRoom);
}

void Autopilot::Play(const PlayLimits& limits) {
    const bool unlimited = !limits.frames && !limits.minutes;
    const long long frameLimit = unlimited ? kDefaultFrames : limits.frames.value_or(-1);
    const double gameLimit = limits.minutes.value_or(-1.0) * 60.0;
    // Game time stops while menus are open, so the minute limit also has a real-time backstop.
    const double realLimit = gameLimit * kRealTimeBackstop;
    for (;;) {
        if (frameLimit >= 0 && frames_ >= frameLimit) break;
        if (gameLimit >= 0.0 && engine::Time::time() >= gameLimit) break;
        if (realLimit >= 0.0 && engine::Time::unscaledTime() >= realLimit) break;
        if (GameServices::Of(world_).device().QuitRequested()) break;  // the quit button
        Step();
        // Between frames: pool members and companions made ahead, so the frames themselves allocate nothing.
        world_.BetweenFrames();
    }
    log_.PrintSummary(frames_, casts_);
}

void Autopilot::Step() {
    Act();
    world_.Frame(kFrameSeconds);
    ++frames_;
    log_.Observe();
}

void Autopilot::Act() {
    const float now = engine::Time::unscaledTime();
    AnswerPanels(now);
    // Under the title nothing but its touch answers.
    if (intro_ && intro_->gameObject().activeInHierarchy()) return;
    // On the bird the stick steers it and the slots take no drags.
    const bool flying = SteerBird(now);
    if (!flying) Steer(now);
    TurnCamera(now);
    if (!flying) Cast(now);
}

// Holds the stick toward a heading for a few seconds, then picks another or rests.
void Autopilot::Steer(float now) {
    const Joystick* stick = Joystick::instance;
    if (stick == nullptr || !stick->background || now < nextTurn_) return;
    engine::Random& random = world_.random();
    nextTurn_ = now + random.Range(kTurnSecondsMin, kTurnSecondsMax);
    HoldStick(random.Range(0, kPauseOdds) == 0 ? engine::Vector2(0.0f) : NewHeading());
}

// The thumb on the stick toward `heading`; a zero heading lets go.
void Autopilot::HoldStick(const engine::Vector2& heading) {
    const Joystick* stick = Joystick::instance;
    if (stick == nullptr || !stick->background) return;
    const engine::Rect base = stick->background->ScreenRect();
    if (heading == engine::Vector2(0.0f)) {
        if (stickHeld_) input_.InjectPointerUp(kStickFinger, base.center());
        stickHeld_ = false;
        return;
    }
    const engine::Vector2 point = base.center() + heading * (0.5f * base.width * kStickReach);
    if (stickHeld_) {
        input_.InjectPointerMove(kStickFinger, point);
    } else {
        input_.InjectPointerDown(kStickFinger, point);
    }
    stickHeld_ = true;
}

// Toward a wagon while a spin is affordable; once the stage's boss has met the mage, toward a field event,
// box or bard near it; toward the stage's boss while it stands; else a random heading, unless the mage has strayed from its
// stage's start point: then back toward it.
engine::Vector2 Autopilot::NewHeading() {
    const Player* mage = Player::instance;
    const engine::Camera* view = engine::Camera::main();
    const GameManager* registry = GameManager::instance;
    const SaveManager* record = SaveManager::instance;
    const engine::GameObject* boss = registry != nullptr && record != nullptr ? registry->BossOf(record->phase) : nullptr;
    const std::optional<BossStatus> fighter =
        boss != nullptr && boss->activeInHierarchy() ? BossStatus::Of(*boss) : std::nullopt;
    if (const HouseWagon* wagon = WagonToVisit(); wagon != nullptr && mage != nullptr && view != nullptr) {
        engine::Vector3 toward = wagon->transform().position() - mage->transform().position();
        toward.y = 0.0f;
        const engine::Vector2 heading = StickFor(*view, toward);
        if (heading != engine::Vector2(0.0f)) return heading;
    }
    // The stage's boss is met first; the field's sights are visited after that.
    const BossStatus standing = fighter.value_or(BossStatus{});
    const bool bossWaits = standing.isAlive && !standing.meetPlayer;
    if (engine::Vector3 toEvent(0.0f); !bossWaits && view != nullptr && FieldEventDirection(toEvent)) {
        const engine::Vector2 heading = StickFor(*view, toEvent);
        if (heading != engine::Vector2(0.0f)) return heading;
    }
    if (mage != nullptr && view != nullptr && fighter.has_value() && fighter->isAlive) {
        engine::Vector3 toward = boss->transform().position() - mage->transform().position();
        toward.y = 0.0f;
        const engine::Vector2 heading = StickFor(*view, toward);
        if (engine::Magnitude(toward) > kBossCloseMetres && heading != engine::Vector2(0.0f)) return heading;
    }
    const engine::Transform* home =
        registry != nullptr && record != nullptr ? registry->StartPositionFor(record->phase) : nullptr;
    if (mage != nullptr && view != nullptr && home != nullptr) {
        engine::Vector3 back = home->position() - mage->transform().position();
        back.y = 0.0f;
        const engine::Vector2 heading = StickFor(*view, back);
        if (engine::Magnitude(back) > kLeashMetres && heading != engine::Vector2(0.0f)) return heading;
    }
    const engine::Vector2 heading = engine::Normalized(world_.random().InsideUnitCircle());
    return heading != engine::Vector2(0.0f) ? heading : engine::Vector2(0.0f, 1.0f);
}

void Autopilot::Cast(float now) {
    if (drag_.step >= 0) {
        ContinueDrag();
        return;
    }
    if (now < nextCast_) return;
    // A slow clock means a cast is being aimed or shown in close-up, a stopped one that a panel or the
    // opening holds the game: wait until play goes on.
    if (engine::Time::timeScale() < 1.0f) return;
    // Nor while a finger taps a button or a menu is open over the field.
    if (tapHeld_ || (UIManager::instance != nullptr && UIManager::instance->PausingPanelOpen())) return;
    nextCast_ = now + world_.random().Range(kCastPauseMin, kCastPauseMax);
    MagicSlot* slot = PickReadySlot();
    const engine::RectShape* shape = slot != nullptr ? slot->GetComponent<engine::RectShape>() : nullptr;
    if (shape == nullptr || !PickTarget(drag_)) return;
    drag_.slot = slot;
    drag_.from = shape->ScreenRect().center();
    drag_.step = 0;
    ContinueDrag();
}

// Press on the slot, slide to the target, let go; a frame later the slot's dial tells whether it cast.
void Autopilot::ContinueDrag() {
    const int step = drag_.step++;
    if (step == 0) {
        input_.InjectPointerDown(kSlotFinger, drag_.from);
    } else if (step <= kDragMoves) {
        const float t = static_cast<float>(step) / static_cast<float>(kDragMoves);
        input_.InjectPointerMove(kSlotFinger, engine::LerpUnclamped(drag_.from, TargetOnScreen(), t));
    } else if (step == kDragMoves + 1) {
        input_.InjectPointerUp(kSlotFinger, TargetOnScreen());
    } else {
        const MagicSlot* slot = drag_.slot.get();
        const engine::Image* icon = slot != nullptr ? slot->image.get() : nullptr;
        if (icon != nullptr && icon->fillAmount() < 1.0f) ++casts_;
        drag_ = Drag{};
    }
}

// Where the target shows now; where it last showed once it is gone or the camera is.
engine::Vector2 Autopilot::TargetOnScreen() {
    const engine::GameObject* enemy = drag_.enemy.get();
    if (enemy != nullptr && enemy->activeInHierarchy()) drag_.target = enemy->transform().position();
    if (const engine::Camera* view = engine::Camera::main()) {
        const engine::Vector3 screen = view->WorldToScreenPoint(drag_.target);
        drag_.to = {screen.x, screen.y};
    }
    return drag_.to;
}

// Ready as the player sees it: the slot's icon is shown and its dial is full.
MagicSlot* Autopilot::PickReadySlot() {
    ready_.clear();
    const UIManager* ui = UIManager::instance;
    if (ui == nullptr) return nullptr;
    for (const engine::Ref<MagicSlot>& slot : ui->slots) {
        const MagicSlot* candidate = slot.get();
        const engine::Image* icon = candidate != nullptr ? candidate->image.get() : nullptr;
        if (candidate == nullptr || !candidate->isActiveAndEnabled() || icon == nullptr) continue;
        if (icon->isActiveAndEnabled() && icon->fillAmount() == 1.0f) ready_.push_back(slot);
    }
    if (ready_.empty()) return nullptr;
    return ready_[static_cast<std::size_t>(world_.random().Range(0, static_cast<int>(ready_.size())))].get();
}

// The nearest enemy on screen; without one, the ground a few metres ahead of the mage.
bool Autopilot::PickTarget(Drag& drag) {
    const Player* mage = Player::instance;
    const engine::Camera* view = engine::Camera::main();
    if (mage == nullptr || view == nullptr) return false;
    const engine::Vector3 at = mage->transform().position();

    engine::Physics::OverlapSphere(at, kEnemySearchMetres, enemyMask_, nearby_);
    float nearest = std::numeric_limits<float>::infinity();
    drag.enemy.Reset();
    for (const engine::Ref<engine::Collider>& collider : nearby_) {
        engine::GameObject* enemy = collider ? &collider->gameObject() : nullptr;
        if (enemy == nullptr || !enemy->activeInHierarchy()) continue;
        const engine::Vector3 position = enemy->transform().position();
        const float distance = engine::SqrDistance(at, position);
        if (distance >= nearest || !OnScreen(*view, view->WorldToScreenPoint(position))) continue;
        nearest = distance;
        drag.enemy = enemy;
        drag.target = position;
    }
    if (drag.enemy) return true;

    // The play camera sits close behind the mage, so only the near ground is on screen: the way the mage
    // faces when that shows, else the way the camera looks.
    const float ahead = world_.random().Range(kAheadMetresMin, kAheadMetresMax);
    for (const engine::Vector3& heading : {mage->transform().forward(), view->transform().forward()}) {
        const engine::Vector3 way = engine::Normalized(engine::Vector3(heading.x, 0.0f, heading.z));
        const engine::Vector3 ground(at.x + way.x * ahead, 0.0f, at.z + way.z * ahead);
        if (!OnScreen(*view, view->WorldToScreenPoint(ground))) continue;
        drag.target = ground;
        return true;
    }
    return false;
}

void Autopilot::AnswerPanels(float now) {
    if (tapHeld_) {
        input_.InjectPointerUp(kTapFinger, tapPoint_);
        tapHeld_ = false;
        return;
    }
    if (now < nextAnswer_) return;
    nextAnswer_ = now + kAnswerPause;
    const IntroCamera* intro = intro_.get();
    if (intro != nullptr && intro->gameObject().activeInHierarchy() && intro->touch &&
        intro->touch->activeInHierarchy()) {
        if (const engine::Button* touch = intro->touch->GetComponent<engine::Button>(); touch && Tap(*touch)) return;
    }
    const UIManager* ui = UIManager::instance;
    if (ui == nullptr) return;
    if (ui->dieInfo && ui->dieInfo->activeInHierarchy() && AnswerDeath(*ui->dieInfo)) return;
    // A magic card, chosen at random once the cards have popped in.
    if (ui->selectMagic && ui->selectMagic->gameObject().activeInHierarchy() &&
        TapButtonUnder(ui->selectMagic->gameObject())) {
        return;
    }
    for (const engine::Ref<engine::GameObject>& dialogue : ui->dialogue) {
        if (dialogue && dialogue->activeInHierarchy() && TapButtonUnder(*dialogue)) return;
    }
    // The roulette opens over whatever panel was open when the boss fell, a shop too: it is answered first.
    if (ui->roullet && ui->roullet->gameObject().activeInHierarchy() && AnswerRoulette(ui->roullet->gameObject()))
        return;
    if (ShopForCompanions()) return;
    if (BuySpinAtWagon()) return;
    if (ClaimDailyReward() || BuyInShop(now) || ToggleSettings(now) || ReadQuestLetter(now) ||
        BrowseCarousel(now))
        return;
    if (ui->learnMagicCards && ui->learnMagicCards->activeInHierarchy() && TapButtonUnder(*ui->learnMagicCards))
        return;
    for (const engine::Ref<engine::Transform>* panel : {&ui->shop, &ui->upgradeMagic, &ui->learnMagic,
                                                        &ui->coinShop, &ui->crystalShop, &ui->comboRanking}) {
        if (*panel && (*panel)->gameObject().activeInHierarchy() && TapClose((*panel)->gameObject())) return;
    }
    if (TapFieldEventFight()) return;
    if (TapFlyButton(now)) return;
    if (AskForPotionAdvert(now)) return;
    // The settings panel opens and closes on the back key.
    if (ui->setting && ui->setting->gameObject().activeInHierarchy()) {
        input_.InjectBackKey();
        return;
    }
    // Fever once its button takes a touch (after the tutorial, no fever running) and a while has been played
    // without one.
    if (SaveManager::instance != nullptr && SaveManager::instance->fever) lastFever_ = now;
    const engine::Button* fever = ui->buttonFever ? ui->buttonFever->GetComponent<engine::Button>() : nullptr;
    if (fever != nullptr && ui->buttonFever->activeInHierarchy() && now - lastFever_ >= kFeverRestSeconds) Tap(*fever);
}

// Revive at the first death of a run; after that give up one time in kGiveUpOdds. A panel of other
// buttons gets one of them.
bool Autopilot::AnswerDeath(const engine::GameObject& panel) {
    const DieInfo* info = panel.GetComponent<DieInfo>();
    if (info == nullptr) return TapButtonUnder(panel);
    if (const SaveManager* record = SaveManager::instance; record != nullptr && record->runResets != runResets_) {
        runResets_ = record->runResets;
        deathsThisRun_ = 0;
    }
    const bool giveUp = deathsThisRun_ > 0 && world_.random().Range(0, kGiveUpOdds) == 0;
    const engine::Button* button = giveUp ? info->giveUpButton.get() : info->revivalButton.get();
    if (button == nullptr || !Tap(*button)) return false;
    ++deathsThisRun_;
    return true;
}

// Spin once, wait for the result, then close. A wheel still turning holds the answer.
bool Autopilot::AnswerRoulette(const engine::GameObject& panel) {
    const Spin* spin = panel.GetComponent<Spin>();
    if (spin != nullptr && spin->spinning()) return true;
    if (spin != nullptr && !spin->spun() && spin->spinButton && Tap(*spin->spinButton)) return true;
    return TapClose(panel);
}

// The panel's own close button.
bool Autopilot::TapClose(const engine::GameObject& panel) {
    const engine::Transform* close = panel.transform().Find("CloseButton");
    const engine::Button* button = close != nullptr ? close->gameObject().GetComponent<engine::Button>() : nullptr;
    return button != nullptr && Tap(*button);
}

bool Autopilot::Tap(const engine::Button& button) {
    if (!Pressable(button)) return false;
    tapPoint_ = ShapeOf(button)->ScreenRect().center();
    input_.InjectPointerDown(kTapFinger, tapPoint_);
    tapHeld_ = true;
    return true;
}

// Low on potions: the potion advert button, while no advert shows and not too often.
bool Autopilot::AskForPotionAdvert(float now) {
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr || record->hpPotion >= kFewPotions || now < nextAdvert_) return false;
    if (GameServices::Of(world_).AdShowPending()) return false;
    if (!potionAdvert_) {
        engine::GameObject* found = world_.Find("PotionADButton");
        if (found != nullptr) potionAdvert_ = found->GetComponent<engine::Button>();
    }
    const engine::Button* button = potionAdvert_.get();
    if (button == nullptr || !Tap(*button)) return false;
    nextAdvert_ = now + kAdvertPause;
    return true;
}

// Presses one of the panel's buttons a finger could press, chosen at random; false when there is none.
bool Autopilot::TapButtonUnder(const engine::GameObject& panel) {
    buttons_.clear();
    panel.GetComponentsInChildren(buttons_);
    std::erase_if(buttons_, [](const engine::Button* button) { return !Pressable(*button); });
    if (buttons_.empty()) return false;
    return Tap(*buttons_[static_cast<std::size_t>(world_.random().Range(0, static_cast<int>(buttons_.size())))]);
}

// With the gold for a companion and room in the party: opens the shop and hires one; once nothing more
// is wanted the shop is closed like any other panel.
bool Autopilot::ShopForCompanions() {
    const UIManager* ui = UIManager::instance;
    if (ui == nullptr || !ui->shop) return false;
    const engine::GameObject& shop = ui->shop->gameObject();
    CompanionButton* hire = PickCompanion(shop);
    if (shop.activeInHierarchy()) {
        if (shopping_ && hire != nullptr && Tap(*hire->GetComponent<engine::Button>())) return true;
        shopping_ = false;
        return false;
    }
    shopping_ = false;
    if (hire == nullptr || ui->PausingPanelOpen()) return false;
    shopping_ = TapNamed(ui->gameObject(), "ShopButton");
    return shopping_;
}

// One hire button the wallet can pay, while the party is not full yet.
CompanionButton* Autopilot::PickCompanion(const engine::GameObject& shop) {
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr) return nullptr;
    int party = record->SpawnedCompanions("Tinkerbell");
    for (const auto& fellow : record->fellowList)
        party += fellow ? 1 : 0;
    if (party >= kPartySize) return nullptr;
    hires_.clear();
    shop.GetComponentsInChildren(hires_, true);
    std::erase_if(hires_, [](const CompanionButton* hire) {
        const engine::Button* button = hire->GetComponent<engine::Button>();
        return !hire->Affordable() || button == nullptr || ShapeOf(*button) == nullptr;
    });
    if (hires_.empty()) return nullptr;
    return hires_[static_cast<std::size_t>(world_.random().Range(0, static_cast<int>(hires_.size())))];
}

const HouseWagon* Autopilot::WagonToVisit() const {
    const SaveManager* record = SaveManager::instance;
    const Player* mage = Player::instance;
    if (record == nullptr || mage == nullptr) return nullptr;
    const HouseWagon* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Ref<HouseWagon>& wagon : wagons_) {
        if (!wagon || !wagon->isActiveAndEnabled() || record->gold < wagon->price) continue;
        const float distance = engine::SqrDistance(wagon->transform().position(), mage->transform().position());
        if (distance < best) {
            best = distance;
            nearest = wagon.get();
        }
    }
    return nearest;
}

bool Autopilot::BuySpinAtWagon() {
    const HouseWagon* wagon = WagonToVisit();
    const UIManager* ui = UIManager::instance;
    if (wagon == nullptr || !wagon->button || ui == nullptr || ui->PausingPanelOpen()) return false;
    const engine::Button* button = wagon->button->GetComponent<engine::Button>();
    return button != nullptr && Tap(*button);
}

bool Autopilot::TapNamed(const engine::GameObject& under, std::string_view name) {
    buttons_.clear();
    under.GetComponentsInChildren(buttons_);
    for (const engine::Button* button : buttons_) {
        if (button->gameObject().name() == name && Tap(*button)) return true;
    }
    return false;
}

}  // namespace app
