#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "platform/RankingTable.hpp"

// The client of the hosted ranking table: writes the player's best combo, then reads the whole table
// back to find the player's place and the record just above it. It does nothing while no table address
// is set. Whatever a read brings back is checked; a read that fails or brings nothing usable leaves the
// place last shown as it was.
class GetRankingRealTime final : public engine::Behaviour<GetRankingRealTime> {
public:
    // How much of a table a read accepts (scene values).
    platform::RankingLimits limits;
    // The place last shown, and the record just above it ("-" at the top); empty before the first read.
    std::string rankText;
    std::string nextRankText;

    void Start() override;

    // Writes the best combo, and a frame later reads the table. The combo clock calls it for each new best.
    void UploadRankingData();
    // Reads the table and shows the player's place.
    void ShowRankingData();
    // The newest read, running until its answer has been dealt with.
    engine::RoutineHandle newestRead() const { return newestRead_; }

private:
    engine::Routine RankingDataUpload();
    engine::Routine RankingDataLoad();
    void SendBestCombo();
    void SeeRanking(const std::string& rank, const std::string& nextRank);

    engine::RoutineHandle newestRead_;
};
