/*
 * Builds the start-up as a graph of twelve loaders: each is made and put in the list, then told
 * which loaders it has to wait for. The list shares ownership of them, and the raw pointers serve
 * only to connect them.
 */
#include "app/GameLoaders.h"

#include "services/ServiceLoaders.h"
#include "session/loading/Loaders.h"
#include "session/loading/PlayerProgressLoaders.h"
#include "session/loading/ScreenLoaders.h"
#include "shop/store/InappManager.h"

namespace ember::app {
namespace {

using namespace session;

template <class Loader, class... Arguments>
Loader* Add(GameLoaders& loaders, Arguments&... arguments) {
    // The arguments are taken as references to named objects, so one loader can be handed to
    // another, as the read loader is to the apply loader.
    const auto loader = std::make_shared<Loader>(arguments...);
    loaders.push_back(loader);
    return loader.get();
}

} // namespace

GameLoaders CreateGameLoaders() {
    // Within a frame they get their turns in this order.
    GameLoaders loaders;
    auto* analytics = Add<services::AnalyticsLoader>(loaders);
    auto* catalogue = Add<AssetCatalogueLoader>(loaders);
    auto* consent = Add<GDPRLoader>(loaders);
    auto* screen = Add<CreateLoadingUILoader>(loaders);
    auto* sound = Add<SoundManagerLoader>(loaders);
    auto* read = Add<PlayerProgressReadLoader>(loaders);
    auto* apply = Add<PlayerProgressApplyLoader>(loaders, *read);
    auto* localization = Add<LocalizationLoader>(loaders);
    auto* notifications = Add<services::LocalNotifLoader>(loaders);
    auto* configs = Add<ConfigsLoader>(loaders);
    auto* lobby = Add<InitialLobbyLoader>(loaders);
    auto* purchases = Add<shop::InappLoader>(loaders);

    // Analytics alone has no parent, so the other eleven wait for it, directly or through others.
    catalogue->AddParent({analytics});
    screen->AddParent({catalogue});
    consent->AddParent({screen});
    configs->AddParent({catalogue});
    read->AddParent({screen});
    // The branches join here: the longest way to the lobby is analytics, catalogue, screen, read
    // or consent, apply, localization, lobby, seven loaders in a row.
    apply->AddParent({read, configs, consent});
    purchases->AddParent({configs});
    sound->AddParent({apply});
    localization->AddParent({apply});
    notifications->AddParent({localization});
    lobby->AddParent({localization});
    return loaders;
}

} // namespace ember::app
