/*
 * Plays the part of a purchasing service with a dialog and a file. Connecting loads the unfinished
 * purchases and reports them again; selling shows the dialog and waits until the player has paid
 * or the dialog is gone. A purchase counts as paid while it is in _unfinished, where Pay puts it
 * and CompletePurchase takes it out, both also writing the file. Answers go to the listener after
 * at least one frame.
 */
#include "shop/store/TestStore.h"

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/Waits.h"
#include "foundation/AsyncTaskExtensions.h"
#include "foundation/FileStorageUtils.h"
#include "localization/LocaleData.h"
#include "session/GameSession.h"
#include "shop/screens/TestStoreUI.h"
#include "ui/UiManager.h"
#include "json/JsonHelper.h"

#include <algorithm>

namespace ember::shop {
namespace {

constexpr float PaymentSeconds = 1;

void Save(const std::vector<Purchase>& unfinished) {
    FileStorageUtils::SaveFileToPersistent("", TestStore::FileName, JsonHelper::SerializeToString(unfinished));
}

} // namespace

void TestStore::Initialize(std::vector<ProductDefinition> products, Handle<IStoreListener> listener) {
    _products = std::move(products);
    _listener = std::move(listener);
    SafeForget(Connect());
}

Task<> TestStore::Connect() {
    // Keeps the answer out of the Initialize call, which the manager makes from its own
    // constructor. The listener may be gone a frame later, hence the check.
    co_await NextFrame();
    if (!_listener)
        co_return;
    // Guarded so that an unreadable file does not keep the store from reporting that it is ready.
    Log::Guarded([this] { Load(); });
    _listener->OnInitialized();
    // A copy, since the listener may call CompletePurchase from inside ProcessPurchase, and that
    // erases from _unfinished.
    for (const Purchase& purchase : std::vector(_unfinished))
        _listener->ProcessPurchase(purchase);
}

void TestStore::Load() {
    if (const std::optional<std::string> text = FileStorageUtils::LoadFileFromPersistent("", FileName))
        _unfinished = JsonHelper::Deserialize<std::vector<Purchase>>(*text);
}

std::optional<std::string> TestStore::LocalizedPrice(std::string_view productId) const {
    const auto product = std::ranges::find(_products, productId, &ProductDefinition::Id);
    if (product == _products.end())
        return {};
    // The price has two decimals, so 5 becomes "5.00", and the localized text places it.
    return localization::LocaleData("store.test.price", localization::LocalizationHelper::CreateReplaceFunc_Const(
                                                            "{price}", fmt::format("{:.2f}", product->UsdPrice)))
        .GetLocalizedText();
}

void TestStore::InitiatePurchase(std::string productId) {
    SafeForget(Sell(std::move(productId)));
}

Task<> TestStore::Sell(std::string productId) {
    co_await NextFrame();
    if (!_listener)
        co_return;
    ui::UiManager& screens = session::GameSession::GetUiManager();
    if (screens.IsUiShown<TestStoreUI>())
        co_return;
    const std::optional<std::string> price = LocalizedPrice(productId);
    if (!price)
        co_return _listener->OnPurchaseFailed({productId, {}}, PurchaseFailureReason::ProductUnavailable);
    // Already paid for and not completed, so it is reported again rather than sold twice. The
    // listener gets a copy, as completing the purchase erases the element found here.
    if (const auto paid = std::ranges::find(_unfinished, productId, &Purchase::ProductId); paid != _unfinished.end())
        co_return _listener->ProcessPurchase(Purchase(*paid));

    // The time tells apart two purchases of one product: at 1700000000000 the id is
    // "test-1700000000000". The checks for payment below compare the whole purchase, not just the
    // product.
    const Purchase purchase{productId, fmt::format("test-{}", Engine::Current().GetClock().UtcMilliseconds())};
    const auto model = std::make_shared<TestStoreUIModel>(*price, Action(this, [this, purchase] { Pay(purchase); }));
    const Handle<TestStoreUI> dialog = co_await screens.GetOrCreateUiAsync<TestStoreUI>(model);
    const auto isPaid = [this, purchase] { return std::ranges::count(_unfinished, purchase) > 0; };
    // Paying leaves the dialog open, so the payment itself has to end the wait; cancelling ends it
    // by closing the dialog.
    co_await WaitUntil([dialog, isPaid] { return !dialog || isPaid(); });

    if (isPaid())
        co_await DelayUnscaled(PaymentSeconds);
    if (dialog)
        dialog->TweenOutAndClose();
    // The payment decides, not the dialog: if that vanished after Pay, the purchase is still
    // delivered. The listener is checked again because it may have gone during the waits.
    if (_listener && isPaid())
        _listener->ProcessPurchase(purchase);
    else if (_listener)
        _listener->OnPurchaseFailed({productId, {}}, PurchaseFailureReason::UserCancelled);
}

// Nothing counts as paid unless the file says so.
void TestStore::Pay(const Purchase& purchase) {
    std::vector<Purchase> unfinished = _unfinished;
    unfinished.push_back(purchase);
    // Written from a copy first. If saving throws, _unfinished lacks the purchase and the sale
    // stays unpaid.
    Save(unfinished);
    _unfinished = std::move(unfinished);
}

void TestStore::CompletePurchase(const Purchase& purchase) {
    std::erase(_unfinished, purchase);
    // If this save fails, the file still lists the purchase, and the next run reports it once
    // more.
    Log::Guarded([this] { Save(_unfinished); });
}

} // namespace ember::shop
