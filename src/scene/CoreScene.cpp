#include "scene/CoreScene.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/Database.hpp"
#include "game/core/DialogueStorage.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameServices.hpp"
#include "game/core/SaveManager.hpp"
#include "game/core/Util.hpp"
#include "platform/DataDir.hpp"

namespace scene {

namespace {

// Eight effects may sound at once; the ninth cuts the oldest.
constexpr int kEffectSources = 8;
constexpr float kSourceVolume = 0.8f;

struct ClipSpec {
    const char* name;
    float length;
};

// In EffectClips order, from projectileHit (1) on.
const ClipSpec kEffectClips[] = {
    {"ProjectileHit", 0.4f}, {"ProjectileFlash", 0.6f}, {"Nuke", 2.2f}, {"BossDie", 2.5f}, {"InCorrect", 0.5f},
    {"Heal", 1.2f},          {"SpinSound", 3.0f},       {"Buy", 0.8f},  {"Select", 0.3f},  {"Revival", 1.8f},
    {"ReleaseMagic", 1.5f},
};

// In SoundClips order.
const ClipSpec kMusicClips[] = {
    {"HumanTheme", 96.0f}, {"ElfTheme", 104.0f},  {"OrcTheme", 88.0f},
    {"DarkTheme", 112.0f}, {"FeverTheme", 45.0f}, {"FlyTheme", 72.0f},
};

std::vector<std::shared_ptr<const engine::AudioClip>> MakeClips(const ClipSpec* specs, std::size_t count) {
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    clips.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        clips.push_back(std::make_shared<engine::AudioClip>(specs[i].name, specs[i].length));
    return clips;
}

void BuildSaveManager(engine::World& world, CoreObjects& core) {
    SaveManager& save = world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
    // The scene's own values: what a field keeps when neither a new game nor the record sets it.
    save.tempfire = save.tempice = save.tempwind = save.templightning = save.tempblackhole = 0;
    save.gold = 0;
    save.crystal = 0;
    save.questNumber = 0;
    save.orbits.assign(5, false);
    save.orbitLevel.assign(5, 0);
    save.fellowsAmount.clear();
    save.fever = false;
    save.killCount = 0;
    save.eventChicken = save.eventMushroom = save.eventEgg = false;
    save.findedTreasurebox.assign(4, false);
    save.fireSpeed = 0.6f;
    // A new game is a taste of the whole game: every magic at its top tier and level, companions and
    // boosts, in the tutorial.
    SaveManager::NewGameValues& start = save.newGame;
    start.tier = 3;
    start.level = 9;
    start.shurikenAmount = 4;
    start.tinkerbellAmount = 1;
    start.hpPotion = 9;
    start.attackRange = 15;
    start.power = 30;
    start.guideMissileAmount = 3;
    start.addedHp = 900;
    start.orbitLevel = 8;
    start.killBonus = 5000;
    start.roulletAmount = 8;
    start.dailyReward = 1;
    start.fireSpeed = 0.3f;
    // What a record without a kill threshold keeps.
    save.killBonus = start.killBonus;
    // The shop's prices and what the rewards' boosts add.
    save.potionPrice = 300;
    save.heartPrice = 500;
    save.heartHp = 10;
    save.powerUpAmount = 5;
    save.rangeUpAmount = 2;
    core.save = save;
}

void BuildAudio(engine::World& world, CoreObjects& core) {
    engine::GameObject& holder = world.CreateGameObject("AudioManager");
    AudioManager& audio = holder.AddComponent<AudioManager>();
    world.System<engine::AudioSystem>();  // made with the scene, not at the first sound of play
    auto mixer = std::make_shared<engine::AudioMixer>("Master");
    mixer->AddParameter("Sound", 0.0f);
    mixer->AddParameter("Effect", 0.0f);
    audio.soundMixer = std::move(mixer);
    audio.volume = kSourceVolume;
    for (int i = 0; i < kEffectSources; ++i) {
        engine::GameObject& object = world.CreateGameObject("EffectSource" + std::to_string(i), &holder.transform());
        engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
        source.volume = kSourceVolume;
        audio.effectSources.emplace_back(source);
    }
    engine::GameObject& music = world.CreateGameObject("Sound", &holder.transform());
    engine::AudioSource& musicSource = music.AddComponent<engine::AudioSource>();
    musicSource.loop = true;
    musicSource.volume = kSourceVolume;
    audio.sound = musicSource;
    audio.effectClip = MakeClips(kEffectClips, std::size(kEffectClips));
    audio.soundClip = MakeClips(kMusicClips, std::size(kMusicClips));
    core.audio = audio;
}

// Four entries per element: tiers 1 to 3 at index 0 to 2, and index 3 for the black hole's gravity effect,
// which reads its scale at the tier itself. Stronger tiers hit harder, cover more ground and cool longer.
void BuildDatabase(engine::World& world, CoreObjects& core) {
    Database& data = world.CreateGameObject("Database").AddComponent<Database>();
    data.fireSprite = {"FireIcon1", "FireIcon2", "FireIcon3", "FireIcon3"};
    data.iceSprite = {"IceIcon1", "IceIcon2", "IceIcon3", "IceIcon3"};
    data.windSprite = {"WindIcon1", "WindIcon2", "WindIcon3", "WindIcon3"};
    data.lightSprite = {"LightningIcon1", "LightningIcon2", "LightningIcon3", "LightningIcon3"};
    data.blackholeSprite = {"BlackholeIcon1", "BlackholeIcon2", "BlackholeIcon3", "BlackholeIcon3"};
    data.fireScale = {3.0f, 4.5f, 7.0f, 8.0f};
    data.iceScale = {3.0f, 4.0f, 6.5f, 7.5f};
    data.windScale = {2.5f, 4.0f, 6.0f, 7.0f};
    data.lightningScale = {2.0f, 3.5f, 6.0f, 7.0f};
    data.blackholeScale = {2.5f, 3.5f, 5.0f, 6.5f};
    // Each of the nine levels takes the tier's number of seconds off, so a cooldown stays above 9 x tier
    // (lightning 2 s more, for the fourth treasure box); lightning cools fastest, the black hole slowest.
    data.fireTimer = {13.0f, 23.0f, 33.0f, 36.0f};
    data.iceTimer = {14.0f, 24.0f, 34.0f, 37.0f};
    data.windTimer = {15.0f, 26.0f, 38.0f, 41.0f};
    data.lightningTimer = {12.0f, 21.0f, 30.0f, 33.0f};
    data.blackholeTimer = {16.0f, 28.0f, 42.0f, 45.0f};
    data.fireMagicPower = {40, 80, 160, 200};
    data.iceMagicPower = {30, 60, 130, 170};
    data.windMagicPower = {25, 55, 120, 150};
    data.lightningMagicPower = {45, 90, 180, 220};
    data.blackholeMagicPower = {20, 50, 100, 140};
    core.database = data;
}

std::shared_ptr<const DialogueObject> Lines(std::vector<std::string> lines) {
    auto asset = std::make_shared<DialogueObject>();
    asset->str = std::move(lines);
    return asset;
}

void BuildDialogueStorage(engine::World& world, CoreObjects& core) {
    DialogueStorage& storage = world.CreateGameObject("DialogueStorage").AddComponent<DialogueStorage>();
    storage.kor = Lines({
        "대마도사님, 마을이 위험합니다!",
        "숲의 엘프들이 길을 막고 있습니다.",
        "오크들의 땅에서 마녀가 기다립니다.",
        "어둠의 땅 끝에 마지막 적이 있습니다.",
    });
    storage.korUI = Lines({"상점", "설정", "마법 강화", "룰렛", "출석 보상"});
    storage.eng = Lines({
        "Great Mage, the village is in danger!",
        "The elves of the forest block the road.",
        "In the land of the orcs the witch is waiting.",
        "At the end of the dark land waits the last enemy.",
    });
    core.dialogues = storage;
}

}  // namespace

CoreObjects BuildCore(engine::World& world, const SceneOptions& options) {
    world.random().SetSeed(options.seed);
    const std::filesystem::path dataDir = options.dataDir.empty() ? platform::DefaultDataDir() : options.dataDir;
    GameServices::Of(world).Open(dataDir, options.language, options.clock, options.services);

    CoreObjects core;
    core.util = world.CreateGameObject("Util").AddComponent<Vrel::Util>();
    BuildSaveManager(world, core);
    BuildAudio(world, core);
    core.game = world.CreateGameObject("GameManager").AddComponent<GameManager>();
    BuildDatabase(world, core);
    BuildDialogueStorage(world, core);
    return core;
}

}  // namespace scene
