/*
 * Draws, applies and sells magic progress: a card offers a random element's next tier, and an
 * upgrade row sells levels for gold. Both reach the record through MagicProgress, whose accessors
 * return references, so assigning to the result changes the record itself. Elements travel as
 * indices 0..4, and the member-pointer tables, the card texts and both MagicType enums must keep
 * one order. SelectMagic::Fill has to run before OnSelectMagic, because the button raises the
 * grade that Fill stored. UpgradeMagic keeps no copy of tier or level: each Refresh reads them
 * again from the record.
 */
#include "game/magic/MagicProgression.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Format.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/Database.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/ui/PressPulse.hpp"
#include "game/core/ui/UIManager.hpp"

namespace {

// Pointers to members, one per element, let a single accessor serve five separate fields. The
// array size is fixed, so a missing entry would compile as a null member pointer and fail only
// when used.
constexpr int SaveManager::*kTiers[MagicProgress::kElements] = {&SaveManager::fire, &SaveManager::ice,
                                                                 &SaveManager::wind, &SaveManager::lightning,
                                                                 &SaveManager::blackhole};
// LastingTier picks these while a fever runs; outside a fever it picks kTiers.
constexpr int SaveManager::*kSavedTiers[MagicProgress::kElements] = {
    &SaveManager::tempfire, &SaveManager::tempice, &SaveManager::tempwind, &SaveManager::templightning,
    &SaveManager::tempblackhole};
constexpr int SaveManager::*kLevels[MagicProgress::kElements] = {&SaveManager::fireLevel, &SaveManager::iceLevel,
                                                                  &SaveManager::windLevel, &SaveManager::lightningLevel,
                                                                  &SaveManager::blackholeLevel};
constexpr std::vector<float> Database::*kScales[MagicProgress::kElements] = {
    &Database::fireScale, &Database::iceScale, &Database::windScale, &Database::lightningScale,
    &Database::blackholeScale};
constexpr std::vector<float> Database::*kTimers[MagicProgress::kElements] = {
    &Database::fireTimer, &Database::iceTimer, &Database::windTimer, &Database::lightningTimer,
    &Database::blackholeTimer};
// Indexed by tier - 1, while the picture lists on a card are indexed by the tier itself.
constexpr std::vector<std::string> Database::*kSprites[MagicProgress::kElements] = {
    &Database::fireSprite, &Database::iceSprite, &Database::windSprite, &Database::lightSprite,
    &Database::blackholeSprite};

constexpr int kFire = 0;
constexpr int kLightning = 3;
constexpr int kBlackHole = 4;
constexpr int kGravityThrowGrade = 2;  // from this tier on the black hole throws instead of pulling

// Keeps the member-pointer lookups inside their arrays. Since -1 or 5 becomes 0, a write with a
// bad index lands in fire's field.
int ElementIndex(int element) {
    return element >= 0 && element < MagicProgress::kElements ? element : 0;
}

// Stored tiers and levels are input, and the tables are scene values: a reader past the end takes the last entry.
template <class T>
const T* Clamped(const std::vector<T>& table, int index) {
    // Must come before the clamp: an empty table would make the upper bound -1, below the lower
    // bound 0, which std::clamp does not allow.
    if (table.empty()) return nullptr;
    // With three entries, index 3 gives entry 2 and index -1 gives entry 0.
    return &table[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(table.size()) - 1))];
}

std::string Number(float value) {
    return engine::FormatFloat(value);
}

// The element type picks the formatter at compile time, so int tables print as whole numbers and
// the others go through Number. An empty table reads as "0".
template <class T>
std::string Entry(const std::vector<T>& table, int index) {
    const T* entry = Clamped(table, index);
    if (entry == nullptr) return "0";
    if constexpr (std::is_same_v<T, int>) {
        return engine::FormatInt(*entry);
    } else {
        return Number(*entry);
    }
}

void SetText(const engine::Ref<engine::Text>& label, std::string_view text) {
    if (label) label->SetText(text);
}

void PlayEffect(AudioManager::EffectClips clip) {
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEffect(clip);
}

struct CardTexts {
    const char* name[3];  // Korean, English, Japanese
    const char* lead[3];
    bool showsPower;
};

// Fill indexes these rows directly by element number. The power line is on for fire and lightning,
// the two elements for which Fill looks up a power; the others would just show "0".
constexpr CardTexts kCardTexts[] = {
    {{"화염", "Fire", "Fire"},
     {"강하면서 범위도 넓다.", "Powerful magic.", "強い攻撃力の魔法."},
     true},
    {{"얼음", "Ice", "Ice"}, {"높은 확률로 적을 얼린다.", "Freeze enemies.", "高い確率で敵を凍らす."}, false},
    {{"바람", "Wind", "Wind"},
     {"보스를 제외한 적을 날려 버린다.", "blow enemies away except bosses.", "ボス以外の敵を吹き飛ばす."},
     false},
    {{"번개", "Lightning", "Lightning"},
     {"공격력은 약하지만 쿨타임이 짧다.", "short cooldown time.", "攻撃力は弱いが再使用時間が短い."},
     true},
    {{"중력", "Gravity", "Gravity"},
     {"적을 중력으로 끌어당긴다.", "pull enemies using gravity.", "敵を重力で引き寄せる."},
     false},
};
// The black hole from tier 2 on (and at tier 3, which has no text of its own).
constexpr CardTexts kBlackHoleThrow = {
    {"중력", "Gravity", "Gravity"},
    {"보스를 제외한 모든 적을\n다른 시공간으로 날려버린다.", "Send enemies another space time\nexcept bosses.",
     "ボス以外の敵を\n他の時空間に飛ばす."},
    false};

// Taking a reference to an array of exactly three makes a row with a language missing from its
// type a compile error.
const char* InLanguage(const char* const (&forms)[3]) {
    return Localized::Text(forms[0], forms[1], forms[2]);
}

}  // namespace

// ---- MagicProgress ----

int& MagicProgress::Tier(SaveManager& record, int element) {
    return record.*kTiers[ElementIndex(element)];
}

int& MagicProgress::SavedTier(SaveManager& record, int element) {
    return record.*kSavedTiers[ElementIndex(element)];
}

int& MagicProgress::Level(SaveManager& record, int element) {
    return record.*kLevels[ElementIndex(element)];
}

// The result is a reference, so callers write through it as well as read. With fever on, a shown
// tier of 3 and a saved tier of 1, it yields the saved field, and a write leaves the shown 3
// alone.
int& MagicProgress::LastingTier(SaveManager& record, int element) {
    return record.fever ? SavedTier(record, element) : Tier(record, element);
}

// ---- SelectMagic ----

void SelectMagic::VisitRefs(engine::RefVisitor& visit) {
    visit(image);
    visit(fireIcon);
    visit(iceIcon);
    visit(windIcon);
    visit(lightningIcon);
    visit(blackholeIcon);
    visit(textLabel);
    visit(descText);
    visit(magicTypeText);
}

// Has to run before the first Fill to be of use. The room in description_ counts bytes, and a
// Korean or Japanese character takes three of them in UTF-8, so 256 is far fewer than 256 such
// characters.
void SelectMagic::MakeRoom() {
    constexpr std::size_t kCardTextRoom = 256;
    description_.reserve(kCardTextRoom);
    for (const engine::Ref<engine::Text>* label : {&textLabel, &descText, &magicTypeText}) {
        if (*label) (*label)->Reserve(kCardTextRoom);
    }
    for (const engine::Ref<engine::Image>* picture : {&image, &fireIcon, &iceIcon, &windIcon, &lightningIcon, &blackholeIcon}) {
        if (*picture) (*picture)->sprite.reserve(kCardTextRoom);
    }
}

void SelectMagic::OnEnable() {
    // Drawn again on every showing and without looking at the other cards, so two cards may offer
    // the same element. Fill indexes its arrays directly with this value, which therefore must
    // stay in 0..4.
    magicType = static_cast<MagicType>(gameObject().world().random().Range(0, MagicProgress::kElements));
    Fill();
}

// The card offers the next tier: the tables' rows at the current tier are the next tier's (they are
// indexed by tier - 1).
void SelectMagic::Fill() {
    SaveManager* record = SaveManager::instance;
    const int element = static_cast<int>(magicType);
    // The clamp keeps a damaged record from giving a tier outside 0..3. Without a record the card
    // behaves as for an element not yet learned and offers tier 1.
    grade = record != nullptr ? std::clamp(MagicProgress::LastingTier(*record, element), 0, MagicProgress::kMaxTier)
                              : 0;

    const std::vector<std::string>* pictures[MagicProgress::kElements] = {&fire, &ice, &wind, &lightning, &gravity};
    const engine::Ref<engine::Image>* icons[MagicProgress::kElements] = {&fireIcon, &iceIcon, &windIcon,
                                                                         &lightningIcon, &blackholeIcon};
    // Judged by the tier already held, not by the one offered. Grade 1 still shows the pull with
    // gravity[1]; grades 2 and 3 both show the throw with gravity[2].
    const bool throws = element == kBlackHole && grade >= kGravityThrowGrade;
    const std::string* picture = Clamped(*pictures[element], throws ? kGravityThrowGrade : grade);
    if (picture != nullptr) {
        if (image) image->sprite = *picture;
        // The black hole's own icon keeps the pull's picture once it throws.
        const engine::Ref<engine::Image>& icon = *icons[element];
        if (icon && !throws) icon->sprite = *picture;
    }

    // The label names the offered tier: grade 0 shows "Lv 1", grade 2 shows "Lv 3", and grade 3
    // stays at "Lv 3" because there is nothing higher.
    SetText(textLabel, "Lv " + engine::FormatInt(std::min(grade + 1, MagicProgress::kMaxTier)));

    const CardTexts& texts = throws ? kBlackHoleThrow : kCardTexts[element];
    SetText(magicTypeText, InLanguage(texts.name));
    const Database* tables = Database::instance;
    // These zeros are what the card shows when there is no database.
    std::string power = "0";
    std::string range = "0";
    std::string delay = "0";
    if (tables != nullptr) {
        if (element == kFire) power = Entry(tables->fireMagicPower, grade);
        if (element == kLightning) power = Entry(tables->lightningMagicPower, grade);
        // Grade 1 reads row 1, which belongs to tier 2. At grade 3 a three-row table has no such
        // row, so Clamped gives row 2 and the card repeats the tier-3 values.
        range = Entry(tables->*kScales[element], grade);
        delay = Entry(tables->*kTimers[element], grade);
    }
    const char* powerLabel = Localized::Text("\n공격력 : ", "\npower : ", "\n攻撃力 : ");
    const char* rangeLabel = Localized::Text("\n범위 : ", "\nrange : ", "\n範囲 : ");
    const char* delayLabel = Localized::Text("\n딜레이 : ", "\ndelay : ", "\n再使用 : ");
    // Assigning and appending reuse the capacity set aside in MakeRoom. Each label starts with its
    // own line break, so leaving out the power line leaves no blank line.
    description_.assign(InLanguage(texts.lead));
    if (texts.showsPower) description_.append(powerLabel).append(power);
    description_.append(rangeLabel).append(range).append(delayLabel).append(delay);
    SetText(descText, description_);
}

// Taking a card raises the element one tier. During fever every tier shows 3 until the fever ends and
// brings the saved tiers back, so the card raises the saved tier: the fever's end keeps it.
void SelectMagic::OnSelectMagic() {
    // A card for an element already at tier 3 can still be taken; it writes 3 back.
    if (grade < MagicProgress::kMaxTier) ++grade;
    if (SaveManager* record = SaveManager::instance) {
        // The field is chosen at the press, so a fever that began or ended while the card was open
        // still gets the right one. In a fever with a saved tier of 1, grade goes from 1 to 2 and
        // the saved field becomes 2.
        MagicProgress::LastingTier(*record, static_cast<int>(magicType)) = grade;
    }
    if (UIManager::instance != nullptr) UIManager::instance->MagicRefresh();
    // Hiding the parent hides the sibling cards too, so one showing gives one card.
    if (engine::Transform* set = transform().parent()) set->gameObject().SetActive(false);
}

// ---- InitSelectSkill ----

void InitSelectSkill::VisitRefs(engine::RefVisitor& visit) {
    visit.Each(magics);
}

// Each pop-in waits on its own tween with the card as target, so a quick close kills the wait too.
void InitSelectSkill::OnEnable() {
    for (std::size_t i = 0; i < magics.size(); ++i) {
        const engine::Ref<engine::GameObject>& card = magics[i];
        if (!card) continue;
        const engine::Ref<engine::Transform> at(card->transform());
        // Kills what an earlier showing left behind before the scale is reset; an old tween could
        // otherwise overwrite the zero.
        engine::Tween::KillAll(at);
        // At zero scale the card is active but invisible while it waits for its turn.
        at->SetLocalScale(engine::Vector3(0.0f));
        // With the default values the cards start at 0.3, 0.8 and 1.3 seconds. An unset entry
        // still uses up its place in the sequence, because the delay follows the index.
        engine::Tween::Scale(at, popScale, popSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(firstDelay + stepDelay * static_cast<float>(i))
            .SetRealTime()
            .OnStart([] { PlayEffect(AudioManager::EffectClips::Select); });
    }
}

// A killed pop-in leaves its card at whatever scale it had reached; the next OnEnable starts again
// from zero.
void InitSelectSkill::OnDisable() {
    for (const engine::Ref<engine::GameObject>& card : magics) {
        if (card) engine::Tween::KillAll(engine::Ref<engine::Transform>(card->transform()));
    }
}

// ---- UpgradeMagic ----

void UpgradeMagic::VisitRefs(engine::RefVisitor& visit) {
    visit(image);
    visit(levelText);
    visit(defaultSpeedText);
    visit(levelPerSpeedText);
    visit(finalSpeedText);
    visit(valueText);
    visit(upgradeButton);
}

void UpgradeMagic::Awake() {
    // Replaces the image reference only if there is a first child. The result may be null, so
    // Refresh tests it before use.
    if (engine::Transform* first = transform().GetChild(0)) image = first->gameObject().GetComponent<engine::Image>();
}

void UpgradeMagic::OnEnable() {
    Refresh();
}

// Rebuilds the whole row from the record, both on showing and after each press. Without a record
// the row keeps what it showed before.
void UpgradeMagic::Refresh() {
    SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    const int element = ElementIndex(static_cast<int>(magicType));
    // Uses the lasting tier, so a fever's temporary 3 does not change the cooldown shown for an
    // element really at tier 1.
    const int tier = std::clamp(MagicProgress::LastingTier(*record, element), 0, MagicProgress::kMaxTier);
    const int level = std::clamp(MagicProgress::Level(*record, element), 0, MagicProgress::kMaxLevel);

    // Switched on first because an earlier pass may have hidden it at the top level; the end of
    // this method hides it again if that still holds.
    if (upgradeButton) upgradeButton->SetActive(true);
    // The price of the next level: 100 at level 0, 500 at level 4 and 900 at level 8.
    SetText(valueText, engine::FormatInt(PriceOf(level)));

    const bool korean = record->language == SaveManager::Language::Korea;
    const char* base = Localized::Text("기본 쿨타임 : ", "Default Cooldown : ", "基本クールダウン : ");
    const char* reduction = Localized::Text("단축된 시간 : ", "Cooldown reduction : ", "短縮時間 : ");
    const char* final = Localized::Text("현재 쿨타임 : ", "Cooldown : ", "最終クールダウン : ");
    if (korean && element == kFire) base = "기본 딜레이 : ";
    if (korean && element == kBlackHole) {
        reduction = "등급당 단축시간 : ";
        final = "최종 마법 쿨타임 : ";
    }

    SetText(levelText, engine::FormatInt(level));
    // An element not learned has no row of its own: tier - 1 would be -1, which Clamped turns into
    // tier 1's row, so zeros are written instead. The level and price above are still shown.
    if (tier == 0) {
        // The Korean fire row names its zero as a cooldown, like the others.
        const char* zeroBase = korean ? "기본 쿨타임 : " : base;
        SetText(defaultSpeedText, std::string(zeroBase) + "0");
        SetText(levelPerSpeedText, std::string(reduction) + "0");
        SetText(finalSpeedText, std::string(final) + "0");
    } else {
        const Database* tables = Database::instance;
        if (tables != nullptr) {
            if (const std::string* sprite = Clamped(tables->*kSprites[element], tier - 1); sprite && image) {
                image->sprite = *sprite;
            }
        }
        // Null without a database or with an empty table, which makes the default cooldown 0.
        const float* cooldown = tables != nullptr ? Clamped(tables->*kTimers[element], tier - 1) : nullptr;
        const float defaultCooldown = cooldown != nullptr ? *cooldown : 0.0f;
        // The same tier x level reduction as in MagicElement::Cooldown. Tier 2 at level 4 cuts 8
        // seconds, so a default of 20 would show 12.
        const int cut = tier * level;
        SetText(defaultSpeedText, base + Number(defaultCooldown));
        SetText(levelPerSpeedText, reduction + engine::FormatInt(cut));
        SetText(finalSpeedText, final + Number(defaultCooldown - static_cast<float>(cut)));
    }
    // Comes last so that "Max" replaces the number written above and the button ends up hidden.
    if (level >= MagicProgress::kMaxLevel) {
        SetText(levelText, "Max");
        if (upgradeButton) upgradeButton->SetActive(false);
    }
}

// The level is stored together with the payment: a quit right after the press keeps what was paid for.
void UpgradeMagic::Upgrade() {
    SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    // A reference into the record, so the assignment after the payment changes the stored level
    // directly.
    int& level = MagicProgress::Level(*record, ElementIndex(static_cast<int>(magicType)));
    // A press at the top level costs nothing; Refresh then hides the button.
    if (level >= MagicProgress::kMaxLevel) {
        Refresh();
        return;
    }
    // A negative stored level counts as 0. Otherwise level -1 would be priced at 0 gold; this way
    // it costs 100 and becomes level 1.
    const int price = PriceOf(std::max(level, 0));
    // Having exactly the price is enough: at level 2 a wallet of 300 buys level 3 and 299 is
    // refused.
    if (record->Wallet() < price) {
        PlayEffect(AudioManager::EffectClips::InCorrect);
        const UIManager* hud = UIManager::instance;
        if (hud != nullptr && hud->goldText) PressPulse(hud->goldText->transform(), pulseScale, pulseSeconds);
    } else {
        PlayEffect(AudioManager::EffectClips::Select);
        PressPulse(transform(), pulseScale, pulseSeconds);
        record->UseGold(price);
        level = std::max(level, 0) + 1;
        record->Save();
    }
    Refresh();
}

// ---- SelectMagicParent ----

void SelectMagicParent::VisitRefs(engine::RefVisitor& visit) {
    visit(selectedMagic);
    visit.Each(cards);
    visit.Each(magicSlots);
    visit(selectBorder);
    visit.Each(icons);
    visit(selectButton);
}
