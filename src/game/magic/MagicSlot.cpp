/*
 * Turns touches on a magic icon, or a repeating routine, into casts. A press arms the slot and
 * slows the clock, a drag moves the icon and the ground marker, and the release restores the
 * clock, starts the cooldown and casts. Tiers 1 and 2 take effect at once through CastAt; a
 * hand-cast tier 3 leaves its element and position on the player for the cast animation, while
 * automatic casts use CastAt at every tier. The icon's fill is the shared readiness state:
 * StartCooldown empties it, and both ways of casting wait until it is full.
 */
#include "game/magic/MagicSlot.hpp"

#include <algorithm>
#include <iterator>

#include "engine/anim/Animator.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/GraphicTween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectShape.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Switches.hpp"
#include "game/core/Util.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/magic/MagicElement.hpp"
#include "game/magic/MagicPool.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr float kAimTimeScale = 0.1f;
constexpr float kAimAlpha = 0.25f;
constexpr float kAimRayLength = 999.0f;
constexpr float kGroundHeight = 0.1f;           // the marker and the cast point sit just above the ground
constexpr float kWindCastSide = 3.0f;           // the tier-3 wind rises beside the mage
constexpr float kBlackHoleHitStopDelay = 2.0f;  // game seconds after the release
constexpr float kBlackHoleHitStop = 0.2f;
constexpr float kBannerDelay = 0.75f;  // real seconds
constexpr float kBannerPopSeconds = 0.25f;
constexpr float kBannerShowSeconds = 1.0f;
constexpr float kFrontCameraSeconds = 1.8f;
constexpr float kAutoMagicInterval = 1.0f;
constexpr const char* kCastTrigger = "CustomSpell";

struct Banner {
    const char* name[3];  // Korean, English, Japanese
    const char* desc[3];
    engine::Color color;
};

// In MagicType order.
const Banner kBanners[] = {
    {{"메테오", "Meteo", "メテオ"}, {"화염 마법", "Fire Magic", "Fire Magic"}, engine::Color::white},
    {{"블리자드", "Blizzard", "ブリザード"}, {"얼음 마법", "Ice Magic", "Ice Magic"}, engine::Color::white},
    {{"토네이도", "Tornado", "トルネード"}, {"바람 마법", "Wind Magic", "Wind Magic"}, engine::Color::white},
    {{"썬더", "Thunder", "サンダー"}, {"전기 마법", "Lightning Magic", "Lightning Magic"}, engine::Color::yellow},
    {{"블랙홀", "BlackHole", "ブラックホール"},
     {"시공간 봉인술", "Gravity Magic", "時空間封印術"},
     engine::Color::green},
};

// Lives as long as the program, so Sprites can return a reference to it.
const std::vector<std::string> kNoSprites;

// The record's tier as a slot casts it: 0 not learned, never above 3.
int CastTier(MagicSlot::MagicType type) {
    return std::clamp(MagicElement::Tier(type), 0, MagicElement::kMaxTier);
}

// One active front camera is enough; unset entries are skipped.
bool CinematicRunning(const Player& mage) {
    for (const engine::Ref<engine::GameObject>& camera : mage.frontCamera) {
        if (camera && camera->activeSelf()) return true;
    }
    return false;
}

void HitStopNow() {
    if (GameManager::instance != nullptr) GameManager::instance->HitStop(kBlackHoleHitStop);
}

// Casts at once: tiers 1 and 2 at the point, tier 3 as the automatic cast does it, without the mage.
void CastAt(MagicSlot::MagicType type, int tier, const engine::Vector3& point) {
    // The tier-3 wind has no pool tag, so it must leave here before the spawn below.
    if (tier == MagicElement::kMaxTier && type == MagicSlot::MagicType::Wind) {
        if (Player::instance != nullptr) Player::instance->StartWhirlWinds();
        return;
    }
    const engine::Vector3 at =
        tier == MagicElement::kMaxTier && type == MagicSlot::MagicType::Fire ? MagicElement::MeteorStart(point) : point;
    // PoolTag gives null for the tier-3 wind and for tiers outside 1..3, and a string_view must
    // not be built from null. The return above and the callers' check for tier > 0 keep those
    // cases away.
    MagicPool::Spawn(MagicElement::PoolTag(type, tier), at);
    // Stops at once here, while a hand-cast black hole waits two game seconds for the mage's
    // animation.
    if (tier == MagicElement::kMaxTier && type == MagicSlot::MagicType::BlackHole) HitStopNow();
}

}  // namespace

void MagicSlot::Start() {
    // Has to be found before MagicInit, which sets the icon up. A slot without an image ignores
    // presses and is never ready.
    image = GetComponent<engine::Image>();
    isDrag = false;
    // A refused first press still returns the icon on release: to where it stands, not to the origin.
    originalPosition = transform().localPosition();
    MagicInit();
    if (SaveManager::instance != nullptr && SaveManager::instance->autoMagic) StartAutoMagic();
}

// A disabled icon is also the mark of an element not learned: OnPointerDown and AutoMagic both
// test it, so hiding the icon blocks casting too. Call this again after a tier changes to update
// the picture.
void MagicSlot::MagicInit() {
    engine::Image* icon = image.get();
    if (icon == nullptr) return;
    icon->SetEnabled(true);
    const int tier = MagicElement::Tier(magicType);
    if (tier <= 0) {
        icon->SetEnabled(false);
        return;
    }
    const std::vector<std::string>& sprites = Sprites();
    // Tier 1 takes sprite 0, and a stored tier of 5 takes sprite 2. If the list is too short, the
    // icon keeps the sprite it has.
    const int index = std::min(tier, MagicElement::kMaxTier) - 1;
    if (index < static_cast<int>(sprites.size())) icon->sprite = sprites[static_cast<std::size_t>(index)];
}

const std::vector<std::string>& MagicSlot::Sprites() const {
    switch (magicType) {
        case MagicType::Fire:
            return fireSprites;
        case MagicType::Ice:
            return iceSprites;
        case MagicType::Wind:
            return windSprites;
        case MagicType::Lightning:
            return lightnininSprite;
        case MagicType::BlackHole:
            return blackHoleSprites;
    }
    // Reached only if magicType holds a value outside the enum.
    return kNoSprites;
}

bool MagicSlot::IsReady() const {
    const engine::Image* icon = image.get();
    // The comparison is exact: the cooldown tween ends at 1, and a dial at 0.99 is still cooling
    // down.
    return icon != nullptr && icon->fillAmount() == 1.0f;
}

// Casts a ray from the screen against the target ground alone, then takes x and z from the hit and
// a fixed height. On false `ground` is left unset, so callers must not use it.
bool MagicSlot::AimAt(const engine::Vector2& screenPoint, engine::Vector3& ground) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return false;
    const engine::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    const auto hit = engine::Physics::Raycast(ray, kAimRayLength, engine::LayerMask::GetMask({"TargetGround"}));
    if (!hit) return false;
    ground = {hit->point.x, kGroundHeight, hit->point.z};
    return true;
}

// C1: a ready slot under a mage that may cast slows the game and starts aiming.
void MagicSlot::OnPointerDown(const engine::PointerEventData& data) {
    Player* mage = Player::instance;
    engine::Image* icon = image.get();
    if (mage == nullptr || icon == nullptr) return;
    // All the refusals come before the clock is touched, so a refused press neither slows the game
    // nor arms the slot.
    if (mage->fly || !mage->isAlive || mage->stun) return;
    if (!icon->enabled() || icon->fillAmount() < 1.0f) return;

    isDrag = true;
    // Read before the first drag moves the icon; the release puts it back here.
    originalPosition = transform().localPosition();
    ResumeGameClock(kAimTimeScale);
    icon->color.a = kAimAlpha;
    engine::Vector3 ground;
    // The marker is placed now and shown by the first drag.
    if (AimAt(data.position, ground) && mage->MagicPosition) mage->MagicPosition->transform().SetPosition(ground);
}

// C2: the icon follows the finger and the marker the ground under it.
void MagicSlot::OnDrag(const engine::PointerEventData& data) {
    // A refused press never set isDrag, so dragging after it moves nothing.
    if (!isDrag) return;
    // Repeated on each drag, so a time scale changed elsewhere while aiming goes back to 0.1.
    ResumeGameClock(kAimTimeScale);
    if (engine::RectShape* shape = GetComponent<engine::RectShape>()) shape->SetScreenPosition(data.position);
    Player* mage = Player::instance;
    engine::GameObject* marker = mage != nullptr ? mage->MagicPosition.get() : nullptr;
    if (marker == nullptr) return;
    marker->SetActive(true);
    const int tier = CastTier(magicType);
    // Tier 2 reads entry 1 of the scale table; with no table or no such entry the marker gets
    // scale 1.
    const float scale = MagicElement::TableAt(MagicElement::ScaleTable(magicType), tier - 1, 1.0f);
    marker->transform().SetLocalScale(engine::Vector3(scale));
    engine::Vector3 ground;
    // With the finger off the target ground, the marker stays visible at its last place.
    if (!AimAt(data.position, ground)) return;
    if (magicType == MagicType::Wind && tier == MagicElement::kMaxTier) {
        // The tornado rises around the mage wherever the finger is.
        const engine::Vector3 at = mage->transform().position();
        ground = {at.x, kGroundHeight, at.z};
    }
    marker->transform().SetPosition(ground);
}

// C3: every release gives the clock back; only an armed slot outside a cinematic casts.
void MagicSlot::OnPointerUp(const engine::PointerEventData& data) {
    // Position, clock and opacity are restored before any return below, so a release that casts
    // nothing still leaves the slot and the game as they were.
    transform().SetLocalPosition(originalPosition);
    ResumeGameClock();
    if (engine::Image* icon = image.get()) icon->color.a = 1.0f;

    Player* mage = Player::instance;
    if (mage == nullptr) return;
    // The slot stays armed, marker shown, until a release outside the cinematic.
    if (CinematicRunning(*mage)) return;
    if (!isDrag) return;
    isDrag = false;

    // Started before the cast, whatever the tier and whether or not the ray below finds the
    // ground.
    StartCooldown(MagicElement::Cooldown(magicType, false));
    if (mage->MagicPosition) mage->MagicPosition->SetActive(false);
    mage->magicType = magicType;
    engine::Vector3 ground;
    if (AimAt(data.position, ground)) tempPosition = ground;

    const int tier = CastTier(magicType);
    if (tier == MagicElement::kMaxTier) {
        // CastTier3 uses the player without a check of its own and relies on the one above.
        CastTier3();
    } else if (tier > 0) {
        CastAt(magicType, tier, tempPosition);
    }
}

void MagicSlot::StartCooldown(float seconds) {
    engine::Image* icon = image.get();
    if (icon == nullptr) return;
    // An empty dial makes the slot unready from this moment, before the tween has run.
    icon->SetFillAmount(0.0f);
    icon->color = engine::Color::gray;
    // The tween can outlive the icon, so it holds a Ref and tests it before whitening the dial.
    const engine::Ref<engine::Image> dial(*icon);
    // One cooldown per slot: a newer cast restarts the dial rather than racing the older fill.
    cooldown_.Set(engine::GraphicTween::Fill(dial, 1.0f, seconds).OnComplete([dial] {
        if (dial) dial->color = engine::Color::white;
    }));
}

// C5: the mage plays the cast; its "Magic" event releases the effect.
void MagicSlot::CastTier3() {
    Player& mage = *Player::instance;
    if (engine::Animator* animator = mage.ani.get()) {
        // The trigger is set after the rebind, so that resetting the animator cannot drop it.
        animator->Rebind();
        animator->SetTrigger(kCastTrigger);
    }
    ShowObject(mage.magicCircle, true);

    // Ice, lightning and the black hole use the aimed point as it is. Fire moves it to the
    // meteor's start, and wind ignores it: a mage at x = 5 gets a cast at x = 8.
    engine::Vector3 cast = tempPosition;
    if (magicType == MagicType::Fire) cast = MagicElement::MeteorStart(tempPosition);
    if (magicType == MagicType::Wind) {
        const engine::Vector3 at = mage.transform().position();
        cast = {at.x + kWindCastSide, 0.0f, at.z};
    }
    mage.magicPosition = cast;

    // Captures nothing from the slot, so the stop comes even if the slot is gone by then. It runs
    // on game time, so a slowed clock delays it as well.
    if (magicType == MagicType::BlackHole) engine::Tween::DelayedCall(kBlackHoleHitStopDelay, [] { HitStopNow(); });

    const bool cinematic = SaveManager::instance != nullptr && SaveManager::instance->seeSkillAction;
    if (!cinematic) {
        ResumeGameClock();
        return;
    }
    mage.UseMagic();
    // The release had already given the clock back, so the cinematic slows it again.
    engine::Time::SetTimeScale(kAimTimeScale);
    // With a blend of zero the view cuts to the front camera instead of gliding there, so this is
    // set before FrontCamera is called.
    if (mage.brain) mage.brain->defaultBlend = 0.0f;
    // The slot may be destroyed during the banner's delay; a Ref can be tested when the call runs,
    // a captured `this` could not.
    const engine::Ref<MagicSlot> self(*this);
    engine::Tween::DelayedCall(kBannerDelay, [self] {
        MagicSlot* slot = self.get();
        if (slot == nullptr) return;
        const int element = static_cast<int>(slot->magicType);
        // The value indexes kBanners directly, so one outside the table shows no banner.
        if (element < 0 || element >= static_cast<int>(std::size(kBanners))) return;
        const Banner& banner = kBanners[element];
        slot->ShowMagicName(Localized::Text(banner.name[0], banner.name[1], banner.name[2]),
                            Localized::Text(banner.desc[0], banner.desc[1], banner.desc[2]), banner.color);
    }).SetRealTime();
    const int cameras = static_cast<int>(mage.frontCamera.size());
    mage.FrontCamera(kFrontCameraSeconds, gameObject().world().random().Range(0, cameras));
}

// C6.
void MagicSlot::ShowMagicName(const char* name, const char* desc, const engine::Color& color) {
    UIManager* ui = UIManager::instance;
    if (ui == nullptr || !ui->magicDescText) return;
    // The description's parent holds the whole banner, so scaling and hiding it act on everything
    // under it.
    engine::Transform* holder = ui->magicDescText->transform().parent();
    if (holder == nullptr) return;
    // Scale and texts are set before the holder is activated, so the banner does not appear with
    // old words or at full size.
    holder->SetLocalScale(engine::Vector3(0.0f));
    // Real time matters here: at a time scale of 0.1, a pop of 0.25 seconds would take 2.5.
    engine::Tween::Scale(*holder, 1.0f, kBannerPopSeconds).SetRealTime();
    ui->magicDescText->color = color;
    ui->magicDescText->SetText(desc);
    if (ui->magicNameText) ui->magicNameText->SetText(name);
    holder->gameObject().SetActive(true);
    const engine::Ref<engine::GameObject> banner(holder->gameObject());
    // Counted from the start of the pop, so the banner stands at full size for about 0.75 seconds.
    engine::Tween::DelayedCall(kBannerShowSeconds, [banner] {
        ShowObject(banner, false);
    }).SetRealTime();
}

void MagicSlot::StartAutoMagic() {
    // Stopping first keeps a second call from leaving two routines casting from one slot. Start
    // and stop find the routine by the same name, so the two strings must match.
    StopAutoMagic();
    StartRoutine(AutoMagic(), "AutoMagic");
}

void MagicSlot::StopAutoMagic() {
    StopRoutine("AutoMagic");
}

// C7: whenever the dial is full, cast at the nearest enemy; with none in range the cooldown is spent all the same.
engine::Routine MagicSlot::AutoMagic() {
    const engine::WaitSeconds interval = Vrel::Util::GetWaitForSeconds(kAutoMagicInterval);
    for (;;) {
        // Tested every round, so turning the setting off ends the routine for good; turning it on
        // again needs a new StartAutoMagic.
        if (SaveManager::instance == nullptr || !SaveManager::instance->autoMagic) co_return;
        engine::Image* icon = image.get();
        if (icon != nullptr && icon->enabled() && IsReady()) {
            StartCooldown(MagicElement::Cooldown(magicType, true));
            Player* mage = Player::instance;
            // A zero vector stands for "no target" and is also used when there is no mage. The
            // test below therefore guards the use of `mage` as well.
            const engine::Vector3 target = mage != nullptr ? mage->RandomEnemyPosition() : engine::Vector3(0.0f);
            const int tier = CastTier(magicType);
            if (target != engine::Vector3(0.0f) && tier > 0) {
                mage->magicType = magicType;
                // Goes past CastTier3 even at tier 3, so an automatic cast plays no cast
                // animation, banner or cinematic.
                CastAt(magicType, tier, target);
            }
        }
        // The dial is looked at once per interval, so a cast may come up to a second after it
        // fills.
        co_await interval;
    }
}
