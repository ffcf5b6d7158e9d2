#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Listeners.hpp"
#include "game/core/ui/FindedTreasure.hpp"
#include "platform/Device.hpp"
#include "platform/Record.hpp"
#include "platform/SaveStore.hpp"

class GetRankingRealTime;

// The single progress record and owner of the lasting state. The component is the save record itself:
// its stored fields are listed once, in order, in VisitFields and kept under the key "data".
class SaveManager final : public engine::Behaviour<SaveManager>, public platform::Record {
public:
    enum class Language { Korea = 0, English = 1, Japan = 2 };

    static constexpr const char* kRecordKey = "data";
    static constexpr int kExecutionOrder = -100;  // right after the utility, before every reader
    static constexpr int kKnight = 1;             // entries of fellowsAmount
    static constexpr int kArcher = 2;

    // What play can give. Load brings every stored number back into these ranges (written beside each
    // field), so a damaged or edited record plays like one the game could have written.
    static constexpr int kMaxTier = 3;
    static constexpr int kMaxLevel = 9;
    static constexpr int kMaxShurikens = 40;
    static constexpr int kMaxTinkerbells = 8;
    static constexpr int kMaxFellows = 16;
    static constexpr int kMaxGuideMissiles = 20;
    static constexpr int kMaxAddedHp = 1'000'000;
    static constexpr int kMaxPower = 1'000'000;
    static constexpr int kMaxAttackRange = 500;
    static constexpr int kMaxOrbitLevel = 100;
    static constexpr int kMaxDailyReward = 100'000;
    static constexpr int kMushroomHp = 50;  // the won mushroom's hit points, for good

    // Stored, in the order they are written.
    int fire = 0;  // tiers: 0..kMaxTier
    int ice = 0;
    int wind = 0;
    int lightning = 0;
    int blackhole = 0;
    int tempfire = 0;  // 0..kMaxTier
    int tempice = 0;
    int tempwind = 0;
    int templightning = 0;
    int tempblackhole = 0;
    int fireLevel = 0;  // levels: 0..kMaxLevel
    int iceLevel = 0;
    int windLevel = 0;
    int lightningLevel = 0;
    int blackholeLevel = 0;
    int shurikenAmount = 0;    // 0..kMaxShurikens
    int tinkerbellAmount = 0;  // 0..kMaxTinkerbells
    int addedHp = 0;           // 0..kMaxAddedHp
    int phase = 0;             // 1..the last boss's index once stored
    int gold = 0;              // any: below 0 after a purchase the lasting gold paid for
    int buyGold = 0;           // any
    int comboRecord = 0;       // 0 and up
    int crystal = 0;           // 0 and up
    int questNumber = 0;       // any: never read
    int hpPotion = 0;          // 0 and up
    int attackRange = 0;       // 0..kMaxAttackRange
    int power = 0;             // 0..kMaxPower
    int guideMissileAmount = 0;      // 0..kMaxGuideMissiles
    std::vector<bool> orbits;        // indexed by Orbit::AttackType; the scene's length
    std::vector<int> fellowsAmount;  // kKnight or kArcher, in order of purchase; at most kMaxFellows entries
    std::vector<int> orbitLevel;     // the scene's length; each 0..kMaxOrbitLevel
    bool seeSkillAction = false;
    bool guideMissile = false;
    bool autoMagic = false;
    bool autoPotion = false;
    bool bossAni = false;
    bool mute = false;
    bool endTuto = false;
    bool firstMeetStrongEnemy = false;
    bool fever = false;
    int killBonus = 0;      // 1 and up; below 1 reads as the new game's value
    int killCount = 0;      // 0 and up
    int roulletAmount = 0;  // 0 and up
    int completeCount = 0;  // 0 and up
    std::string day;        // "01".."31"
    std::string id;         // five lowercase hexadecimal digits
    bool canRide = false;
    bool canFly = false;
    bool eventChicken = false;
    bool eventMushroom = false;
    bool eventEgg = false;
    std::vector<bool> findedTreasurebox;  // the scene's length
    int dailyReward = 0;                  // 1..kMaxDailyReward
    std::vector<bool> getDailyReward;     // the scene's length
    // Stored as the objects' names, which never yield a live object after a restart; Load switches off
    // the live ones and rebuilds the list from the shuriken and companion counts.
    std::vector<engine::Ref<engine::GameObject>> shurikentinkerbell;

    // What a new game starts with: scene values (not stored).
    struct NewGameValues {
        int tier = 0;   // each of the five magics
        int level = 0;  // each of the five upgrade levels
        int shurikenAmount = 0;
        int tinkerbellAmount = 0;
        int hpPotion = 0;
        int attackRange = 0;
        int power = 0;
        int guideMissileAmount = 0;
        int addedHp = 0;
        int orbitLevel = 0;  // each orbiting companion's
        int killBonus = 0;
        int roulletAmount = 0;
        int dailyReward = 0;
        float fireSpeed = 0.0f;
    };
    NewGameValues newGame;

    // Not stored.
    static SaveManager* instance;
    Language language = Language::Korea;
    platform::SystemLanguage systemLanguage = platform::SystemLanguage::Other;
    std::string japanFont;  // the font that localised labels switch to for Japanese
    float fireSpeed = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> fellowList;
    bool autoMove = false;
    bool getShareBonus = false;
    engine::Ref<engine::GameObject> knightObj;
    engine::Ref<engine::GameObject> archerObj;
    engine::Ref<engine::GameObject> tutoText;
    float comboTime = 0.0f;
    int comboKill = 0;
    engine::Ref<engine::Transform> goodText;
    engine::Ref<engine::Transform> greatText;
    engine::Ref<engine::Transform> excellentText;
    engine::Ref<engine::Transform> fantasticText;
    engine::Ref<engine::Transform> amazingText;
    engine::Ref<engine::Transform> questEnemies;  // child 0 the horse event, child 2 the bird event
    // The scene's one ranking client, which the combo clock asks to upload a new best combo.
    engine::Ref<GetRankingRealTime> rankingRealTime;
    // Each scored combo of more than 10 kills: the hosted ranking client listens and uploads comboRecord.
    engine::Listeners<> rankingUpload;
    // The combo rewards' timings, scene values.
    float comboRewardDelay = 1.0f;     // real seconds from a combo's end to its banner's hide and late reward
    float comboBannerSeconds = 0.5f;
    float comboBannerScale = 3.0f;
    float newRecordMessageSeconds = 3.0f;
    float greatMageMessageSeconds = 4.0f;
    engine::Ref<engine::GameObject> houseWagons;
    std::vector<engine::Ref<engine::GameObject>> dialogue;
    int dialogueIndex = -1;
    int rewardPlay = 0;
    int institialPlay = 0;
    int runResets = 0;  // since launch: give-ups and endings
    int enemyKills = 0;  // since launch: every rewarded kill, in fever or not (killCount only counts toward a card)
    engine::Ref<FindedTreasure> findeTreasure;
    engine::Ref<engine::GameObject> poets;
    engine::Ref<engine::GameObject> treasures;

    int ExecutionOrder() const override { return kExecutionOrder; }
    void Awake() override;
    void Start() override;
    // The combo clock, while fever runs (SaveManagerCombo.cpp).
    void Update() override;
    // The game closing stores what the next save would have: rewards and payments never wait for one.
    void OnApplicationQuit() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& visit) override;
    void VisitFields(platform::FieldVisitor& visitor) override;

    // Reads the record under "data" and rebuilds the scene from it, or starts a new game without one.
    void Load();
    // Stores the whole record under "data"; nothing is stored during the tutorial (phase 0).
    void Save();
    // The latest save did not reach the disk (or there is no store to save to).
    bool lastSaveFailed() const;
    void AnalyticsEvent(std::string_view str);

    // ---- The road of a run (SaveManagerFlow.cpp) ----

    // Leaves the tutorial for stage 1 and stores the first record; running it twice gives the same state.
    void EndTutorial();
    // After a stage's boss and its roulette: the next stage, stored, and its boss a real second later.
    void GoToNextStage();
    // The run reset of a give-up and of the ending: stage 1, the lasting fields kept.
    void DieInit();
    // The opening's title banner; its end starts the clock of a new game.
    void StartFirstPlayerName();
    // Scene bindings: only the boss of the current stage in the field; another scene by name; the
    // store's review prompt.
    void RefreshBoss();
    void LoadScene(const std::string& str);
    void GoToReview();

    // ---- Economy: gold, purchases, boosts, companions and the kill counter (SaveManagerEconomy.cpp) ----
    //
    // The wallet is gold + buyGold. Callers check the wallet against a price before they buy; the
    // operations themselves never refuse, so gold may go below 0 while the wallet stays right.

    // Prices and boosts, scene values (not stored).
    int potionPrice = 0;
    int heartPrice = 0;
    int heartHp = 0;
    int powerUpAmount = 0;
    int rangeUpAmount = 0;

    void GetGold(int amount);
    // Pays from the run's gold first and takes the shortfall from the lasting gold.
    void UseGold(int amount);
    void BuyPotion();
    void BuyHeart();
    // More lasting hit points for the mage, healed at once (a heart, a day's reward, a present); stores nothing.
    void AddBonusHp(int amount);
    void BuyShurikenShop(int amount);
    // A scene binding; stores nothing.
    void BuyGold(int amount);
    void GetCrystal(int amount);
    // Too few crystals changes nothing, but the record is stored either way.
    void UseCrystal(int amount);
    // What every price is checked against.
    std::int64_t Wallet() const;

    void PowerUp();
    void RangeUp();
    void GuideMissile();
    // Scene bindings: companions that take no gold.
    void BuyShuriken();
    void BuyTinkerbell();
    void BuyKnight();
    void BuyArcher();
    // Every spawned shuriken and flying companion switched off; the counts stay.
    void RemoveShuriken();
    bool IsMagicMaster() const;
    void RefreshTreasureIconColor();

    // Spawns of the run's companions (they store nothing; their callers do).
    void AddShuriken(int number);
    void AddTinkerbell();
    void AddKnight();
    void AddArcher();
    // How many members of this pool tag ("Shuriken", "Tinkerbell") are out beside the mage.
    int SpawnedCompanions(std::string_view tag) const;

    // One rewarded kill: a gold, then a link of the fever combo or a step toward the next magic card.
    void EnemyDieCount();

private:
    void LoadStoredRecord();
    void ReadStoredRecord(platform::SaveStore& store);
    int BringIntoRange();
    void AdvanceDailyReward();
    void RestoreMageHealth();
    void UnlockTeleport();
    void RespawnShurikenTinkerbell();
    void ShowOwnedOrbits();
    void RespawnFellows();
    void ShowStageBoss();
    void LeaveStoredFever();
    void RefreshHud();
    void ResetHudLabels();
    void ShowMounts();
    void ShowFieldAfterTutorial();

    void StartNewGame();
    void GiveNewGameValues();
    void SpawnNewGameCompanions();
    void OwnEveryOrbit();
    void PlaceMageForTutorial();
    void ShowTutorialBoss();
    void RefreshNewGameHud();
    void OpenTutorial();

    void SwitchOffShurikenTinkerbell();
    void PlaceMageAtStartPoint();
    void ShowNextBoss();
    void ZeroRunValues();
    void DropRunCompanions();
    // Economy helpers (SaveManagerEconomy.cpp).
    void SpawnCompanion(const char* tag, engine::Transform& parent, const engine::Vector3& localPosition);
    void AddFellow(const engine::Ref<engine::GameObject>& original);
    // Shurikens and flying companions for the stored counts, never more than each kind's cap.
    void SpawnRunCompanions();
    void Pay(int amount);
    void GainShuriken();
    void LinkCombo();
    // Combo scoring (SaveManagerCombo.cpp).
    void ScoreCombo();
    void RewardCombo(int kills);
    void NewRecordBonus();
    void CountTowardCard();

    std::vector<std::string> storedNames_;  // kept between saves, so a save allocates nothing
};
