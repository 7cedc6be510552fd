#pragma once

#include "foundation/Version.h"

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>

namespace ember::inline foundation {

// Forgiving reads: whatever is missing or unreadable gives false or 0.
namespace XmlUtils {

// The first element of that name at any depth below the parent, or a null node.
pugi::xml_node GetChildNode(pugi::xml_node parentNode, std::string_view key);
// All the text inside that element.
std::optional<std::string> GetChildNodeString(pugi::xml_node parentNode, std::string_view key);
bool GetChildNodeBool(pugi::xml_node parentNode, std::string_view key);
int32_t GetChildNodeInt(pugi::xml_node parentNode, std::string_view key);
uint32_t GetChildNodeUInt(pugi::xml_node parentNode, std::string_view key);
int64_t GetChildNodeLong(pugi::xml_node parentNode, std::string_view key);

// Empty for a missing attribute, nothing for a null node.
std::optional<std::string> GetAttributeString(pugi::xml_node node, const char* key);
bool GetAttributeBool(pugi::xml_node node, const char* key);
int32_t GetAttributeInt(pugi::xml_node node, const char* key);
int64_t GetAttributeLong(pugi::xml_node node, const char* key);
// A decimal comma is accepted too, and "NaN" is 0.
float GetAttributeFloat(pugi::xml_node node, const char* key);
double GetAttributeDouble(pugi::xml_node node, const char* key);

} // namespace XmlUtils

// A version as XML: <Version>1.4.2</Version>.
class VersionXml {
public:
    VersionXml() = default;
    VersionXml(Version version) : _version(version) {}
    explicit VersionXml(pugi::xml_node element) { SetValue(element.text().get()); }

    const std::optional<Version>& GetVersion() const { return _version; }
    // Empty when no version is held. Setting throws for anything but a version.
    std::string Value() const { return _version ? _version->ToString() : ""; }
    void SetValue(std::string_view text) { _version = Version::Parse(text); }
    std::string ToString() const { return Value(); }

    void AppendTo(pugi::xml_node parent) const { parent.append_child("Version").text().set(Value().c_str()); }

private:
    std::optional<Version> _version;
};

} // namespace ember::inline foundation
