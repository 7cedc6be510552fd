#pragma once

#include "adventure/ui/world/UIComponent.h"
#include "engine/Math.h"
#include "localization/LocaleData.h"

#include <optional>

namespace ember::inline engine {
class Animator;
class RectTransform;
class Text;
} // namespace ember::inline engine

namespace ember::adventure {

enum class NotificationPositionType : int32_t { World = 0, ScreenCenter = 1, LastInputPosition = 2 };

// One short message over the map: a text to look up, or one to show as it is.
class NotificationModel final : public UIComponentModel {
public:
    // At the screen's centre.
    NotificationModel(localization::LocaleData localeData, IAdventureContext& context, bool clamp);
    NotificationModel(std::string text, IAdventureContext& context, bool clamp);
    // `worldPosition` is followed for `World`; without it the notification stands at the centre.
    NotificationModel(localization::LocaleData localeData, IAdventureContext& context,
                      NotificationPositionType positionType, std::optional<Vec3> worldPosition, bool clamp);
    NotificationModel(std::string text, IAdventureContext& context, NotificationPositionType positionType,
                      std::optional<Vec3> worldPosition, bool clamp);

    std::optional<localization::LocaleData> LocaleData;
    // Shown when there is no text to look up.
    std::string Text;
    std::optional<Vec3> WorldPosition;
    NotificationPositionType PositionType = NotificationPositionType::ScreenCenter;
    // The callers' wish; every notification is kept within the screen's width.
    bool Clamp = false;
};

// The view: its text, kept within the width of the screen, and one clip that is its whole appearance, after which it
// hides. Without a clip it hides as soon as it has shown.
class Notification final : public UIComponent {
public:
    NotificationModel& Model() const;

protected:
    Task<> ShowInitiation(ember::CancellationToken token) override;
    Task<> ShowCompletion(ember::CancellationToken token) override;

private:
    void OnAuthored() override;
    Task<> ShowContent(ember::CancellationToken token);
    Task<> PlayAsync(ember::CancellationToken token);
    // Moves the notification sideways until its text is all on the canvas.
    void AdjustTooltip();

    Handle<engine::Text> _text;
    Handle<RectTransform> _textTransform;
    Handle<Animator> _animation;
    DESCRIBE(Notification, UIComponent, _text, _textTransform, _animation);
};

// Shows the adventure's short messages, one at a time: a new one replaces the one on screen at once. One per
// adventure context.
class NotificationsController final : public Object {
public:
    explicit NotificationsController(IAdventureContext& context);
    ~NotificationsController() override;

    Task<> ShowAsync(localization::LocaleData localeData, bool clamp);
    Task<> ShowAsync(localization::LocaleData localeData, NotificationPositionType positionType,
                     std::optional<Vec3> worldPosition, bool clamp);
    Task<> ShowAsync(std::string text, NotificationPositionType positionType, std::optional<Vec3> worldPosition,
                     bool clamp);
    // Ends when the notification has shown, not when it has gone.
    Task<> ShowAsync(std::shared_ptr<NotificationModel> model);
    // The one on screen goes at once, as when another replaces it: a tooltip has opened to answer a later tap.
    void Dismiss();
    void Dispose();

    const std::shared_ptr<NotificationModel>& Active() const { return _active; }

private:
    Task<> ObserveAsync(Handle<Notification> view, std::shared_ptr<NotificationModel> model);
    void Place(SceneObject& object, const NotificationModel& model) const;

    IAdventureContext& _context;
    std::shared_ptr<NotificationModel> _active;
    CancellationSource _cancellationTokenSource;
};

} // namespace ember::adventure
