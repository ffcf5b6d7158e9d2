/*
 * Turns a JSON body of ids and records into rows, and works out one player's place among such
 * rows. The parser sends events to a reader that appends straight to the caller's vector, and a
 * handler that returns false stops the parse at once. Rows keep the order of the body because the
 * place search breaks ties by index.
 */
#include "platform/RankingTable.hpp"

#include <limits>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

// Accepts exactly one object whose members are integers; refuses at the first thing that is not.
class TableReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    TableReader(std::vector<RankingRow>& rows, const RankingLimits& limits) : rows_(rows), limits_(limits) {}

    bool null() override { return TopLevel(RankingBody::Empty); }
    bool boolean(bool) override { return false; }
    bool number_integer(number_integer_t value) override { return Member(value); }
    // The parser reports non-negative integers here and negative ones through number_integer. The
    // bound is tested before the cast, since 18446744073709551615 would otherwise turn into -1 and
    // pass as a record.
    bool number_unsigned(number_unsigned_t value) override {
        return value <= static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max()) &&
               Member(static_cast<number_integer_t>(value));
    }
    bool number_float(number_float_t, const string_t&) override { return false; }
    bool string(string_t&) override { return false; }
    bool binary(binary_t&) override { return false; }
    // Depth 0 with no result yet is the only state in which an object may open, so a nested object
    // is refused at its first brace.
    bool start_object(std::size_t) override {
        if (depth_ != 0 || result_ != RankingBody::Invalid) return false;
        depth_ = 1;
        return true;
    }
    // Limits are tested before the key is kept: a body with exactly maxRows members passes, and
    // the key of one more stops the parse.
    bool key(string_t& name) override {
        if (name.size() > limits_.maxIdBytes || rows_.size() >= limits_.maxRows) return false;
        key_ = std::move(name);
        return true;
    }
    bool end_object() override {
        depth_ = 0;
        result_ = RankingBody::Table;
        return true;
    }
    bool start_array(std::size_t) override { return false; }
    bool end_array() override { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    RankingBody result() const { return result_; }

private:
    // Reached only by null, which counts as an answer at the top level; as a member's value it
    // arrives at depth 1 and is refused.
    bool TopLevel(RankingBody kind) {
        if (depth_ != 0 || result_ != RankingBody::Invalid) return false;
        result_ = kind;
        return true;
    }
    bool Member(number_integer_t value) {
        // A bare number as the whole body comes at depth 0, with no key to go with it.
        if (depth_ != 1) return false;
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
            return false;
        // Moving key_ out is fine because the parser announces a new key before each member's
        // value.
        rows_.push_back({std::move(key_), static_cast<std::int32_t>(value)});
        return true;
    }

    std::vector<RankingRow>& rows_;
    const RankingLimits& limits_;
    std::string key_;
    int depth_ = 0;
    RankingBody result_ = RankingBody::Invalid;
};

}  // namespace

RankingBody ParseRankingTable(std::string_view body, std::vector<RankingRow>& rows, const RankingLimits& limits) {
    rows.clear();
    if (body.size() > limits.maxBytes) return RankingBody::Invalid;
    TableReader reader(rows, limits);
    // The final true asks for strict parsing, so anything but whitespace after the value fails the
    // read.
    const bool whole = nlohmann::json::sax_parse(body.begin(), body.end(), &reader,
                                                 nlohmann::json::input_format_t::json, true);
    if (!whole || reader.result() != RankingBody::Table) {
        if (whole && reader.result() == RankingBody::Empty) {
            rows.clear();
            return RankingBody::Empty;
        }
        // Rows read before the refusal are already in the vector: {"ab12c":5,"x":"y"} has pushed
        // one by the time the string stops it.
        rows.clear();
        return RankingBody::Invalid;
    }
    return RankingBody::Table;
}

bool IsPlayerId(std::string_view id) {
    if (id.size() != 5) return false;
    for (const char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string RankingUploadBody(const std::string& id, std::int32_t record) {
    // The nested braces make an object, not an array, because the inner pair starts with a string.
    // dump() throws on an id that is not valid UTF-8, which an id accepted by IsPlayerId cannot
    // be.
    return nlohmann::json{{id, record}}.dump();
}

// The place in the ordered table without ordering it: everyone with a higher record is above the
// player, and so is everyone with the same record listed earlier in the body.
std::optional<RankingPlace> FindRankingPlace(const std::vector<RankingRow>& rows, std::string_view id) {
    // A body listing the id twice places it where its better row stands.
    std::size_t player = rows.size();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // rows.size() stands for "not found yet" and must be tested first, as it is no valid
        // index. The strict comparison keeps the earliest of equal duplicates.
        if (rows[i].id == id && (player == rows.size() || rows[i].record > rows[player].record)) player = i;
    }
    if (player == rows.size()) return std::nullopt;
    const std::int32_t own = rows[player].record;
    std::size_t above = 0;
    bool equalAbove = false;
    std::int32_t lowestHigher = std::numeric_limits<std::int32_t>::max();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::int32_t record = rows[i].record;
        if (record > own) {
            ++above;
            if (record < lowestHigher) lowestHigher = record;
        } else if (record == own && i < player) {
            // For c in a:50, b:70, c:50, d:90, the rows a, b and d count as above, giving rank 4
            // and next "50". Without a, the rank is 3 and next is "70", the lowest of the higher
            // records.
            ++above;
            equalAbove = true;
        }
    }
    // Returning here also keeps the starting value of lowestHigher from being reported as a
    // record.
    if (above == 0) return RankingPlace{1, "-"};
    const std::int32_t next = equalAbove ? own : lowestHigher;
    return RankingPlace{static_cast<int>(above + 1), std::to_string(next)};
}

}  // namespace platform
