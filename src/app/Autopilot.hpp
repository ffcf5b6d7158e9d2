#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "app/StageLog.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Math.hpp"

namespace engine {
class Button;
class Camera;
class Collider;
class GameObject;
class Input;
class World;
}  // namespace engine

class CameraRotate;
class CommonDragon;
class HouseWagon;
class IntroCamera;
class CompanionButton;
class Player;
class MagicSlot;
class DailyReward;

namespace app {

// How long a headless game runs; whichever limit comes first ends it. With neither, one minute of frames.
struct PlayLimits {
    std::optional<long long> frames;  // none: no frame limit
    std::optional<double> minutes;    // of game time; none: no limit
};

// Plays the game headless the way a player's fingers would: it only injects touches and the back key,
// aimed at the widgets' screen rectangles and at field points seen through the main camera. It holds the
// stick in a wandering direction, drags ready magic slots onto the nearest enemy on screen (or the ground
// ahead of the mage), and answers the panels the game opens: it touches the title to start, revives at
// the first death of a run and later gives up now and then, reads on through dialogues, spins the
// roulette once and closes it on its result, closes the menus, takes a magic card at random and starts a
// fever after a while of play. With a spin's price in gold it walks to the nearest wagon and buys a
// spin there. It claims each day's reward, buys in the shop now and then, and once a game goes through the
// settings: every toggle pressed twice (changed and stored, then back), then the share button. It reads
// the quest letter. It never types a warp code. Low on potions, it presses the potion advert button. Now and
// then it turns the camera with the camera pad. Near a field event it walks up, presses Fight and fights it.
// It walks to a box from anywhere once a bard's hint has shown it, and in the first land to an event whose
// reward is a mount it lacks. With the bird it flies once a stage to hunt the dragon and lands back at the
// stage's start point.
// Every choice is drawn from the world's seeded random numbers, so a seed always plays the same game.
class Autopilot {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // The scene must be built in `world` already; stage events and the summary go to `out`.
    Autopilot(engine::World& world, std::ostream& out);

    // Plays until a limit is reached, then prints the summary.
    void Play(const PlayLimits& limits);
    // One frame: decide and inject input, run the frame, report the stage events it brought. Play also
    // has the world make its spares between frames.
    void Step();

    long long frames() const { return frames_; }
    // Releases on a slot that started its cooldown.
    int casts() const { return casts_; }
    const StageLog& log() const { return log_; }

private:
    // A slot dragged by one finger over a few frames: pressed, moved to the target, released, checked. The
    // finger follows the target on screen while the camera and the enemy move.
    struct Drag {
        engine::Ref<MagicSlot> slot;
        engine::Ref<engine::GameObject> enemy;  // none: a point on the ground
        engine::Vector3 target{0.0f};
        engine::Vector2 from{0.0f};
        engine::Vector2 to{0.0f};
        int step = -1;  // -1: no drag under way
    };

    void Act();
    void Steer(float now);
    void HoldStick(const engine::Vector2& heading);
    static engine::Vector2 StickFor(const engine::Camera& view, const engine::Vector3& direction);
    engine::Vector2 NewHeading();
    void Cast(float now);
    void ContinueDrag();
    MagicSlot* PickReadySlot();
    bool PickTarget(Drag& drag);
    engine::Vector2 TargetOnScreen();
    void AnswerPanels(float now);
    bool AnswerDeath(const engine::GameObject& panel);
    bool AnswerRoulette(const engine::GameObject& panel);
    bool TapClose(const engine::GameObject& panel);
    bool TapButtonUnder(const engine::GameObject& panel);
    bool Tap(const engine::Button& button);
    bool AskForPotionAdvert(float now);
    bool ShopForCompanions();
    // With a spin's price in the run's gold: the wagon to walk to, and its button once it shows.
    const HouseWagon* WagonToVisit() const;
    bool BuySpinAtWagon();
    // The menus (AutopilotMenus.cpp): the daily reward, a purchase in the shop, one round of the settings.
    bool ClaimDailyReward();
    bool BuyInShop(float now);
    bool ToggleSettings(float now);
    // The villager's letter: read, and its quest panel closed; the information panel closed.
    bool ReadQuestLetter(float now);
    // Once a game, after the quest letter: opens the card carousel and goes Back.
    bool BrowseCarousel(float now);
    CompanionButton* PickCompanion(const engine::GameObject& shop);
    bool TapNamed(const engine::GameObject& under, std::string_view name);
    // The field events, boxes and bards (AutopilotFieldEvents.cpp): the way to one worth walking to, and
    // its button.
    bool FieldEventDirection(engine::Vector3& toward) const;
    bool TapFieldEventFight();
    void NoteHeardBards();
    // Now and then a turn of the camera pad (AutopilotCameraPad.cpp).
    void TurnCamera(float now);
    // The bird (AutopilotFlight.cpp): the fly button's taps up and down, and the stick while in the air;
    // SteerBird is false on the ground.
    bool TapFlyButton(float now);
    bool WantsTakeOff() const;
    bool SteerBird(float now);
    // Where the stick points the bird, on the ground plane; zero: let go.
    engine::Vector3 WayToDragon(const Player& mage, const CommonDragon& dragon, float now);
    engine::Vector3 WayHome(const Player& mage);
    const CommonDragon* DragonToHunt() const;

    engine::World& world_;
    engine::Input& input_;
    StageLog log_;
    long long frames_ = 0;
    int casts_ = 0;
    std::uint32_t enemyMask_ = 0;
    // One flight, from the take-off tap to the landing.
    struct Flight {
        float takeOff = 0.0f;  // real time
        float height = 0.0f;   // the mage's at the last frame: the bird is still rising while it grows
        bool luring = false;   // drawing the dragon out to the mage's level
        float lureWaitUntil = 0.0f;
        bool landingDue = false;  // the dragon has fallen or the hunt has run long
        bool overHome = false;    // over the stage's start point, the stick let go
        bool landing = false;     // the landing tap is made
        float landingTapped = 0.0f;
    };
    Flight flight_;
    int huntedPhase_ = -1;  // the stage of the last take-off: one hunt a stage

    bool stickHeld_ = false;
    float nextTurn_ = 0.0f;
    float nextCast_ = 0.0f;
    Drag drag_;
    float nextAnswer_ = 0.0f;
    float lastFever_ = 0.0f;  // real time of the last frame a fever ran (or the start)
    bool tapHeld_ = false;
    engine::Vector2 tapPoint_{0.0f};
    engine::Ref<IntroCamera> intro_;
    engine::Ref<CommonDragon> dragon_;
    int deathsThisRun_ = 0;  // deaths answered since the last run reset
    int runResets_ = 0;
    engine::Ref<engine::Button> potionAdvert_;
    float nextAdvert_ = 0.0f;
    bool shopping_ = false;
    std::array<bool, 4> bardsHeard_{};  // bards it has answered or whose hint it has seen: not visited again
    std::array<bool, 4> boxesShown_{};  // boxes a bard's hint has shown
    engine::Ref<CameraRotate> pad_;
    int padStep_ = -1;  // -1: the pad is not held
    float nextPadTurn_ = 0.0f;  // the shop is open because the autopilot opened it to hire a companion

    // Kept between frames so that steady play allocates nothing.
    std::vector<engine::Ref<MagicSlot>> ready_;
    std::vector<engine::Ref<engine::Collider>> nearby_;
    std::vector<CompanionButton*> hires_;
    std::vector<engine::Button*> buttons_;
    std::vector<DailyReward*> days_;
    std::vector<engine::Ref<HouseWagon>> wagons_;
    engine::Ref<engine::GameObject> dailyPanel_;
    engine::Ref<engine::GameObject> letter_;
    engine::Ref<engine::GameObject> questPanel_;
    engine::Ref<engine::GameObject> infoPanel_;
    engine::Ref<engine::GameObject> carousel_;
    bool carouselSeen_ = false;  // the card carousel is looked through once a game
    bool buying_ = false;  // the shop is open because the autopilot opened it to buy
    float nextPurchase_ = 0.0f;
    int settingsStep_ = -1;  // -1: the settings round has not started
};

}  // namespace app
