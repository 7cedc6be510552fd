/*
 * Delivers an icon as a task: a set reference is loaded, otherwise the sprite at hand, even null,
 * is returned as a finished result.
 */
#include "session/Descriptions.h"

#include "engine/render/Sprite.h"
#include "session/AssetHelper.h"

namespace ember::session {
namespace {

Task<const Sprite*> Load(AssetRef<Sprite> reference, CancellationToken token) {
    co_return co_await AssetHelper::LoadAssetAsyncByRef(reference, token);
}

} // namespace

Task<const Sprite*> DescriptionIcon::Get(const CancellationToken& token) const {
    return _reference ? Load(_reference, token) : FromResult(_sprite);
}

} // namespace ember::session
