#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/common/ActiveList.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/WorldSystem.hpp"

namespace engine {

class AudioSource;
class World;

// One sound started by a source, as kept for inspection.
struct AudioPlayRecord {
    std::shared_ptr<const AudioClip> clip;
    Ref<AudioSource> source;
    std::int64_t frame = 0;
    bool oneShot = false;
    bool audible = true;  // false when muted or at volume 0
};

// Advances the playing sources by real time in FramePhase::Camera, after everything that can start a
// sound this frame, and keeps the most recent plays in a fixed ring.
class AudioSystem final : public WorldSystem {
public:
    static constexpr std::size_t kRecordCapacity = 256;

    explicit AudioSystem(World& world) : world_(world) {}

    void OnPhase(FramePhase phase) override;
    void BetweenFrames() override { playing_.GrowAhead(); }
    void Shutdown() override;

    void Add(AudioSource& source) { playing_.Add(source); }
    void Remove(AudioSource& source) { playing_.Remove(source); }

    void Record(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot);
    // The kept plays, oldest first; index past the end reads an empty record.
    std::size_t recordCount() const;
    const AudioPlayRecord& record(std::size_t index) const;
    std::uint64_t totalPlays() const { return totalPlays_; }
    // How many kept plays used the named clip.
    int CountPlays(std::string_view clipName) const;
    void ClearRecords();

private:
    World& world_;
    ActiveList<AudioSource> playing_;
    std::array<AudioPlayRecord, kRecordCapacity> records_;
    std::uint64_t totalPlays_ = 0;
    std::uint64_t clearedAt_ = 0;  // totalPlays_ when last cleared
};

}  // namespace engine
