#pragma once

#include "platform/FieldVisitor.hpp"

namespace platform {

// Something the save store can keep: it lists its stored fields once, in order, by name.
class Record {
public:
    virtual ~Record() = default;
    virtual void VisitFields(FieldVisitor& visitor) = 0;
};

}  // namespace platform
