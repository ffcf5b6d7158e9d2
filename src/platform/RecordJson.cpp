/*
 * Converts records to JSON text and back through two field visitors, so a record's single
 * VisitFields drives both directions. The writer appends each visited field to a caller's string,
 * opening the object with the first field and leaving the closing brace to WriteRecordJson. The
 * reader looks each visited name up in a parsed object, assigns values that fit and counts those
 * that do not. Parsed JSON is made from the written text, so both forms follow the same rules.
 */
#include "platform/RecordJson.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// Appends each field as JSON text; nothing here allocates once `out` has the capacity.
class JsonTextWriter final : public FieldVisitor {
public:
    explicit JsonTextWriter(std::string& out) : out_(out) {}

    void Field(const char* name, int& value) override {
        Name(name);
        Number(value);
    }
    void Field(const char* name, float& value) override {
        Name(name);
        Number(value);
    }
    void Field(const char* name, bool& value) override {
        Name(name);
        Bool(value);
    }
    void Field(const char* name, std::string& value) override {
        Name(name);
        Text(value);
    }
    void Field(const char* name, std::vector<int>& value) override { List(name, value); }
    void Field(const char* name, std::vector<bool>& value) override { List(name, value); }
    void Field(const char* name, std::vector<std::string>& value) override { List(name, value); }

private:
    // The opening brace comes with the first name, so a record without fields leaves the text
    // empty.
    void Name(const char* name) {
        out_ += first_ ? '{' : ',';
        first_ = false;
        Text(name);
        out_ += ':';
    }

    void Number(int value) {
        // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of
        // room.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out_.append(digits, end);
    }

    // Widened, in the shortest text that reads back as the same double, so every float comes back exactly.
    void Number(float value) {
        // JSON has no notation for NaN or infinity. Reading the null back is refused by the float
        // reader, so the field keeps its value and counts as rejected.
        if (!std::isfinite(value)) {
            out_ += "null";
            return;
        }
        char digits[32];
        // 0.1f becomes 0.10000000149011612, and the shortest form of a double needs at most 24
        // characters.
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value)).ptr;
        out_.append(digits, end);
        // Marked as a fraction, so that -0 keeps its sign when read back.
        if (std::find_if(digits, end, [](char c) { return c == '.' || c == 'e'; }) == end) out_ += ".0";
    }

    void Bool(bool value) { out_ += value ? "true" : "false"; }

    void Text(std::string_view text) {
        out_ += '"';
        std::size_t i = 0;
        while (i < text.size()) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c >= 0x80) {
                // Malformed input advances by one byte, so a good character right after it
                // survives: C3 28 becomes U+FFFD followed by "(". Passing bad bytes through would
                // make the parse in RecordToJson throw.
                const std::size_t length = Utf8Length(text, i);
                if (length == 0) {
                    out_ += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no valid sequence
                    ++i;
                } else {
                    out_.append(text.substr(i, length));
                    i += length;
                }
                continue;
            }
            Escaped(c);
            ++i;
        }
        out_ += '"';
    }

    void Escaped(unsigned char c) {
        switch (c) {
            case '"':
                out_ += "\\\"";
                return;
            case '\\':
                out_ += "\\\\";
                return;
            case '\n':
                out_ += "\\n";
                return;
            case '\r':
                out_ += "\\r";
                return;
            case '\t':
                out_ += "\\t";
                return;
            case '\b':
                out_ += "\\b";
                return;
            case '\f':
                out_ += "\\f";
                return;
            default:
                break;
        }
        if (c >= 0x20) {
            out_ += static_cast<char>(c);
            return;
        }
        constexpr char kHex[] = "0123456789abcdef";
        const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xf]};
        out_.append(escape, sizeof escape);
    }

    // Length of the well-formed UTF-8 sequence at `at`, or 0.
    static std::size_t Utf8Length(std::string_view text, std::size_t at) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
        const unsigned char lead = byte(at);
        std::size_t length = 0;
        // These bounds apply to the second byte alone, where some leads allow less than the usual
        // 80 to bf; later bytes are held to the full range.
        unsigned char low = 0x80;
        unsigned char high = 0xbf;
        // c0 and c1 are left out because they could only start overlong forms of ASCII.
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            // A lower second byte would be an overlong form here, as it would after f0 below 90;
            // after f4, one above 8f would pass U+10FFFF.
            if (lead == 0xe0) low = 0xa0;
            if (lead == 0xed) high = 0x9f;  // no surrogates
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            if (lead == 0xf0) low = 0x90;
            if (lead == 0xf4) high = 0x8f;
        } else {
            return 0;
        }
        // Must come before the continuation bytes are read, since a sequence may be cut off by the
        // end of the text.
        if (at + length > text.size()) return 0;
        // ED A0 80 would encode the surrogate U+D800: a0 is above the 9f limit, so the answer is
        // 0, and Text ends up writing one U+FFFD for each of the three bytes.
        if (byte(at + 1) < low || byte(at + 1) > high) return 0;
        for (std::size_t i = 2; i < length; ++i) {
            if (byte(at + i) < 0x80 || byte(at + i) > 0xbf) return 0;
        }
        return length;
    }

    template <typename T>
    void List(const char* name, const std::vector<T>& values) {
        Name(name);
        out_ += '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) out_ += ',';
            Element(values[i]);
        }
        out_ += ']';
    }
    void Element(int value) { Number(value); }
    void Element(bool value) { Bool(value); }
    void Element(const std::string& value) { Text(value); }

    std::string& out_;
    bool first_ = true;
};

bool ReadValue(const Json& json, int& out) {
    // Unsigned values go first because is_number_integer is true for them too, and
    // 18446744073709551615 read as a signed 64-bit value would be -1 and pass the range test. A
    // number with a fraction part, even 3.0, is refused.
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
    // Integers are accepted as well, so a stored 2 fills a float field.
    if (!json.is_number()) return false;
    const double value = json.get<double>();
    // The range is tested while the value is still a double, since converting one beyond the float
    // range, such as 1e39, is undefined.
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
    // Elements gather in a local list, so a bad one returns with `out` untouched. On success the
    // stored list replaces the old one, length included: [] empties the field.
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

// Matches fields by name, so the order of members does not matter and members the record never
// asks for are ignored. It holds a reference, so the object must outlive it.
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
    // The pointer leads into the object itself and is null when the name is absent.
    const Json* Find(const char* name) const {
        const auto it = object_.find(name);
        return it == object_.end() ? nullptr : &*it;
    }

    template <typename T>
    void ReadScalar(const char* name, T& value) {
        const Json* stored = Find(name);
        // An absent field is not a rejection: it keeps the value the record already had, so an
        // object stored without it still loads.
        if (stored == nullptr) return;
        T parsed{};
        if (ReadValue(*stored, parsed)) {
            value = std::move(parsed);
        } else {
            ++rejected_;
        }
    }

    template <typename T>
    void ReadVector(const char* name, std::vector<T>& value) {
        const Json* stored = Find(name);
        // The field can be passed directly because ReadList assigns it only on success; a list
        // with several bad elements counts once.
        if (stored != nullptr && !ReadList(*stored, value)) ++rejected_;
    }

public:
    int rejected() const { return rejected_; }

private:
    const Json& object_;
    int rejected_ = 0;
};

}  // namespace

void WriteRecordJson(Record& record, std::string& text) {
    // Clearing normally leaves the capacity in place, which is what makes reusing the string
    // worthwhile.
    text.clear();
    JsonTextWriter writer(text);
    record.VisitFields(writer);
    // Empty text means no field was visited. Otherwise the brace is already open, as in {"a":1,
    // and needs only its end.
    text += text.empty() ? "{}" : "}";
}

Json RecordToJson(Record& record) {
    std::string text;
    WriteRecordJson(record, text);
    // Parsing the text gives the caller what a later read would see, with replaced bytes and nulls
    // included.
    return Json::parse(text);
}

int RecordFromJson(const Json& object, Record& record) {
    // Returns 0 with the record untouched, the same count as a full success, so a caller that must
    // tell them apart has to check the type itself.
    if (!object.is_object()) return 0;
    JsonFieldReader reader(object);
    record.VisitFields(reader);
    return reader.rejected();
}

}  // namespace platform
