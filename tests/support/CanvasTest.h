#pragma once

#include "engine/canvas/RectTransform.h"
#include "support/EngineTest.h"

namespace ember::test {

// A test with one interface tree on a screen of 1000 x 1000 pixels, and a pointer to work it with.
class CanvasTest : public EngineTest {
protected:
    // Shows objects, given as the JSON of a "children" list, on an overlay canvas whose units are pixels.
    void Show(std::string_view children);

    SceneObject& Named(std::string_view path) const;
    RectTransform& RectOf(std::string_view path) const { return RectTransform::Of(Named(path)); }
    template <class T>
    T& Get(std::string_view path) const {
        return *Named(path).GetComponent<T>();
    }
    // Whether an object covers these pixels, counted from the bottom-left corner.
    testing::AssertionResult IsAt(std::string_view path, const Rect& expected) const;

    // Each takes a frame.
    void Press(Vec2 point);
    void MoveTo(Vec2 point);
    void Release();
    void Tap(Vec2 point);
    void Tap(std::string_view path) { Tap(RectOf(path).ScreenRect().Center()); }

    Handle<SceneObject> _root;
};

} // namespace ember::test
