/*
 * Holds shader values and keywords in short unsorted lists that are searched from the front. Set
 * keeps one entry for an id, whatever kind of value it held before.
 */
#include "engine/render/PropertyBlock.h"

#include <algorithm>

namespace ember::inline engine {

void PropertyBlock::Set(ShaderId id, ShaderValue value) {
    for (auto& [key, held] : _values) {
        if (key == id) {
            held = std::move(value);
            return;
        }
    }
    _values.emplace_back(id, std::move(value));
}

Color PropertyBlock::GetColor(ShaderId id) const {
    const Vec4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

// The pointer leads into the list, so it must not be kept across a Set, Remove or Clear.
const ShaderValue* PropertyBlock::Find(ShaderId id) const {
    for (const auto& [key, value] : _values) {
        if (key == id)
            return &value;
    }
    return nullptr;
}

void PropertyBlock::Remove(ShaderId id) {
    std::erase_if(_values, [id](const auto& entry) { return entry.first == id; });
}

void ShaderInputs::SetKeyword(ShaderId keyword, bool enabled) {
    // Erased first even when enabling, so a keyword is listed once; enabling it again moves it to
    // the end.
    std::erase(_keywords, keyword);
    if (enabled)
        _keywords.push_back(keyword);
}

bool ShaderInputs::IsKeywordEnabled(ShaderId keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

} // namespace ember::inline engine
