#pragma once

#include <array>
#include <vector>

#include "engine/core/Ref.hpp"

class TempAni;

namespace app {

// The stage log's view of the field: the three field events (the Fight button showing, the fight, the fall
// and the reward), the treasure boxes opened and the bards' offers and hints. It reads state only.
class FieldEventLog {
public:
    static constexpr int kEvents = 3;
    static constexpr int kBoxes = 4;

    // Appends a line for each change since the last look; the first look only takes in what it sees.
    void Observe(std::vector<const char*>& lines);

private:
    struct Seen {
        bool offered = false;
        bool fighting = false;
        bool fallen = false;
        bool won = false;
    };

    void ObserveTreasures(std::vector<const char*>& lines);

    bool started_ = false;
    std::array<bool, kBoxes> boxFound_{};
    std::array<bool, kBoxes> offered_{};
    std::array<bool, kBoxes> hinted_{};
    std::array<engine::Ref<TempAni>, kEvents> events_{};
    std::array<Seen, kEvents> seen_{};
};

}  // namespace app
