#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One member of the hosted ranking table: a player's id and that player's best combo.
struct RankingRow {
    std::string id;
    std::int32_t record = 0;
};

// What a read may bring back before it is refused. The defaults hold a quarter of all possible ids.
struct RankingLimits {
    std::size_t maxBytes = 4u << 20;
    std::size_t maxRows = 262144;
    std::size_t maxIdBytes = 64;
};

enum class RankingBody {
    Table,    // an object of integer members, in the order the body lists them
    Empty,    // the JSON null of a table with no members
    Invalid,  // anything else: not JSON, another type, a member that is not a 32-bit integer, too large
};

// Reads the table's answer without building a document, so neither its size nor its nesting can run
// away with memory or stack. `rows` is filled only for Table.
RankingBody ParseRankingTable(std::string_view body, std::vector<RankingRow>& rows,
                              const RankingLimits& limits = {});

// Five lowercase hexadecimal digits: the ids the game makes and the only keys it writes.
bool IsPlayerId(std::string_view id);

// The body of a write: one member, compact ({"ab12c":57}).
std::string RankingUploadBody(const std::string& id, std::int32_t record);

// A player's place: `rank` counted from 1 with the table ordered by record, highest first, equal records
// in the body's order; `next` is the record just above the player's, "-" at the top.
struct RankingPlace {
    int rank = 0;
    std::string next;
};
std::optional<RankingPlace> FindRankingPlace(const std::vector<RankingRow>& rows, std::string_view id);

}  // namespace platform
