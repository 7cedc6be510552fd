#pragma once

#include "support/SessionTest.h"
#include "ui/UiManager.h"

namespace ember::test {

// A session with its English texts loaded, and a pointer to work its screens with.
class UiTest : public SessionTest {
protected:
    static ui::UiManager& Ui() { return session::GameSession::GetUiManager(); }

    // Steps until the screen has been initialised.
    template <class T>
    Handle<T> Open(std::shared_ptr<ui::UIModel> model = {}) {
        LoadTexts();
        return Await(Ui().GetOrCreateUiAsync<T>(std::move(model)));
    }

    // `path` is that of an object anywhere below the screen.
    static std::string TextOf(const Component& screen, std::string_view path);
    // These go on until the buttons will take another press.
    void Tap(const Component& screen, std::string_view path);
    void Tap(Vec2 point);
    void PressEscape();

private:
    void LoadTexts();
};

} // namespace ember::test
