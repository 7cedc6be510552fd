/*
 * Finds XML elements and attributes through pugixml and converts their text to numbers and
 * booleans. The typed getters fetch a string with GetChildNodeString or GetAttributeString and
 * pass it to Read, which decides what absent or unreadable text becomes. An empty optional means
 * that there was no node, while an empty string means a node without that text or attribute.
 */
#include "foundation/XmlUtils.h"

#include "foundation/Parsing.h"
#include "foundation/StringUtils.h"

namespace ember::inline foundation::XmlUtils {
namespace {

// Joins text and CDATA in document order, including what lies inside nested elements.
struct TextCollector : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node& node) override {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
        return true;
    }

    std::string text;
};

template <class T>
T Read(const std::optional<std::string>& text) {
    // An empty optional and the exact text "NaN" give the type's zero value without reaching a
    // parser.
    if (!text || *text == "NaN")
        return {};
    // Commas are replaced for every numeric type, integers included.
    if constexpr (std::is_same_v<T, bool>)
        return TryParseBool(*text).value_or(false);
    else
        return TryParseNumber<T>(StringUtils::Replace(*text, ",", ".")).value_or(0);
}

} // namespace

pugi::xml_node GetChildNode(pugi::xml_node parentNode, std::string_view key) {
    // The type test matters because processing instructions carry names as well.
    return parentNode.find_node(
        [&](pugi::xml_node node) { return node.type() == pugi::node_element && node.name() == key; });
}

std::optional<std::string> GetChildNodeString(pugi::xml_node parentNode, std::string_view key) {
    pugi::xml_node child = GetChildNode(parentNode, key);
    // Returning here keeps a missing element apart from one that is present but empty.
    if (!child)
        return std::nullopt;
    TextCollector collector;
    child.traverse(collector);
    return collector.text;
}

bool GetChildNodeBool(pugi::xml_node parentNode, std::string_view key) {
    return Read<bool>(GetChildNodeString(parentNode, key));
}

int32_t GetChildNodeInt(pugi::xml_node parentNode, std::string_view key) {
    return Read<int32_t>(GetChildNodeString(parentNode, key));
}

uint32_t GetChildNodeUInt(pugi::xml_node parentNode, std::string_view key) {
    return Read<uint32_t>(GetChildNodeString(parentNode, key));
}

int64_t GetChildNodeLong(pugi::xml_node parentNode, std::string_view key) {
    return Read<int64_t>(GetChildNodeString(parentNode, key));
}

std::optional<std::string> GetAttributeString(pugi::xml_node node, const char* key) {
    if (!node)
        return std::nullopt;
    // For a missing attribute pugixml hands back a null attribute, whose value is an empty string
    // and not a null pointer.
    return node.attribute(key).value();
}

bool GetAttributeBool(pugi::xml_node node, const char* key) {
    return Read<bool>(GetAttributeString(node, key));
}

int32_t GetAttributeInt(pugi::xml_node node, const char* key) {
    return Read<int32_t>(GetAttributeString(node, key));
}

int64_t GetAttributeLong(pugi::xml_node node, const char* key) {
    return Read<int64_t>(GetAttributeString(node, key));
}

float GetAttributeFloat(pugi::xml_node node, const char* key) {
    return Read<float>(GetAttributeString(node, key));
}

double GetAttributeDouble(pugi::xml_node node, const char* key) {
    return Read<double>(GetAttributeString(node, key));
}

} // namespace ember::inline foundation::XmlUtils
