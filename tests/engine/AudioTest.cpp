/*
 * Steps a World by hand and compares playback with times worked out beforehand. The fixture hands
 * out sources holding a half-second clip and Frames moves them forward; a test then reads the
 * source for its state now and the AudioSystem for the log of plays. The two answer different
 * questions: a muted one-shot counts as playing and is logged, but marked as not audible. The
 * mixer test stands apart, with no World, and checks named values only.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// Starts its object's sound from inside a frame, once.
class PlayInUpdate : public Behaviour<PlayInUpdate> {
public:
    void Update() override {
        // Without this guard every frame would restart the clip and time() could never move past
        // zero.
        if (played) return;
        played = true;
        GetComponent<AudioSource>()->Play();
    }
    bool played = false;
};

class AudioTest : public ::testing::Test {
protected:
    AudioSource& MakeSource(const char* name = "source") {
        return world.CreateGameObject(name).AddComponent<AudioSource>(hit);
    }
    // 0.125 is exact in binary, so the steps add up without rounding and a 0.5 s clip ends exactly
    // on the fourth one.
    void Frames(int count, float seconds = 0.125f) {
        for (int i = 0; i < count; ++i)
            world.Frame(seconds);
    }
    AudioSystem& audio() { return world.System<AudioSystem>(); }

    World world;
    std::shared_ptr<const AudioClip> hit = std::make_shared<AudioClip>("projectileHit", 0.5f);
    std::shared_ptr<const AudioClip> heal = std::make_shared<AudioClip>("Heal", 1.0f);
};

TEST_F(AudioTest, SourceStopsWhenItsClipHasPlayedOutInRealTime) {
    AudioSource& source = MakeSource();
    Time::SetTimeScale(0.0f);  // sounds run on real time
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Frames(3);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.375f);
    // The fourth step reaches 4 * 0.125 = 0.5 s, the whole clip. A finished source reads time
    // zero, not the clip's length.
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioTest, SoundStartedDuringAFrameFirstMovesInTheNext) {
    AudioSource& source = MakeSource();
    source.gameObject().AddComponent<PlayInUpdate>();
    Frames(1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(source.time(), 0.125f);
}

TEST_F(AudioTest, PlayRestartsAndLoopWraps) {
    AudioSource& source = MakeSource();
    source.loop = true;
    source.Play();
    Frames(3);
    source.Play();
    EXPECT_EQ(source.time(), 0.0f);
    // Five steps make 0.625 s from the restart: one full pass of 0.5 s and 0.125 s into the next.
    Frames(5);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.125f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, InactiveObjectIsSilentAndStopped) {
    AudioSource& source = MakeSource();
    source.loop = true;
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    source.PlayOneShot(heal);
    EXPECT_FALSE(source.isPlaying());
    // Play and PlayOneShot on the inactive object leave no record, so the count stays at the first
    // call.
    EXPECT_EQ(audio().totalPlays(), 1u);

    source.gameObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(source.isPlaying());  // coming back does not resume

    source.playOnAwake = true;
    source.gameObject().SetActive(false);
    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    // The second play is the one playOnAwake started on reactivation; no one called Play for it.
    EXPECT_EQ(audio().CountPlays("projectileHit"), 2);
}

TEST_F(AudioTest, OneShotPlaysOverTheClipWithoutReplacingIt) {
    AudioSource& source = MakeSource();
    source.mute = true;
    source.PlayOneShot(heal);
    EXPECT_EQ(source.clip, hit);
    EXPECT_TRUE(source.isPlaying());
    // The one-shot lasts as long as its own 1.0 s clip, eight steps, not the 0.5 s of the source's
    // clip: after seven it is at 0.875 s.
    Frames(7);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());

    ASSERT_EQ(audio().recordCount(), 1u);
    const AudioPlayRecord& record = audio().record(0);
    EXPECT_EQ(record.clip->name(), "Heal");
    EXPECT_TRUE(record.oneShot);
    EXPECT_FALSE(record.audible);
    EXPECT_EQ(record.source.get(), &source);
}

TEST_F(AudioTest, PlayRecordsKeepTheNewestInABoundedRing) {
    AudioSource& first = MakeSource("first");
    AudioSource& second = MakeSource("second");
    second.clip = heal;
    // 44 plays more than the ring holds, so plays 0 to 43 are overwritten and record(0) is play
    // 44. Even plays come from the first source, odd ones from the second.
    const int plays = static_cast<int>(AudioSystem::kRecordCapacity) + 44;
    for (int i = 0; i < plays; ++i)
        (i % 2 == 0 ? first : second).Play();

    EXPECT_EQ(audio().totalPlays(), static_cast<std::uint64_t>(plays));
    ASSERT_EQ(audio().recordCount(), AudioSystem::kRecordCapacity);
    EXPECT_EQ(audio().record(0).source.get(), &first);  // play 44, an even one
    EXPECT_EQ(audio().record(AudioSystem::kRecordCapacity - 1).clip, heal);
    // An index one past the newest record gives an empty record with a null clip.
    EXPECT_EQ(audio().record(AudioSystem::kRecordCapacity).clip, nullptr);
    // CountPlays sees only the records still held, half of them "Heal", while totalPlays above
    // also counts the overwritten ones.
    EXPECT_EQ(audio().CountPlays("Heal"), static_cast<int>(AudioSystem::kRecordCapacity / 2));

    audio().ClearRecords();
    EXPECT_EQ(audio().recordCount(), 0u);
    first.Play();
    EXPECT_EQ(audio().CountPlays("projectileHit"), 1);
}

TEST_F(AudioTest, CloneOfAPlayingSourceStartsSilent) {
    AudioSource& source = MakeSource();
    source.loop = true;
    source.Play();
    GameObject& copy = world.Instantiate(source.gameObject());
    AudioSource& cloned = *copy.GetComponent<AudioSource>();
    // Settings such as loop and clip are copied, but the state of being in mid-play is not.
    EXPECT_FALSE(cloned.isPlaying());
    EXPECT_TRUE(cloned.loop);
    EXPECT_EQ(cloned.clip, hit);
}

TEST(AudioMixerTest, ExposedParametersReadBackWhatWasSet) {
    AudioMixer mixer("Master");
    mixer.AddParameter("Sound", 0.0f);
    mixer.AddParameter("Effect", -10.0f);
    float value = 1.0f;

    EXPECT_TRUE(mixer.GetFloat("Effect", value));
    EXPECT_EQ(value, -10.0f);
    EXPECT_TRUE(mixer.SetFloat("Sound", -80.0f));
    EXPECT_TRUE(mixer.GetFloat("Sound", value));
    EXPECT_EQ(value, -80.0f);
    EXPECT_TRUE(mixer.GetFloat("Effect", value));
    EXPECT_EQ(value, -10.0f);

    EXPECT_FALSE(mixer.SetFloat("Music", 3.0f));
    // A fresh value shows that a failed GetFloat leaves its output argument untouched.
    value = 5.0f;
    EXPECT_FALSE(mixer.GetFloat("Music", value));
    EXPECT_EQ(value, 5.0f);

    EXPECT_TRUE(mixer.ClearFloat("Sound"));
    EXPECT_TRUE(mixer.GetFloat("Sound", value));
    EXPECT_EQ(value, 0.0f);
}

}  // namespace
