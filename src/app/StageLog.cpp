/*
 * Prints a timestamped line when something in the game changes, and one summary of the run.
 * Observe calls the watchers in a fixed order; they read the game's shared objects, compare them
 * with the values kept from the previous call, print the difference and store the new values. The
 * first call, while started_ is false, also looks up the objects that are followed later and takes
 * most of the state in silently. PrintSummary stands apart from this: it reads the current record
 * and mage and adds the distance that ObserveMage has summed up.
 */
#include "app/StageLog.hpp"

#include <algorithm>
#include <iterator>
#include <optional>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Text.hpp"
#include "game/bosses/BossStatus.hpp"
#include "game/bosses/DefaultBoss.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/Localized.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/story/IntroCamera.hpp"
#include "game/core/ui/HouseWagon.hpp"
#include "game/core/ui/Spin.hpp"
#include "game/core/ui/UIManager.hpp"
#include "game/enemies/CommonBee.hpp"
#include "game/enemies/CommonDragon.hpp"
#include "game/enemies/OneEyedBat.hpp"
#include "game/player/Player.hpp"
#include "game/services/GetRankingRealTime.hpp"

namespace app {

namespace {

// A frame's step longer than this is a placement (a stage start, a teleport), not walking: the fastest
// mount covers well under a metre in a frame.
constexpr float kPlacementStep = 2.0f;

// Deaths of every creature of one kind, pooled members switched off included.
template <class Kind>
int CreatureDeaths(const engine::World* world) {
    if (world == nullptr) return 0;
    std::vector<Kind*> creatures;
    world->FindObjectsOfType(creatures, true);
    int deaths = 0;
    for (const Kind* creature : creatures)
        deaths += creature->deaths();
    return deaths;
}

// Height is left out, so climbing or sinking adds nothing: from (0, 0, 0) to (3, 9, 4) is 5 m.
float GroundDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return engine::Magnitude(engine::Vector2(b.x - a.x, b.z - a.z));
}

// ObserveMagic copies this many values straight into tiers_, which must have room for them.
constexpr int kElements = 5;

// Tiers in element order: fire, ice, wind, lightning, black hole.
void ReadTiers(const SaveManager& record, int (&tiers)[kElements]) {
    const int values[kElements] = {record.fire, record.ice, record.wind, record.lightning, record.blackhole};
    std::copy(std::begin(values), std::end(values), std::begin(tiers));
}

// The temp fields are read during fever alone; outside it the current tiers are themselves the
// learned ones.
void ReadLearnedTiers(const SaveManager& record, int (&tiers)[kElements]) {
    if (!record.fever) {
        ReadTiers(record, tiers);
        return;
    }
    const int values[kElements] = {record.tempfire, record.tempice, record.tempwind, record.templightning,
                                   record.tempblackhole};
    std::copy(std::begin(values), std::end(values), std::begin(tiers));
}

// Returns what snprintf returns: the length the full text needs, which can exceed what was written
// if the buffer is too small. PrintSummary relies on this to see whether it may append.
int FormatTiers(const int (&tiers)[kElements], char* out, std::size_t size) {
    return std::snprintf(out, size, "fire %d, ice %d, wind %d, lightning %d, black hole %d", tiers[0], tiers[1],
                         tiers[2], tiers[3], tiers[4]);
}

}  // namespace

// Streams cannot be copied, so the one passed in has to outlive the log.
StageLog::StageLog(std::ostream& out) : out_(out) {}

void StageLog::Print(const char* event) const {
    char line[160];
    const int length =
        std::snprintf(line, sizeof(line), "%9.2f s  %s\n", static_cast<double>(engine::Time::time()), event);
    // snprintf reports the length it wanted, not the length it wrote, so the count is capped at
    // 159, the buffer without its terminator. A negative result is a formatting error and writes
    // nothing.
    if (length > 0) out_.write(line, std::min<std::streamsize>(length, sizeof(line) - 1));
    out_.flush();  // as it happens, also through a pipe
}

// The run is looked at before the stage, so that an ending or a reset is printed ahead of the
// stage it leads to. started_ is set last because the watchers, and the lookups some of them do
// once, all depend on seeing the same first call.
void StageLog::Observe() {
    ObserveOpening();
    ObserveRun();
    ObserveStage();
    ObserveMage();
    ObserveBosses();
    ObserveServices();
    ObserveRoulette();
    ObserveMenus();
    ObserveMagic();
    ObserveCreatures();
    fieldEvents_.Observe(fieldLines_);
    for (const char* line : fieldLines_)
        Print(line);
    started_ = true;
}

// The title until its touch, the title banner, and the first time the clock runs.
void StageLog::ObserveOpening() {
    if (!started_) {
        if (engine::World* world = engine::World::Current()) intro_ = world->FindObjectOfType<IntroCamera>(true);
    }
    const IntroCamera* intro = intro_.get();
    const bool titleOpen = intro != nullptr && intro->gameObject().activeInHierarchy();
    const bool touchShown = titleOpen && intro->touch && intro->touch->activeInHierarchy();
    if (touchShown && !titleShown_) Print("the title waits for a touch");
    // Once set this stays set, so the waiting line is printed a single time even if the touch
    // prompt blinks.
    titleShown_ = titleShown_ || touchShown;
    if (started_ && titleOpen_ && !titleOpen) Print("the title is touched: the game starts");
    titleOpen_ = titleOpen;

    const UIManager* hud = UIManager::instance;
    const engine::Text* name = hud != nullptr ? hud->playerNameText.get() : nullptr;
    const bool banner = name != nullptr && name->gameObject().activeInHierarchy();
    if (banner && !bannerShown_) {
        char text[96];
        std::snprintf(text, sizeof(text), "the title banner reads \"%s\"", name->text().c_str());
        Print(text);
    }
    // Follows the banner both ways, unlike the title's flag, so a banner that comes back is
    // printed again.
    bannerShown_ = banner;

    // Latches on the first running clock. One that already runs at the first look is taken in
    // silently, and later pauses and restarts add no line.
    if (!clockRan_ && engine::Time::timeScale() > 0.0f) {
        clockRan_ = true;
        if (started_) Print("the clock runs");
    }
    if (!started_ && engine::Time::timeScale() > 0.0f) clockRan_ = true;
}

void StageLog::ObserveStage() {
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr || record->phase == phase_) return;
    char text[48];
    if (started_ && phase_ == 0 && record->phase == 1) Print("the tutorial ends");
    // A step of exactly one from stage 1 or higher is a clear: 3 to 4 prints "stage 3 clear" and
    // then "stage 4". A drop from 6 to 1 prints just the new stage.
    if (started_ && phase_ >= 1 && record->phase == phase_ + 1) {
        std::snprintf(text, sizeof(text), "stage %d clear", phase_);
        Print(text);
    }
    phase_ = record->phase;
    std::snprintf(text, sizeof(text), "stage %d", phase_);
    Print(text);
}

// Run resets (a give-up or the ending) and completed games.
void StageLog::ObserveRun() {
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    // Both are counters compared with their last value, so an ending or a reset that happens
    // wholly between two looks is still noticed. Several within one gap share a line.
    if (started_ && record->completeCount > completeCount_) Print("the ending: the game is complete");
    if (started_ && record->runResets > runResets_) Print("the run is reset to stage 1");
    // Stored whether they rose or fell, so that a record with lower counts becomes the new base.
    completeCount_ = record->completeCount;
    runResets_ = record->runResets;
}

void StageLog::ObserveMage() {
    const Player* mage = Player::instance;
    if (mage == nullptr) return;
    // Flying takes precedence, so a mage with both flags set is on the bird.
    const Mount mount = mage->fly ? Mount::Bird : (mage->ride ? Mount::Horse : Mount::Foot);
    const engine::Vector3 position = mage->transform().position();
    if (!started_) {
        // The mage's own state at the start is no event.
        alive_ = mage->isAlive;
        mount_ = mount;
        // The first step is measured from here; without it, the distance from the stored default
        // position might be counted as walking.
        lastPosition_ = position;
        return;
    }

    const float step = GroundDistance(lastPosition_, position);
    // A step of 0.1 m is added and a jump of 30 m is not. The last position moves on in both
    // cases, so the walk resumes from the new place after a jump.
    if (step < kPlacementStep) walked_ += step;
    lastPosition_ = position;

    if (mage->isAlive != alive_) {
        alive_ = mage->isAlive;
        Print(alive_ ? "the mage revived" : "the mage died");
    }
    if (mount != mount_) {
        mount_ = mount;
        Print(mount == Mount::Bird ? "the mage flies on the bird"
                                   : (mount == Mount::Horse ? "the mage rides the horse" : "the mage is on foot"));
    }
}

// A boss is in the field while its object is switched on: from its stage's start until the stage flow takes
// it off. A fighting boss also meets the mage and falls in between.
void StageLog::ObserveBosses() {
    const GameManager* registry = GameManager::instance;
    if (registry == nullptr) return;
    // What was seen is kept by index in the registry's list. When the list changes size the
    // indices may mean other bosses, so everything is forgotten and a boss already in the field is
    // announced again.
    if (bosses_.size() != registry->bosses.size()) bosses_.assign(registry->bosses.size(), BossSeen{});
    // Runs before the loop below, so a move seen in the same call as a fall is printed ahead of
    // it.
    ObserveBossMoves();
    for (std::size_t i = 0; i < registry->bosses.size(); ++i) {
        const engine::GameObject* boss = registry->bosses[i].get();
        if (boss == nullptr) {
            bosses_[i] = BossSeen{};  // gone with its object: nothing left to name
            continue;
        }
        BossSeen& seen = bosses_[i];
        const bool inField = boss->activeInHierarchy();
        // A boss out of the field runs nothing, so nothing about it can change until it comes back.
        if (!inField && !seen.inField) continue;
        const std::optional<BossStatus> fighter = BossStatus::Of(*boss);
        // This and the fall need the boss in the field. Leaving it clears both, so a boss that
        // returns can meet the mage and fall again in the log.
        const bool met = inField && fighter.has_value() && fighter->meetPlayer;
        const bool fallen = inField && fighter.has_value() && !fighter->isAlive;
        if (inField && !seen.inField) PrintBoss(*boss, "appears");
        if (met && !seen.met) PrintBoss(*boss, "meets the mage");
        // A fall implies that a fighter exists, which makes reading carriedOff valid here.
        if (fallen && !seen.fallen) PrintBoss(*boss, fighter->carriedOff ? "falls into a black hole" : "falls");
        if (!inField && seen.inField) PrintBoss(*boss, "is gone");
        const int groundHits = fighter.has_value() ? fighter->groundHits : 0;
        // A counter rather than a flag: a rise from 1 to 3 between two looks gives one line, and a
        // count that fell back gives none.
        if (groundHits > seen.groundHits) PrintBoss(*boss, "strikes the ground: the clock slows");
        const std::uint32_t acts = fighter.has_value() ? fighter->acts : 0;
        if (inField && acts != seen.acts && fighter->lastAct != nullptr) PrintBoss(*boss, fighter->lastAct);
        seen = BossSeen{inField, met, fallen, groundHits, acts};
    }
}

// Each boss's skill or attack of another kind than the last one shown, while it is in the field.
void StageLog::ObserveBossMoves() {
    const GameManager& registry = *GameManager::instance;
    if (movesSeen_.size() != registry.bosses.size()) movesSeen_.assign(registry.bosses.size(), MovesSeen{});
    for (std::size_t i = 0; i < registry.bosses.size(); ++i) {
        const engine::GameObject* boss = registry.bosses[i].get();
        if (boss == nullptr || !boss->activeInHierarchy()) continue;
        const DefaultBoss* fighter = boss->GetComponent<DefaultBoss>();
        MovesSeen& seen = movesSeen_[i];
        if (fighter == nullptr || fighter->moves() == seen.count) continue;
        seen.count = fighter->moves();
        // Compared as text, since different pointers may hold the same words. Moves A, A, B, A
        // give the lines A, B, A. When several moves fall between two looks, the last one alone is
        // considered.
        if (std::string_view(fighter->lastMove()) == seen.last) continue;
        seen.last = fighter->lastMove();
        PrintBoss(*boss, seen.last);
    }
}

// Fever's start and end, each combo the combo clock scores (its kills drop back to 0) and the tiers as
// cards, fever and rewards change them.
void StageLog::ObserveMagic() {
    const SaveManager* record = SaveManager::instance;
    if (record == nullptr) return;
    char text[160];
    // Checked before the tiers, so when fever changes them in the same frame its line explains the
    // one that follows.
    if (started_ && record->fever != fever_) Print(record->fever ? "fever starts" : "fever ends");
    // By the time the record shows 0 the size of the combo is gone from it, so the line uses the
    // count from the previous look: 12 and then 0 prints a combo of 12.
    if (started_ && comboKill_ > 0 && record->comboKill == 0) {
        std::snprintf(text, sizeof(text), "combo of %d kills scored, best %d", comboKill_, record->comboRecord);
        Print(text);
    }
    int tiers[kElements];
    ReadTiers(*record, tiers);
    if (started_ && !std::equal(std::begin(tiers), std::end(tiers), std::begin(tiers_))) {
        char list[96];
        FormatTiers(tiers, list, sizeof(list));
        std::snprintf(text, sizeof(text), "magic tiers: %s", list);
        Print(text);
    }
    // Copied even when nothing was printed, so that the first look sets the base for later
    // comparisons.
    std::copy(std::begin(tiers), std::end(tiers), std::begin(tiers_));
    fever_ = record->fever;
    comboKill_ = record->comboKill;
}

void StageLog::ObserveCreatures() {
    if (!started_) {
        if (const engine::World* world = engine::World::Current()) {
            // Found once, switched off or not, and then followed by its death count. Here that is
            // a single dragon and a single bat, whereas the summary adds up every creature of a
            // kind.
            dragon_ = world->FindObjectOfType<CommonDragon>(true);
            bat_ = world->FindObjectOfType<OneEyedBat>(true);
        }
    }
    // A creature that does not exist counts as zero deaths, so it never triggers a line.
    const int dragonDeaths = dragon_ ? dragon_->deaths() : 0;
    const int batDeaths = bat_ ? bat_->deaths() : 0;
    if (started_ && dragonDeaths > dragonDeaths_) Print("the dragon falls");
    if (started_ && batDeaths > batDeaths_) Print("the bat falls");
    dragonDeaths_ = dragonDeaths;
    batDeaths_ = batDeaths;

    // The title shows on the HUD's message line, and the power it brings a few seconds later.
    const UIManager* hud = UIManager::instance;
    const SaveManager* record = SaveManager::instance;
    const engine::Text* message = hud != nullptr ? hud->descText.get() : nullptr;
    const std::string_view shown = message != nullptr ? std::string_view(message->text()) : std::string_view();
    // Compared with the localized text, so the title is recognised in whichever language the HUD
    // shows it.
    const bool slayer = shown == Localized::Text("드래곤 슬레이어", "Dragon slayer.", "ドラゴンスレイヤ");
    if (started_ && slayer && !slayerShown_) Print("the HUD hails the dragon slayer");
    slayerShown_ = slayer;
    const int power = record != nullptr ? record->power : 0;
    // A rise in power alone is not enough: the message must be showing in the same look, which
    // keeps gains from elsewhere out of this line. Since power_ is updated on every call, a rise
    // seen without the message is not reported later.
    if (started_ && power > power_ && shown == Localized::Text("공격력 + 10", "Power + 10")) {
        char text[64];
        std::snprintf(text, sizeof(text), "the dragon slayer's power: %d", power);
        Print(text);
    }
    power_ = power;
}

void StageLog::PrintBoss(const engine::GameObject& boss, const char* event) const {
    // A long name or event is cut at 95 characters rather than overrunning the buffer.
    char text[96];
    std::snprintf(text, sizeof(text), "boss %s %s", boss.name().c_str(), event);
    Print(text);
}

void StageLog::ObserveServices() {
    engine::World* world = engine::World::Current();
    if (world == nullptr) return;
    GameServices& services = GameServices::Of(*world);
    const auto& alerts = services.device().Alerts();
    // alerts_ is a cursor into a list that is taken to grow at its end: with 2 printed and 5
    // present, entries 2, 3 and 4 follow. The advert counters below work the same way, printing
    // one line per step. None of them waits for started_, so what is already there at the first
    // look is printed too.
    for (; alerts_ < alerts.size(); ++alerts_) {
        char text[144];
        std::snprintf(text, sizeof(text), "alert \"%s\": %s", alerts[alerts_].title.c_str(), alerts[alerts_].message.c_str());
        Print(text);
    }
    for (const int shown = services.simulatedAds().ShowCount(); adsShown_ < shown; ++adsShown_)
        Print("advert shown");
    for (; adsCompleted_ < services.adsCompleted(); ++adsCompleted_)
        Print("advert watched to the end");
    for (; adsSkipped_ < services.adsSkipped(); ++adsSkipped_)
        Print("advert skipped");
    const SaveManager* record = SaveManager::instance;
    const GetRankingRealTime* ranking = record != nullptr ? record->rankingRealTime.get() : nullptr;
    // This leaves the whole method, so anything added after it would run only with a ranking
    // present.
    if (ranking == nullptr) return;
    // Both parts are joined into one key, so a change of either the place or the next record
    // prints a line.
    const std::string rank = ranking->rankText + "/" + ranking->nextRankText;
    // An empty place is neither printed nor stored, so if the same ranking returns after a gap it
    // is not repeated.
    if (ranking->rankText.empty() || rank == rank_) return;
    rank_ = rank;
    const std::string text = "ranking place " + ranking->rankText + ", next record " + ranking->nextRankText;
    Print(text.c_str());
}

void StageLog::ObserveRoulette() {
    if (!started_) {
        std::vector<HouseWagon*> wagons;
        // Wagons that are switched off are included, because the list is made once and they may be
        // switched on later.
        if (engine::World* world = engine::World::Current()) world->FindObjectsOfType(wagons, true);
        for (HouseWagon* wagon : wagons)
            wagons_.emplace_back(wagon);
    }
    int spins = 0;
    // A wagon that no longer exists adds nothing. If the sum drops for that reason the loop below
    // does not run, and wagonSpins_ keeps its higher value.
    for (const engine::Ref<HouseWagon>& wagon : wagons_)
        spins += wagon ? wagon->spinsSold() : 0;
    for (; wagonSpins_ < spins; ++wagonSpins_)
        Print("a wagon sells a spin");
    const UIManager* hud = UIManager::instance;
    const engine::GameObject* panel = hud != nullptr && hud->roullet ? &hud->roullet->gameObject() : nullptr;
    const bool open = panel != nullptr && panel->activeInHierarchy();
    // Looked up while the panel is open and null otherwise. Closing therefore clears the result,
    // and the next spin after reopening is reported.
    const Spin* spin = open ? panel->GetComponent<Spin>() : nullptr;
    const bool result = spin != nullptr && spin->spun();
    if (open && !roulletOpen_) Print(hud->showRoulletAd ? "the roulette opens for the cleared stage" : "the roulette opens");
    if (result && !roulletResult_) {
        // The card's text on one line, spaces for line breaks, in a buffer of the log's own.
        const std::string_view shown =
            spin->result && spin->result->textLabel ? std::string_view(spin->result->textLabel->text()) : std::string_view();
        char card[112];
        std::size_t length = 0;
        for (const char c : shown) {
            const char put = c == '\n' ? ' ' : c;
            // Runs of blanks collapse into one, so "Fire\n +1" becomes "Fire +1". The length check
            // comes first because there is no previous character at the start.
            if (put == ' ' && length > 0 && card[length - 1] == ' ') continue;
            // Keeps one place free for the terminator, which limits the text to 111 characters.
            if (length + 1 >= sizeof(card)) break;
            card[length++] = put;
        }
        card[length] = '\0';
        char text[160];
        std::snprintf(text, sizeof(text), "the roulette stops on sector %d: %s", spin->lastSector(), card);
        Print(text);
    }
    if (!open && roulletOpen_) Print("the roulette closes");
    roulletOpen_ = open;
    roulletResult_ = result;
}

void StageLog::PrintSummary(long long frames, int casts) const {
    const SaveManager* record = SaveManager::instance;
    const Player* mage = Player::instance;
    const engine::World* world = engine::World::Current();
    // Widened before the addition, so the two amounts are summed as 64-bit values.
    const long long gold = record != nullptr ? static_cast<long long>(record->gold) + record->buyGold : 0;
    // The learned tiers: during fever the saved ones, which its end brings back.
    int tiers[kElements] = {};
    if (record != nullptr) ReadLearnedTiers(*record, tiers);
    char list[128];
    const int listed = FormatTiers(tiers, list, sizeof(list));
    // Appends where the tier list ends, which is valid only if the list fitted; a cut list would
    // report a length beyond the buffer. The remaining size is what limits the added text.
    if (record != nullptr && record->fever && listed > 0 && static_cast<std::size_t>(listed) < sizeof(list))
        std::snprintf(list + listed, sizeof(list) - static_cast<std::size_t>(listed), " (fever on)");
    char line[512];
    // A missing record or mage shows as zeros, so the summary can be printed in any state. The
    // creature kills are counted here and now from the world, not from the deaths noted during
    // play.
    const int length = std::snprintf(
        line, sizeof(line),
        "played %lld frames, %.1f s real, %.1f s of game time: %d casts, stage %d, gold %lld, kills %d, "
        "next card %d / %d, hp %.0f / %.0f, walked %.0f m, tiers %s, best combo %d; creature kills: bees %d, "
        "wolves %d, dragons %d, bats %d\n",
        frames, static_cast<double>(engine::Time::unscaledTime()), static_cast<double>(engine::Time::time()), casts,
        record != nullptr ? record->phase : 0, gold, record != nullptr ? record->enemyKills : 0,
        record != nullptr ? record->killCount : 0, record != nullptr ? record->killBonus : 0,
        mage != nullptr ? static_cast<double>(mage->currentHp) : 0.0,
        mage != nullptr ? static_cast<double>(mage->fullHp) : 0.0, walked_, list,
        record != nullptr ? record->comboRecord : 0, CreatureDeaths<CommonBee>(world),
        CreatureDeaths<CommonWolf>(world), CreatureDeaths<CommonDragon>(world), CreatureDeaths<OneEyedBat>(world));
    // Capped as in Print, here at 511 characters.
    if (length > 0) out_.write(line, std::min<std::streamsize>(length, sizeof(line) - 1));
    if (record != nullptr && record->lastSaveFailed()) out_ << "the last save failed: recent progress is not stored\n";
}

}  // namespace app
