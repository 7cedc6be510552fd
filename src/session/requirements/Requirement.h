#pragma once

#include "base/Format.h"
#include "session/requirements/IRequirement.h"
#include "json/FieldConverter.h"

namespace ember::inline foundation {
struct Version;
}

namespace ember::session {

// MOD asks for a whole multiple. A comparison with an operator outside this list is false.
enum class Operator { EQ, NE, LT, LE, GT, GE, MOD };
DESCRIBE_ENUM(Operator, EQ, NE, LT, LE, GT, GE, MOD);

// Saves an operator as its sign. A text that is no sign reads as an operator outside the list.
class JsonConverterOperator final : public FieldConverter {
    static constexpr std::string_view VALUES[] = {"==", "!=", "<", "<=", ">", ">=", "MOD"};

    void Write(JsonWriter& writer, const TypeInfo& type, const void* field) const override;
    void Read(const JsonReader& reader, const JsonValue& json, const TypeInfo& type, void* field) const override;
};

// A comparing leaf, seen without the type of its value.
class IRequirementT : public IRequirement {
public:
    // The kind's name without its leading "Requirement".
    virtual std::string Parameter() const;
    virtual Operator GetOperator() const = 0;
    virtual std::string ValueText() const = 0;

    std::string ToString() const override { return Parameter(); }

    DESCRIBE(IRequirementT, IRequirement);
};

// The base of the leaves that compare a fact with an authored value. Their checkers call `Check`, below.
template <class T>
class Requirement : public IRequirementT {
public:
    Requirement() = default;
    Requirement(Operator comparison, T value) : _operator(comparison), _value(std::move(value)) {}

    Operator GetOperator() const override { return _operator; }
    const T& Value() const { return _value; }

    std::string ValueText() const override {
        if constexpr (std::is_enum_v<T>)
            return std::string(EnumName(_value));
        else
            return FormatValue(_value);
    }

private:
    Operator _operator = Operator::EQ;
    T _value{};
    DESCRIBE(Requirement, IRequirementT, SavedAs("Operator", _operator, Converter<JsonConverterOperator>()),
             SavedAs("Value", _value));
};

namespace RequirementExtensions {

// Floats are compared as whole numbers of this many parts.
inline constexpr int64_t PRECISION = 100'000'000;

bool Check(const Requirement<int>& requirement, int value);
bool Check(const Requirement<int64_t>& requirement, int64_t value);
bool Check(const Requirement<float>& requirement, float value);
// False when the requirement's text is no version.
bool Check(const Requirement<std::string>& requirement, const Version& value);

// Booleans, texts and enumerations are only equal or not.
template <class T>
bool Check(const Requirement<T>& requirement, const std::type_identity_t<T>& value) {
    return requirement.GetOperator() == (value == requirement.Value() ? Operator::EQ : Operator::NE);
}

} // namespace RequirementExtensions
} // namespace ember::session
