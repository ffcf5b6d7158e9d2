#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/FieldEventLog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Math.hpp"

class CommonDragon;
class HouseWagon;
class IntroCamera;
class OneEyedBat;

namespace app {

// Watches the game from outside and prints one line per stage event, stamped with the game time: the
// title and the opening, the stage, the tutorial's end and each stage cleared, run resets and endings, the
// mage's death and revival, bosses entering the field, meeting the mage, falling and leaving the field,
// mounting and dismounting, the dragon's and the bat's falls and the dragon slayer's title, a spin bought at a wagon, the daily reward, shop
// purchases, settings and the share, the quest letter, the roulette opening and what it grants, the magic
// tiers as they change, fever's start and end and each scored combo, and the field events' fights and rewards.
// It reads state only; it never changes the game.
class StageLog {
public:
    explicit StageLog(std::ostream& out);

    // Compares the game with the last look and prints what changed. The first look reports the stage and
    // the bosses already in the field.
    void Observe();
    // The closing line: how long the game ran, what the autopilot did, where the game stands and how many
    // of each kind of creature fell.
    void PrintSummary(long long frames, int casts) const;

    // Ground distance the mage has covered on its own feet or a mount's, placements left out.
    double walked() const { return walked_; }

private:
    enum class Mount { Foot, Horse, Bird };

    void Print(const char* event) const;
    void ObserveOpening();
    void ObserveStage();
    void ObserveRun();
    void ObserveMage();
    void ObserveBossMoves();
    void ObserveBosses();
    void ObserveMagic();
    void PrintBoss(const engine::GameObject& boss, const char* event) const;
    void ObserveServices();
    void ObserveRoulette();
    // The daily reward, the shop, the settings and the share (StageLogMenus.cpp).
    void ObserveMenus();
    // The placed creatures' falls and the dragon slayer's title and power.
    void ObserveCreatures();

    std::ostream& out_;
    bool started_ = false;
    int phase_ = -1;
    engine::Ref<IntroCamera> intro_;
    bool titleShown_ = false;
    bool titleOpen_ = false;
    bool bannerShown_ = false;
    bool clockRan_ = false;
    int runResets_ = 0;
    int completeCount_ = 0;
    bool alive_ = false;
    Mount mount_ = Mount::Foot;
    // What the last look saw of each boss, by boss index; sized at the first look.
    struct BossSeen {
        bool inField = false;
        bool met = false;
        bool fallen = false;
        int groundHits = 0;
        std::uint32_t acts = 0;
    };
    std::vector<BossSeen> bosses_;
    std::size_t alerts_ = 0;
    int adsShown_ = 0;
    int adsCompleted_ = 0;
    int adsSkipped_ = 0;
    std::string rank_;
    std::vector<engine::Ref<HouseWagon>> wagons_;
    int wagonSpins_ = 0;
    struct MenusSeen {
        std::vector<bool> daysTaken;
        int purchases = 0;
        bool settings[5] = {};
        std::size_t shares = 0;
        bool shareBonus = false;
        bool questOpen = false;
        engine::Ref<engine::GameObject> quest;
        bool carouselOpen = false;
        engine::Ref<engine::GameObject> carousel;
    };
    MenusSeen menus_;
    bool roulletOpen_ = false;
    bool roulletResult_ = false;
    bool fever_ = false;
    int comboKill_ = 0;
    int tiers_[5] = {};
    engine::Ref<CommonDragon> dragon_;
    engine::Ref<OneEyedBat> bat_;
    int dragonDeaths_ = 0;
    int batDeaths_ = 0;
    bool slayerShown_ = false;
    int power_ = 0;
    FieldEventLog fieldEvents_;
    std::vector<const char*> fieldLines_;
    engine::Vector3 lastPosition_{0.0f};
    double walked_ = 0.0;
    // The last skill or attack of each boss shown, by boss index.
    struct MovesSeen {
        int count = 0;
        const char* last = "";
    };
    std::vector<MovesSeen> movesSeen_;
};

}  // namespace app
