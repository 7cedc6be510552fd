/*
 * Compares facts with authored values for the leaf checkers, and names requirements for the log.
 * Integers go through CompareIntegers, which handles MOD itself and leaves the rest to Compare.
 * Floats are scaled to integers first, and versions go directly to Compare.
 */
#include "session/requirements/Requirement.h"

#include "base/Error.h"
#include "base/Numeric.h"
#include "foundation/Version.h"

namespace ember::session {
namespace {

template <class T>
bool Compare(const T& value, Operator comparison, const T& wanted) {
    switch (comparison) {
    case Operator::EQ: return value == wanted;
    case Operator::NE: return value != wanted;
    case Operator::LT: return value < wanted;
    case Operator::LE: return value <= wanted;
    case Operator::GT: return value > wanted;
    case Operator::GE: return value >= wanted;
    // Reached by MOD on versions and by an operator read from unknown text.
    default: return false;
    }
}

bool CompareIntegers(int64_t value, Operator comparison, int64_t wanted) {
    if (comparison != Operator::MOD)
        return Compare(value, comparison, wanted);
    // A remainder by zero is undefined, so it is settled here: the only multiple of 0 is 0.
    if (wanted == 0)
        return value == 0;
    // The smallest integer divided by -1 overflows.
    return wanted == -1 || value % wanted == 0;
}

int64_t Scale(float value) {
    // 0.25 becomes 25000000, so floats can share the integer comparison, MOD included.
    const float scaled = value * static_cast<float>(RequirementExtensions::PRECISION);
    return scaled == std::numeric_limits<float>::infinity() ? std::numeric_limits<int64_t>::min()
                                                            : SaturatingCast<int64_t>(scaled);
}

} // namespace

std::string IRequirement::ToString() const {
    // The type is looked up at run time, so a derived kind gives its own name.
    return DiagnosticName(typeid(*this));
}

std::string IRequirementT::Parameter() const {
    constexpr std::string_view Prefix = "Requirement";
    // The base version is named explicitly: the override in IRequirementT calls Parameter, and a
    // virtual call would recurse without end.
    const std::string name = IRequirement::ToString();
    return name.starts_with(Prefix) ? name.substr(Prefix.size()) : name;
}

namespace RequirementExtensions {

bool Check(const Requirement<int>& requirement, int value) {
    return CompareIntegers(value, requirement.GetOperator(), requirement.Value());
}

bool Check(const Requirement<int64_t>& requirement, int64_t value) {
    return CompareIntegers(value, requirement.GetOperator(), requirement.Value());
}

bool Check(const Requirement<float>& requirement, float value) {
    return CompareIntegers(Scale(value), requirement.GetOperator(), Scale(requirement.Value()));
}

bool Check(const Requirement<std::string>& requirement, const Version& value) {
    try {
        return Compare(value, requirement.GetOperator(), Version::Parse(requirement.Value()));
    } catch (const Error&) {
        // Text that cannot be parsed fails under every operator, NE included.
        return false;
    }
}

} // namespace RequirementExtensions
} // namespace ember::session
