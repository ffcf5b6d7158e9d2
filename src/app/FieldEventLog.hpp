#pragma once

#include <array>
#include <vector>

#include "engine/core/Ref.hpp"

class TempAni;

namespace app {

// The stage log's view of the three field events: the Fight button showing, the fight, the fall and the
// reward. It reads state only.
class FieldEventLog {
public:
    static constexpr int kEvents = 3;

    // Appends a line for each change since the last look; the first look only takes in what it sees.
    void Observe(std::vector<const char*>& lines);

private:
    struct Seen {
        bool offered = false;
        bool fighting = false;
        bool fallen = false;
        bool won = false;
    };

    bool started_ = false;
    std::array<engine::Ref<TempAni>, kEvents> events_{};
    std::array<Seen, kEvents> seen_{};
};

}  // namespace app
