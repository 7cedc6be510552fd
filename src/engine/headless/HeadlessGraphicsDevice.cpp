/*
 * Answers questions about support from the public settings, and turns draw calls into notes, each
 * with the target set at that moment. Present ends the frame by moving its notes to where the
 * accessors read them.
 */
#include "engine/headless/HeadlessGraphicsDevice.h"

#include <algorithm>

namespace ember::inline engine {

bool HeadlessGraphicsDevice::SupportsTarget(TextureFormat format) const {
    return std::find(targetFormats.begin(), targetFormats.end(), format) != targetFormats.end();
}

bool HeadlessGraphicsDevice::Create(const std::shared_ptr<RenderTexture>& target) {
    return SupportsTarget(target->Description().format) && std::max(target->Width(), target->Height()) <= maxTargetSize;
}

void HeadlessGraphicsDevice::Draw(const DrawCall& call) {
    _frame.push_back({call.geometry, call.program, call.pass, call.range, call.keywords, call.state, _target});
}

Picture HeadlessGraphicsDevice::ReadPixels(const std::shared_ptr<RenderTexture>& target) {
    _target = nullptr;
    return {target->Width(), target->Height()};
}

void HeadlessGraphicsDevice::Present(const std::shared_ptr<RenderTexture>&) {
    _target = nullptr;
    // Swapping and then clearing hands the finished frame over and lets both vectors keep their
    // room.
    _lastFrame.swap(_frame);
    _frame.clear();
    _lastClears.swap(_clears);
    _clears.clear();
}

} // namespace ember::inline engine
