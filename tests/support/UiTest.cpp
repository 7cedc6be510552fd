#include "support/UiTest.h"

#include "engine/input/Input.h"
#include "engine/text/Text.h"
#include "localization/LocalizationManager.h"

namespace ember::test {
namespace {

constexpr int DebounceFrames = 8;

struct LoadedTexts {
    bool loaded = false;
};

} // namespace

std::string UiTest::TextOf(const Component& screen, std::string_view path) {
    return screen.Owner().FindBelow(path)->GetComponentInChildren<Text>()->GetText();
}

void UiTest::Tap(const Component& screen, std::string_view path) {
    Tap(RectTransform::Of(*screen.Owner().FindBelow(path)).ScreenRect().Center());
}

void UiTest::Tap(Vec2 point) {
    GetInput().Press(point);
    GetInput().Release(point);
    Step(2 + DebounceFrames);
}

void UiTest::PressEscape() {
    GetInput().PressKey(Key::Escape);
    GetInput().ReleaseKey(Key::Escape);
    Step(2 + DebounceFrames);
}

void UiTest::LoadTexts() {
    if (!std::exchange(Engine::Service<LoadedTexts>().loaded, true))
        Await(localization::LocalizationManager::Instance().Initialize(Language::EN));
}

} // namespace ember::test
