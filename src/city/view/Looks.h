#pragma once

#include "engine/scene/SceneObject.h"

namespace ember::inline engine {
class Asset;
}

// A look is what a building or an object shows: a model, or a template if it needs components (docs/city-view.md).
namespace ember::city::Looks {

// A copy under `parent`, at its origin. Throws for an asset that is neither.
Handle<SceneObject> Instantiate(const Asset& look, const Handle<SceneObject>& parent);

// Gives each node that is named after a template in "City/Fittings" a copy of it.
void AddFittings(SceneObject& look);

// `root` and everything below it, parents first.
std::vector<Handle<SceneObject>> Nodes(SceneObject& root);

// "Bed" for "Bed12".
std::string_view KindOf(std::string_view name);

// Round the meshes that are switched on, in the space of `root`. Of no size when there are none.
Bounds LocalBounds(const SceneObject& root);

} // namespace ember::city::Looks
