/*
 * Puts a canvas on the screen of a test engine and works it with a pointer. Show must come first,
 * as the lookups start from the root it creates. The pointer methods then feed the input and step
 * a frame, so their effect can be checked as soon as they return.
 */
#include "support/CanvasTest.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Template.h"

namespace ember::test {

void CanvasTest::Show(std::string_view children) {
    AddContent("Shown.json", fmt::format(R"({{"Canvas": {{}}, "EventSystem": {{}}, "children": [{}]}})", children));
    // Comes after AddContent, which restarts the engine and would lose the new size.
    GetScreen().Resize(1000, 1000);
    _root = Assets().Load<Template>("Shown").Instantiate();
    // Gives the canvas a frame before positions are read.
    Step();
}

SceneObject& CanvasTest::Named(std::string_view path) const {
    return *_root->FindBelow(path);
}

testing::AssertionResult CanvasTest::IsAt(std::string_view path, const Rect& expected) const {
    const Rect actual = RectOf(path).ScreenRect();
    // The tolerance covers the four numbers together: 0.03 off in both x and y is a distance of
    // 0.042 and passes, 0.04 in both is 0.057 and fails.
    if (glm::distance(Vec4(actual.Min(), actual.Size()), Vec4(expected.Min(), expected.Size())) < 0.05f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("{} is at {{{}, {}, {}, {}}}", path, actual.x, actual.y,
                                                      actual.width, actual.height);
}

void CanvasTest::Press(Vec2 point) {
    GetInput().Press(point);
    Step();
}

void CanvasTest::MoveTo(Vec2 point) {
    GetInput().Move(point);
    Step();
}

void CanvasTest::Release() {
    // Lets go wherever the last Press or MoveTo left the pointer, so a drag ends where it was
    // taken.
    GetInput().Release(GetInput().PointerPosition());
    Step();
}

// Takes two frames, so the interface sees the press and the release apart.
void CanvasTest::Tap(Vec2 point) {
    Press(point);
    Release();
}

} // namespace ember::test
