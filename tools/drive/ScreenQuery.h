#pragma once

#include "engine/scene/SceneObject.h"

#include <cstddef>
#include <optional>
#include <utility>

// What a player could see and reach on the screen as it is now. Rectangles and points are the engine's: y is up.
namespace ember::drive {

// The active objects called `name`. In a path such as "Settings/Close" the earlier names are ancestors at any distance.
std::vector<Handle<SceneObject>> FindActive(std::string_view name);

// What shows of an interface object, or of the models of one in the world. Nothing when it is transparent, clipped
// away or off the screen.
std::optional<Rect> VisibleRect(const SceneObject& object);

// Whether the object itself answers to a press.
bool IsControl(const SceneObject& object);

// A point where a press reaches the object. Nothing when it is not visible, or the interface covers it.
std::optional<Vec2> TapPoint(const SceneObject& object);

// The visible labels on the object and below it, without markup.
std::vector<std::string> VisibleTexts(const SceneObject& object);

// Where the graphics at and below the objects called `name` stand in the drawing order, back to front: the first and
// the last. Nothing when there are none.
std::optional<std::pair<size_t, size_t>> DrawnAt(std::string_view name);

// One line for each visible control and label, back to front. Its rectangle is measured from the top left.
std::string DescribeScreen();

} // namespace ember::drive
