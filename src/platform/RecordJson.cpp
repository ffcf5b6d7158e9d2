#include "platform/RecordJson.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

class JsonFieldWriter final : public FieldVisitor {
public:
    explicit JsonFieldWriter(Json& object) : object_(object) {}

    void Field(const char* name, int& value) override { object_[name] = value; }
    // Widened so the text keeps every float exactly.
    void Field(const char* name, float& value) override { object_[name] = static_cast<double>(value); }
    void Field(const char* name, bool& value) override { object_[name] = value; }
    void Field(const char* name, std::string& value) override { object_[name] = value; }
    void Field(const char* name, std::vector<int>& value) override { object_[name] = value; }
    void Field(const char* name, std::vector<bool>& value) override { object_[name] = value; }
    void Field(const char* name, std::vector<std::string>& value) override { object_[name] = value; }

private:
    Json& object_;
};

bool ReadValue(const Json& json, int& out) {
    if (json.is_number_unsigned()) {
        const std::uint64_t value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(value);
        return true;
    }
    if (!json.is_number_integer()) return false;
    const std::int64_t value = json.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

bool ReadValue(const Json& json, float& out) {
    if (!json.is_number()) return false;
    const double value = json.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

bool ReadValue(const Json& json, bool& out) {
    if (!json.is_boolean()) return false;
    out = json.get<bool>();
    return true;
}

bool ReadValue(const Json& json, std::string& out) {
    if (!json.is_string()) return false;
    out = json.get<std::string>();
    return true;
}

// A list is taken whole or not at all.
template <typename T>
bool ReadList(const Json& json, std::vector<T>& out) {
    if (!json.is_array()) return false;
    std::vector<T> values;
    values.reserve(json.size());
    for (const Json& element : json) {
        T value{};
        if (!ReadValue(element, value)) return false;
        values.push_back(value);
    }
    out = std::move(values);
    return true;
}

class JsonFieldReader final : public FieldVisitor {
public:
    explicit JsonFieldReader(const Json& object) : object_(object) {}

    void Field(const char* name, int& value) override { ReadScalar(name, value); }
    void Field(const char* name, float& value) override { ReadScalar(name, value); }
    void Field(const char* name, bool& value) override { ReadScalar(name, value); }
    void Field(const char* name, std::string& value) override { ReadScalar(name, value); }
    void Field(const char* name, std::vector<int>& value) override { ReadVector(name, value); }
    void Field(const char* name, std::vector<bool>& value) override { ReadVector(name, value); }
    void Field(const char* name, std::vector<std::string>& value) override { ReadVector(name, value); }

private:
    const Json* Find(const char* name) const {
        const auto it = object_.find(name);
        return it == object_.end() ? nullptr : &*it;
    }

    template <typename T>
    void ReadScalar(const char* name, T& value) const {
        const Json* stored = Find(name);
        T parsed{};
        if (stored != nullptr && ReadValue(*stored, parsed)) value = std::move(parsed);
    }

    template <typename T>
    void ReadVector(const char* name, std::vector<T>& value) const {
        const Json* stored = Find(name);
        if (stored != nullptr) ReadList(*stored, value);
    }

    const Json& object_;
};

}  // namespace

Json RecordToJson(Record& record) {
    Json object = Json::object();
    JsonFieldWriter writer(object);
    record.VisitFields(writer);
    return object;
}

void RecordFromJson(const Json& object, Record& record) {
    if (!object.is_object()) return;
    JsonFieldReader reader(object);
    record.VisitFields(reader);
}

}  // namespace platform
