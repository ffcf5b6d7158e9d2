#pragma once

#include <string>
#include <vector>

namespace platform {

// Sees each stored field of a record by name; the save store writes or reads through it.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(const char* name, int& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, std::string& value) = 0;
    virtual void Field(const char* name, std::vector<int>& value) = 0;
    virtual void Field(const char* name, std::vector<bool>& value) = 0;
    virtual void Field(const char* name, std::vector<std::string>& value) = 0;
};

}  // namespace platform
