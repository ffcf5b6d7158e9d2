/*
 * Drives AudioManager against hand-built sources and named clips, then reads back which clip sits
 * on which source. The fixture builds a fresh world for each test: effects go round three sources,
 * with order holding the index of the next one, while music has a single source of its own. The
 * tests cover the wrap-around, muting, the mute flag of the saved record and requests outside the
 * clip lists. Clip names stand in for sound, so a wrong index shows up as a wrong name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "game/core/AudioManager.hpp"
#include "game/core/SaveManager.hpp"
#include "support/GameTestWorld.hpp"

namespace {

using Effect = AudioManager::EffectClips;
using testsupport::kFrameSeconds;

// Three effect sources and the music source under one sound holder.
class SoundRing : public ::testing::Test {
protected:
    void SetUp() override {
        // The source and clip lists are filled before the load ends and the first frame runs;
        // totalNum later reads 3 without any test setting it.
        world.BeginLoad();
        engine::GameObject& holder = world.CreateGameObject("AudioManager");
        audio = &holder.AddComponent<AudioManager>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& object = world.CreateGameObject("Effect" + std::to_string(i), &holder.transform());
            audio->effectSources.emplace_back(object.AddComponent<engine::AudioSource>());
        }
        engine::GameObject& music = world.CreateGameObject("Sound", &holder.transform());
        audio->sound = music.AddComponent<engine::AudioSource>();
        // Effect names count from 1 while the list counts from 0, so "effect8" is entry 7. Music
        // names below match their index.
        for (int e = 1; e <= 11; ++e) {
            audio->effectClip.push_back(std::make_shared<engine::AudioClip>("effect" + std::to_string(e), 5.0f));
        }
        for (int s = 0; s < 6; ++s) {
            audio->soundClip.push_back(std::make_shared<engine::AudioClip>("music" + std::to_string(s), 60.0f));
        }
        world.EndLoad();
        world.Frame(kFrameSeconds);
    }

    // The index is not checked, so it must stay within 0 to 2.
    engine::AudioSource& Source(int index) { return *audio->effectSources[static_cast<std::size_t>(index)]; }
    std::string ClipOn(int index) { return Source(index).clip ? Source(index).clip->name() : "none"; }

    engine::World world;
    AudioManager* audio = nullptr;
};

TEST_F(SoundRing, EffectsTakeTheSourcesInTurnAndTheFourthCutsTheFirst) {
    EXPECT_EQ(audio->totalNum, 3);
    audio->PlayEffect(Effect::projectileHit);
    audio->PlayEffect(Effect::Nuke);
    audio->PlayEffect(Effect::Heal);
    // Source 0 has to move past 0 first, or the restart checked below could not be told from a
    // clip that never advanced.
    world.Frame(kFrameSeconds);
    const float firstPosition = Source(0).time();
    EXPECT_GT(firstPosition, 0.0f);
    audio->PlayEffect(Effect::Buy);
    EXPECT_EQ(ClipOn(0), "effect8");  // the clip of effect e is entry e - 1
    EXPECT_EQ(ClipOn(1), "effect3");
    EXPECT_EQ(ClipOn(2), "effect6");
    EXPECT_EQ(Source(0).time(), 0.0f);  // restarted
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Source(i).isPlaying()) << i;
    // Four plays over three sources leave the turn at 4 % 3 = 1.
    EXPECT_EQ(audio->order, 1);
}

TEST_F(SoundRing, NoneAndMutedEffectsChangeNothing) {
    // One audible effect moves the turn to source 1, so an ignored request is visible as source 1
    // staying empty.
    audio->PlayEffect(Effect::Select);
    audio->PlayEffect(Effect::None);
    EXPECT_EQ(audio->order, 1);
    EXPECT_EQ(ClipOn(1), "none");

    audio->SoundMute(true);
    // GetMuteStatus answers true when sound is on, the reverse of the argument given to SoundMute.
    EXPECT_FALSE(audio->GetMuteStatus());
    audio->PlayEffect(Effect::Revival);
    EXPECT_EQ(audio->order, 1);
    EXPECT_EQ(ClipOn(1), "none");

    audio->SoundMute(false);
    EXPECT_TRUE(audio->GetMuteStatus());
    audio->PlayEffect(Effect::Revival);
    EXPECT_EQ(ClipOn(1), "effect10");
    EXPECT_EQ(audio->order, 2);
}

TEST_F(SoundRing, MuteSwitchesEverySourceOff) {
    audio->PlayEffect(Effect::BossDie);
    audio->PlaySound(static_cast<int>(AudioManager::SoundClips::Elf));
    audio->SoundMute(true);
    EXPECT_FALSE(Source(0).isPlaying());
    EXPECT_FALSE(audio->sound->isPlaying());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Source(i).gameObject().activeSelf()) << i;
    EXPECT_FALSE(audio->sound->gameObject().activeSelf());
}

TEST_F(SoundRing, MusicWhileTheRecordIsMutedOnlySetsTheClip) {
    world.BeginLoad();
    SaveManager& record = world.CreateGameObject("SaveManager").AddComponent<SaveManager>();
    world.EndLoad();
    record.mute = true;
    // SoundMute switches the music object off. PlaySound then follows the record's flag: once that
    // is cleared, it turns the object back on without a SoundMute(false) call.
    audio->SoundMute(true);
    audio->PlaySound(static_cast<int>(AudioManager::SoundClips::Fever));
    EXPECT_EQ(audio->sound->clip->name(), "music4");
    EXPECT_FALSE(audio->sound->gameObject().activeSelf());
    EXPECT_FALSE(audio->sound->isPlaying());

    record.mute = false;
    audio->PlaySound(static_cast<int>(AudioManager::SoundClips::Fly));
    EXPECT_EQ(audio->sound->clip->name(), "music5");
    EXPECT_TRUE(audio->sound->gameObject().activeSelf());
    EXPECT_TRUE(audio->sound->isPlaying());
}

TEST_F(SoundRing, RequestsOutsideTheClipListsDoNothing) {
    // With eleven effects and six tracks, 12 and 6 are the first values past each end.
    audio->PlayEffect(static_cast<Effect>(12));
    audio->PlaySound(6);
    audio->PlaySound(-1);
    EXPECT_EQ(audio->order, 0);
    EXPECT_EQ(ClipOn(0), "none");
    EXPECT_FALSE(audio->sound->isPlaying());
}

}  // namespace
