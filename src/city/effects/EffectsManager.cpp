/*
 * Shows rewards as icons that drop where they were earned and then fly to a button of the main
 * screen, or to the middle when that screen is not there. Each reward gets its own pool of icons,
 * and each icon runs a drop followed by a flight. The manager is initialized first for the game
 * and then for each city. Effects are tied to the city's cancellation source as well as to the
 * caller's token, so releasing the city stops them.
 */
#include "city/effects/EffectsManager.h"

#include "adventure/AdventureManager.h"
#include "adventure/ui/world/WorldAttachSystem.h"
#include "base/Numeric.h"
#include "base/ScopeExit.h"
#include "city/config/CityConfig.h"
#include "city/economy/CityHeroShardRewards.h"
#include "city/economy/CityResourceRewards.h"
#include "city/effects/EffectsConfig.h"
#include "city/root/CityCore.h"
#include "city/root/Pivots.h"
#include "city/screens/main/CityMainUI.h"
#include "engine/Waits.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "foundation/AsyncTaskExtensions.h"
#include "foundation/Random.h"
#include "session/Configs.h"
#include "session/Constants.h"
#include "session/Descriptions.h"
#include "session/GameSession.h"
#include "sound/SoundManager.h"
#include "ui/UIUtils.h"
#include "ui/UiManager.h"
#include "ui/effects/PooledObject.h"
#include "ui/effects/UiFlyIcon.h"
#include "ui/widgets/ResourceAddedFx.h"

namespace ember::city {
namespace {

using session::Constants;
using session::GameSession;
using session::IReward;
namespace UIUtils = ui::UIUtils;

// The upper bound for one reward, whatever the configuration asks for.
constexpr int MostIcons = 10;

template <class... Kinds>
bool IsAnyOf(const IReward& reward) {
    return (dynamic_cast<const Kinds*>(&reward) || ...);
}

bool IsHeroShard(const IReward& reward) {
    return IsAnyOf<CityHeroShardReward, CityHeroShardRandomReward>(reward);
}

// Gems and energy have targets of their own. Any other item goes on through the checks below and,
// being no hero reward, ends at the resources button.
std::string_view TargetIdOf(const IReward& reward) {
    if (const auto* item = dynamic_cast<const session::IItemResource*>(&reward)) {
        if (item->GetItemId() == session::ItemId::Gem)
            return Constants::FlyDestinationGemIconId;
        if (item->GetItemId() == session::ItemId::Energy)
            return Constants::FlyDestinationEnergyIconId;
    }
    if (IsHeroShard(reward) || IsAnyOf<CityHeroExpReward, CityHeroExpDynamicReward>(reward))
        return Constants::FlyDestinationHeroesBtnId;
    return Constants::FlyDestinationResourcesBtnId;
}

SceneObject& EffectsCanvas() {
    return GameSession::GetUiManager().CommonCanvas().Owner();
}

// The icons of one effect, in a container that goes when the effect does, and takes their tweens with it.
class IconPool {
public:
    explicit IconPool(const Template& icon) : _icon(icon), _root(SceneObject::Create("poolRoot", &EffectsCanvas())) {
        RectTransform::Of(*_root);
    }
    IconPool(const IconPool&) = delete;
    ~IconPool() { Destroy(); }

    // False once the canvas has gone.
    bool Exists() const { return static_cast<bool>(_root); }

    // May be called twice: the effect calls it when it finishes, and the destructor then finds the
    // handle empty. When the effect ends early by an exception, the destructor does the work
    // alone.
    void Destroy() {
        if (_root)
            _root->DestroyNow();
    }

    // Takes the first free entry or adds a new instance under the root. The reference is to the
    // scene object and not to the vector's entry, so it outlasts the vector's growth.
    SceneObject& GetFromPool() {
        auto entry = std::ranges::find(_objects, true, &ui::PooledObject::IsFree);
        if (entry == _objects.end())
            entry = _objects.insert(entry, {_icon.Instantiate(_root)});
        entry->IsFree = false;
        return *entry->Instance;
    }

private:
    const Template& _icon;
    Handle<SceneObject> _root;
    std::vector<ui::PooledObject> _objects;
};

} // namespace

EffectsManager::EffectsManager() = default;
EffectsManager::~EffectsManager() = default;

// Has to come before the overload for a city, which adds its sounds to the object made here.
void EffectsManager::Initialize() {
    const EffectsConfig& config = GameSession::GetConfigs().GetEffectsConfig();
    _iconConfig = &config.IconsConfig();
    _soundsConfig = std::make_unique<SoundsEffectsRuntimeConfig>(config.SoundsConfig());
}

void EffectsManager::Initialize(const CityCore& core) {
    _cancellationTokenSource.emplace();
    if (const CitySoundConfig* sounds = core.GetCityConfig().SoundConfig())
        Required(_soundsConfig).Initialize(sounds->CityResourceDropSounds());
}

// Cancels the effects linked to the city and drops its sounds. The common sounds and the icon
// settings stay for the next city.
void EffectsManager::Release() {
    TryCancelAndDispose(_cancellationTokenSource);
    if (_soundsConfig)
        _soundsConfig->Release();
}

// Releases first, while the sounds are still there to be cleared.
void EffectsManager::Dispose() {
    Release();
    _iconConfig = nullptr;
    _soundsConfig.reset();
}

// The reward is held by value because the coroutine reads it again after its waits, up to the last
// notice to the destination.
Task<> EffectsManager::StartFlyItemUIEffect(std::shared_ptr<const IReward> reward, Vec3 startWorldPosition,
                                            Action onFirstComplete, Action onLastComplete, CancellationToken token) {
    // With nothing to show, both callbacks still run, so that whoever waits for them can go on.
    if (!Icons().IconTemplate) {
        onFirstComplete();
        onLastComplete();
        co_return;
    }
    const CancellationSource cancellation = LinkToCity(token);
    const auto description = Required(reward).GetDescription(session::RewardDescriptionType::FlyIcon);
    const Sprite* sprite = co_await description.GetIconSprite(cancellation.Token());

    // Looked up after the wait for the sprite, so it is the screen that is there when the icons
    // start. It is held by a handle because it may close during the flight.
    const Handle<IFlyIconDestination> destination = FindDestination();
    const std::string_view targetId = TargetIdOf(*reward);
    destination->NotifyFlyStart(targetId, *reward);
    const Vec3 end = destination->GetFlyEndPosition(targetId);
    PlayRewardSound(*reward);

    IconPool pool(*Icons().IconTemplate);
    std::vector<Task<>> flights;
    for (int left = CountIcons(description.CountGrade()); left > 0; --left) {
        const auto icon = TransformExtensions::GetComponentSafe<ui::UiFlyIcon>(pool.GetFromPool());
        icon->SetIcon(sprite);
        icon->SetText([count = description.CountText()] { return count.GetLocalizedText(); });
        // The icon launched first takes the callback and leaves an empty one to the rest, so it is
        // called for one landing only.
        flights.push_back(FlyIconAsync(icon, DropIconAsync(icon, startWorldPosition, cancellation.Token()), end,
                                       std::exchange(onFirstComplete, {}), cancellation.Token()));
    }
    co_await WhenAll(std::move(flights));

    // The wait can end because the canvas went and took the icons along. Then neither the last
    // callback nor the notice of the end is given.
    if (!pool.Exists())
        co_return;
    onLastComplete();
    pool.Destroy();
    if (destination)
        destination->NotifyFlyEnd(targetId, *reward);
}

// Staggers the rewards: the next one starts when the first icon of the one before has landed,
// while the remaining icons are still on their way. The final wait covers all the effects begun.
Task<> EffectsManager::PlayRewardsFlyEffectAsync(session::Rewards rewards, Vec3 startWorldPosition,
                                                 CancellationToken token) {
    const CancellationSource cancellation = LinkToCity(token);
    std::vector<Task<>> effects;
    for (const auto& reward : rewards) {
        effects.push_back(
            PlayResourceAddEffectAsync(Required(reward).GetDescription(session::RewardDescriptionType::FlyIcon),
                                       startWorldPosition, cancellation.Token()));
        const TaskCompletionSource<> firstLanded;
        effects.push_back(StartFlyItemUIEffect(
            reward, startWorldPosition, [firstLanded] { firstLanded.TrySetResult(); }, {}, cancellation.Token()));
        // A flight can end without a landing.
        effects.back().ContinueWith([firstLanded] { firstLanded.TrySetResult(); });
        // Both the landing and the end of the flight complete this source, and the later of the
        // two has no effect. Since a cancelled flight also gets here, the token is checked before
        // the next reward starts.
        co_await firstLanded.GetTask();
        cancellation.Token().ThrowIfCancellationRequested();
    }
    co_await WhenAll(std::move(effects));
}

Task<> EffectsManager::DropIconAsync(Handle<ui::UiFlyIcon> icon, Vec3 startWorldPosition, CancellationToken token) {
    const FlyIconsEffectsConfig& config = Icons();
    // Points the sideways bounce at the middle: a start at 0.3 of the screen's width gives 1, to
    // the right, and one at 0.7 gives -1.
    const float inwards = UIUtils::WorldToScreenPosition(startWorldPosition).x < 0.5f ? 1 : -1;
    // The start is projected anew at every step, so that the icons stay with it while the camera moves.
    const auto show = [icon, &config, startWorldPosition, inwards](float progress) {
        SceneObject& object = icon->Owner();
        // The projected point is converted to the parent's space, because the bounce is added in
        // local units.
        const Vec2 start = object.Parent()->InverseTransformPoint(UIUtils::WorldToUIPosition(startWorldPosition));
        const Vec2 bounce(config.DropBounceXCurve.Evaluate(progress) * inwards,
                          config.DropBounceCurve.Evaluate(progress));
        object.SetLocalPosition({start + bounce, 0});
        object.SetLocalScale(Vec3(config.DropScaleCurve.Evaluate(progress)));
        icon->SetAlpha(config.DropAlphaCurve.Evaluate(progress));
    };
    // Hidden until the tween's callback shows it, as it has no proper position before the first
    // step.
    icon->Owner().SetActive(false);
    return Tween(
               icon, Random::Range(config.DropDuration.x, config.DropDuration.y),
               [icon] { icon->Owner().SetActive(true); }, show)
        .SetDelay(config.DropDelay)
        .SetEase(Ease::Linear)
        .Wait(token);
}

// Flies along a quadratic curve from where the drop ended to the target, with its bend drawn for
// each icon.
Task<> EffectsManager::FlyIconAsync(Handle<ui::UiFlyIcon> icon, Task<> drop, Vec3 end, Action onLanded,
                                    CancellationToken token) {
    co_await drop;
    if (!icon)
        co_return;

    const FlyIconsEffectsConfig& config = Icons();
    // Read only after the drop, so that place and scale carry on without a jump. The scale curve
    // multiplies the drop's last scale: 0.8 at a curve value of 0.5 gives 0.4.
    const Vec3 start = icon->Owner().Position();
    const Vec3 scale = icon->Owner().LocalScale();
    const Vec3 ratio{Random::Range(config.FlyMinOffsetRatio.x, config.FlyMaxOffsetRatio.x),
                     Random::Range(config.FlyMinOffsetRatio.y, config.FlyMaxOffsetRatio.y), 0};
    // From (0, 0) to (100, 200) with ratios of 0.2 and 0.8, the control point is (20, 160).
    // Halfway, the icon is at (35, 130), where a straight path would have (50, 100). The ratio of
    // 0 for z keeps the control point at the start's depth.
    const Vec3 control = start + ratio * (end - start);
    const auto show = [=, &config](float t) {
        icon->Owner().SetPosition(glm::mix(glm::mix(start, control, t), glm::mix(control, end, t), t));
        icon->Owner().SetLocalScale(scale * config.FlyScaleCurve.Evaluate(t));
        icon->SetAlpha(config.FlyAlphaCurve.Evaluate(t));
    };
    co_await Tween(icon, Random::Range(config.FlyDuration.x, config.FlyDuration.y), {}, show)
        .SetDelay(config.FlyDelay)
        .SetEase(Ease::InQuad)
        .Wait(token);
    // An icon that went during the flight reports no landing.
    if (icon)
        onLanded();
}

// On the land, the indicator lies on the world canvas beneath the screens and the adventure keeps it over the point
// where the rewards were earned; without a land, it follows that point on the effects' own canvas.
Task<> EffectsManager::PlayResourceAddEffectAsync(session::RewardDescription description, Vec3 worldPosition,
                                                  CancellationToken token) {
    if (!Icons().ResourceTemplate)
        co_return;
    const adventure::AdventureManager* adventure = adventure::AdventureManager::Instance();
    const adventure::IAdventureContext* land = adventure ? &adventure->Context() : nullptr;
    // The land is used only with both its canvas and its attach system; lacking either, the
    // indicator is moved by hand below.
    if (land && (!land->WorldCanvas() || !land->WorldAttachSystem()))
        land = nullptr;
    const auto indicator = Icons().ResourceTemplate->Instantiate<ui::ResourceAddedFx>(
        land ? &land->WorldCanvas()->Owner() : &EffectsCanvas());
    // Runs on each way out, cancellation included. The indicator may have gone with its canvas
    // before that, hence the check.
    const ScopeExit remove([indicator] {
        if (indicator)
            indicator->Owner().Destroy();
    });
    if (land) {
        indicator->Owner().SetLocalScale(Vec3(1));
        const Handle<adventure::TransformWorldAttachTarget> target =
            adventure::WorldAttackUtils::AttachTransformWorldAttachTarget(indicator->Owner());
        target->SetPivot(std::make_shared<FallbackPivot>(PivotType::Middle, worldPosition));
        land->WorldAttachSystem()->AddTarget(*target);
        co_await indicator->PlayAsync(std::move(description), token);
        co_return;
    }
    const Task<> life = indicator->PlayAsync(std::move(description), token);
    // Places the indicator anew each frame, until it has finished or is gone.
    while (indicator && life.IsPending()) {
        indicator->Owner().SetPosition(UIUtils::WorldToUIPosition(worldPosition));
        co_await NextFrame(token);
    }
    // Awaited even when already finished, so that a failure in it reaches the caller.
    co_await life;
}

// The first kind that matches decides. An item without an entry gets the default sound and is not
// tried as a city resource or a shard.
std::optional<sound::SoundSettingsRuntime> EffectsManager::GetRewardSound(const IReward& reward) const {
    const SoundsEffectsRuntimeConfig& sounds = Required(_soundsConfig);
    const sound::EffectSoundSettings* own = nullptr;
    if (const auto* item = dynamic_cast<const session::IItemResource*>(&reward)) {
        if (const auto found = sounds.ItemDropSounds.find(item->GetItemId()); found != sounds.ItemDropSounds.end())
            own = &found->second;
    } else if (const auto* resource = dynamic_cast<const ICityResource*>(&reward)) {
        own = sounds.TryGetDropSound(resource->Guid());
    } else if (IsHeroShard(reward)) {
        own = &sounds.HeroShardDropSound;
    }
    return (own ? *own : sounds.DefaultDropSound).ToSoundSettings();
}

void EffectsManager::PlayRewardSound(const IReward& reward) const {
    if (const auto settings = GetRewardSound(reward))
        sound::SoundManager::Instance().Play(*settings);
}

Vec3 EffectsManager::GetFlyEndPosition(std::string_view) const {
    return UIUtils::GetUIPositionPercent(0.5f, 0.5f);
}

const FlyIconsEffectsConfig& EffectsManager::Icons() const {
    return Required(_iconConfig);
}

// Without a city the default token stands in, and the caller's alone can cancel.
CancellationSource EffectsManager::LinkToCity(const CancellationToken& token) const {
    return CancellationSource::Linked(
        {token, TryGetCancellationToken(_cancellationTokenSource).value_or(CancellationToken())});
}

// The manager is itself a destination, so there is one to fly to even without the main screen.
Handle<ui::IFlyIconDestination> EffectsManager::FindDestination() {
    if (const auto mainScreen = GameSession::GetUiManager().TryGetUi<CityMainUI>())
        return mainScreen;
    return this;
}

// A grade of 50 reads the curve at 0.5, and grades over 100 read it at 1. A result of 14 becomes
// 10 and one of 0 becomes 1, so at least one icon flies and can report its landing. A grade of 0
// takes the fixed count, within the same bounds.
int EffectsManager::CountIcons(uint8_t countGrade) const {
    int count = Icons().CountInstances;
    if (countGrade > 0) {
        const float graded = Icons().CountInstancesGrade.Evaluate(std::min(countGrade / 100.f, 1.f));
        // An infinite curve value gives a single icon, where the saturating cast and the clamp
        // would make the most of a positive one.
        count = std::isinf(graded) ? 1 : SaturatingCast(graded);
    }
    return std::clamp(count, 1, MostIcons);
}

} // namespace ember::city
