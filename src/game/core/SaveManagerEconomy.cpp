// The economy side of the progress record: gold and the lasting gold, purchases, permanent boosts,
// the run's companions and the kill counter every rewarded kill passes through.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/World.hpp"
#include "engine/math/Format.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/ObjectPooler.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/FindedTreasure.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/player/Player.hpp"

namespace {

constexpr int kMasterTier = 3;
// Each fever kill gives the combo one more second before it is scored.
constexpr float kComboSeconds = 1.0f;
constexpr float kComboPulseScale = 1.5f;
constexpr float kComboPulseSeconds = 0.1f;
constexpr float kCardPanelSeconds = 0.5f;

// Shurikens sit at a random height on their ring, the flying companion a little higher, and a ground
// companion appears within a few steps of the mage.
constexpr float kShurikenMinHeight = 0.25f;
constexpr float kShurikenMaxHeight = 1.25f;
constexpr float kTinkerbellDistance = 2.0f;
constexpr float kTinkerbellMinHeight = 0.5f;
constexpr float kTinkerbellMaxHeight = 1.0f;
constexpr int kFellowMinOffset = -3;
constexpr int kFellowMaxOffset = 2;

// Counts saturate instead of wrapping: a wrapped wallet would turn a rich player poor.
int Clamped(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

UIManager* Hud() {
    return UIManager::instance;
}

// The shurikens and the small flying companions circle with the mage's orbits, under their parent.
engine::Transform* OrbitParent() {
    const Player* mage = Player::instance;
    if (mage == nullptr || mage->orbits.empty() || !mage->orbits[0]) return nullptr;
    return mage->orbits[0]->transform().parent();
}

// Scale 0, switched on, then bounced up to full size on real time, so it opens while the clock stands.
void PopIn(const engine::Ref<engine::Transform>& panel, float seconds) {
    if (!panel) return;
    panel->SetLocalScale(engine::Vector3(0.0f));
    panel->gameObject().SetActive(true);
    engine::Tween::Scale(panel, 1.0f, seconds).SetEase(engine::Ease::InOutBounce).SetRealTime();
}

}  // namespace

// ---- Paying and earning ----

void SaveManager::GetGold(int amount) {
    gold = Clamped(static_cast<std::int64_t>(gold) + amount);
    if (UIManager* hud = Hud()) hud->RefreshGold();
    Save();
}

void SaveManager::UseGold(int amount) {
    Pay(amount);
    if (UIManager* hud = Hud()) hud->RefreshGold();
    Save();
}

void SaveManager::Pay(int amount) {
    if (gold >= amount) {
        gold = Clamped(static_cast<std::int64_t>(gold) - amount);
        return;
    }
    const std::int64_t shortfall = static_cast<std::int64_t>(amount) - gold;
    buyGold = Clamped(buyGold - shortfall);
    gold = 0;
}

void SaveManager::BuyPotion() {
    gold = Clamped(static_cast<std::int64_t>(gold) - potionPrice);
    hpPotion = Clamped(static_cast<std::int64_t>(hpPotion) + 1);
    if (UIManager* hud = Hud()) hud->RefreshPotionText();
    Save();
}

void SaveManager::BuyHeart() {
    gold = Clamped(static_cast<std::int64_t>(gold) - heartPrice);
    AddBonusHp(heartHp);
    Save();
}

// The maximum rises with the bonus, so the points gained are never above it.
void SaveManager::AddBonusHp(int amount) {
    const int gained = std::max(0, std::min(addedHp + amount, kMaxAddedHp) - addedHp);
    addedHp += gained;
    if (Player* mage = Player::instance) {
        mage->RefreshFullHP();
        mage->currentHp += static_cast<float>(gained);
    }
    if (UIManager* hud = Hud()) hud->RefreshHP();
}

void SaveManager::BuyShurikenShop(int amount) {
    Pay(amount);
    if (UIManager* hud = Hud()) hud->RefreshGold();
    GainShuriken();
    Save();
}

void SaveManager::BuyGold(int amount) {
    buyGold = Clamped(static_cast<std::int64_t>(buyGold) + amount);
    if (UIManager* hud = Hud()) hud->RefreshGold();
}

void SaveManager::GetCrystal(int amount) {
    crystal = Clamped(static_cast<std::int64_t>(crystal) + amount);
    if (UIManager* hud = Hud()) hud->RefreshCrystal();
    Save();
}

void SaveManager::UseCrystal(int amount) {
    if (crystal >= amount) {
        crystal -= amount;
        if (UIManager* hud = Hud()) hud->RefreshCrystal();
    }
    Save();
}

std::int64_t SaveManager::Wallet() const {
    return static_cast<std::int64_t>(gold) + buyGold;
}

// ---- Boosts and companions ----

void SaveManager::PowerUp() {
    power = std::min(power + powerUpAmount, kMaxPower);
    Save();
}

void SaveManager::RangeUp() {
    attackRange = std::min(attackRange + rangeUpAmount, kMaxAttackRange);
    if (Player* mage = Player::instance) mage->RefreshAttackRange();
    Save();
}

void SaveManager::GuideMissile() {
    guideMissile = true;
    guideMissileAmount = std::min(guideMissileAmount + 1, kMaxGuideMissiles);
    Save();
}

void SaveManager::BuyShuriken() {
    GainShuriken();
    Save();
}

void SaveManager::BuyTinkerbell() {
    if (tinkerbellAmount < kMaxTinkerbells) {
        ++tinkerbellAmount;
        AddTinkerbell();
    }
    Save();
}

void SaveManager::BuyKnight() {
    if (fellowsAmount.size() < static_cast<std::size_t>(kMaxFellows)) {
        fellowsAmount.push_back(kKnight);
        AddKnight();
    }
    Save();
}

void SaveManager::BuyArcher() {
    if (fellowsAmount.size() < static_cast<std::size_t>(kMaxFellows)) {
        fellowsAmount.push_back(kArcher);
        AddArcher();
    }
    Save();
}

// One more circling shuriken, up to what the record can hold.
void SaveManager::GainShuriken() {
    if (shurikenAmount >= kMaxShurikens) return;
    ++shurikenAmount;
    AddShuriken(shurikenAmount);
}

void SaveManager::RemoveShuriken() {
    SwitchOffShurikenTinkerbell();
}

bool SaveManager::IsMagicMaster() const {
    return fire >= kMasterTier && ice >= kMasterTier && wind >= kMasterTier && lightning >= kMasterTier &&
           blackhole >= kMasterTier;
}

void SaveManager::RefreshTreasureIconColor() {
    if (findeTreasure) findeTreasure->RefreshColor();
}

// ---- Spawns of the run's companions ----

// The stored counts, each up to its cap.
void SaveManager::SpawnRunCompanions() {
    const int shurikens = std::min(shurikenAmount, kMaxShurikens);
    for (int i = 0; i < shurikens; ++i)
        AddShuriken(i);
    const int fairies = std::min(tinkerbellAmount, kMaxTinkerbells);
    for (int i = 0; i < fairies; ++i)
        AddTinkerbell();
}

int SaveManager::SpawnedCompanions(std::string_view tag) const {
    return static_cast<int>(std::count_if(shurikentinkerbell.begin(), shurikentinkerbell.end(), [tag](const auto& member) {
        return member && member->activeSelf() && member->name() == tag;
    }));
}

// One shuriken on child (number mod 4) of the "Shuriken" holder beside the mage's orbits.
void SaveManager::AddShuriken(int number) {
    if (SpawnedCompanions("Shuriken") >= kMaxShurikens) return;
    const engine::Transform* orbitParent = OrbitParent();
    const engine::Transform* holder = orbitParent != nullptr ? orbitParent->Find("Shuriken") : nullptr;
    if (holder == nullptr || holder->childCount() == 0) return;
    engine::Transform* ring = holder->GetChild(number % holder->childCount());
    if (ring == nullptr) return;  // a negative number
    const float height = gameObject().world().random().Range(kShurikenMinHeight, kShurikenMaxHeight);
    SpawnCompanion("Shuriken", *ring, engine::Vector3(0.0f, height, 0.0f));
}

// One small flying companion beside the mage's orbits.
void SaveManager::AddTinkerbell() {
    if (SpawnedCompanions("Tinkerbell") >= kMaxTinkerbells) return;
    engine::Transform* orbitParent = OrbitParent();
    if (orbitParent == nullptr) return;
    const float height = gameObject().world().random().Range(kTinkerbellMinHeight, kTinkerbellMaxHeight);
    SpawnCompanion("Tinkerbell", *orbitParent, engine::Vector3(kTinkerbellDistance, height, 0.0f));
}

void SaveManager::SpawnCompanion(const char* tag, engine::Transform& parent, const engine::Vector3& localPosition) {
    if (ObjectPooler::instance == nullptr || Player::instance == nullptr) return;
    engine::GameObject* companion =
        ObjectPooler::instance->GetSpawnFromPool(tag, Player::instance->transform().position());
    if (companion == nullptr) return;
    companion->transform().SetParent(&parent);
    companion->transform().SetLocalPosition(localPosition);
    shurikentinkerbell.emplace_back(companion);
}

void SaveManager::AddKnight() {
    AddFellow(knightObj);
}

void SaveManager::AddArcher() {
    AddFellow(archerObj);
}

// A ground companion appears in a puff of dust a few steps from the mage.
void SaveManager::AddFellow(const engine::Ref<engine::GameObject>& original) {
    if (Player::instance == nullptr || !original) return;
    std::erase_if(fellowList, [](const engine::Ref<engine::GameObject>& fellow) { return !fellow; });
    if (static_cast<int>(fellowList.size()) >= kMaxFellows) return;
    engine::World& world = gameObject().world();
    const engine::Vector3 mage = Player::instance->transform().position();
    const float a = static_cast<float>(world.random().Range(kFellowMinOffset, kFellowMaxOffset + 1));
    const float b = static_cast<float>(world.random().Range(kFellowMinOffset, kFellowMaxOffset + 1));
    const engine::Vector3 point(mage.x + a, 0.0f, mage.z + b);
    if (ObjectPooler::instance != nullptr) ObjectPooler::instance->GetSpawnFromPool("Dust", point);
    engine::GameObject& fellow = world.Instantiate(*original, point, engine::kIdentityRotation);
    fellowList.emplace_back(&fellow);
}

// ---- The kill counter ----

void SaveManager::EnemyDieCount() {
    if (enemyKills < INT_MAX) ++enemyKills;
    GetGold(1);
    if (fever) {
        LinkCombo();
        return;
    }
    CountTowardCard();
    if (UIManager* hud = Hud()) hud->RefreshKillCount();
}

// A fever kill restarts the combo clock and counts on the kill label with a short pulse; it brings the
// next magic card no closer.
void SaveManager::LinkCombo() {
    comboTime = kComboSeconds;
    UIManager* hud = Hud();
    const engine::Ref<engine::Text> label = hud != nullptr ? hud->killCountText : engine::Ref<engine::Text>();
    if (label) engine::Tween::KillAll(label);
    comboKill = Clamped(static_cast<std::int64_t>(comboKill) + 1);
    if (!label) return;
    engine::FormatBuffer buffer;
    label->SetText(engine::FormatInt(comboKill, buffer));
    const engine::Ref<engine::Transform> pulse(label->transform().parent());
    if (!pulse) return;
    engine::Tween::Scale(pulse, kComboPulseScale, kComboPulseSeconds).SetRealTime().OnComplete([pulse] {
        if (pulse) pulse->SetLocalScale(engine::Vector3(1.0f));
    });
}

// Each card takes twice the kills of the one before; a master of every magic gets no card but the
// threshold still doubles.
void SaveManager::CountTowardCard() {
    ++killCount;
    if (killCount < killBonus) return;
    killBonus = Clamped(static_cast<std::int64_t>(killBonus) * 2);
    killCount = 0;
    if (!IsMagicMaster()) {
        if (UIManager* hud = Hud()) PopIn(hud->selectMagic, kCardPanelSeconds);
    }
    Save();
}
