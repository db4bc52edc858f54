#pragma once
// One typed value of an item's attribute map: none, a string, a signed 32-bit
// integer, a 32-bit float or a boolean.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

class FileNode;
class NodeFileWriteHandle;

class AttributeValue {
public:
    // The stored type codes; they are also the type byte of the serialised form.
    enum Type : int32_t { NONE = 0, STRING = 1, INTEGER = 2, FLOAT = 3, BOOLEAN = 4 };

    AttributeValue() = default;
    AttributeValue(const AttributeValue& other) = default;
    AttributeValue& operator=(const AttributeValue& other) = default;

    Type getType() const { return static_cast<Type>(value.index()); }

    void setString(std::string text) { value = std::move(text); }
    void setInteger(int32_t number) { value = number; }
    void setFloat(float number) { value = number; }
    void setBoolean(bool flag) { value = flag; }

    // Each answers none unless the value is of that type.
    const std::string* getString() const { return std::get_if<std::string>(&value); }
    std::optional<int32_t> getInteger() const;
    std::optional<float> getFloat() const;
    std::optional<bool> getBoolean() const;

    // Frees a held string, leaving no value; a value of another type stays.
    void clear();

    // The type byte and the value: a u32-long string, 4 bytes of integer or
    // float, one byte of boolean, nothing for none. False when the handle
    // refused a byte.
    bool write(NodeFileWriteHandle& writer) const;
    // Reads a type byte and its value; false on a short stream. An unknown
    // type byte (0 included) succeeds and leaves the value as it was.
    bool read(FileNode& stream);

private:
    std::variant<std::monostate, std::string, int32_t, float, bool> value;
};
