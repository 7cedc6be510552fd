#include "adventure/EntityStates.h"
#include "adventure/ui/WorldUiFixture.h"
#include "adventure/ui/popup/BlockerUI.h"
#include "city/screens/building/BuildingScreenEvents.h"
#include "foundation/GlobalEventManager.h"
#include "session/Descriptions.h"
#include "session/GameSession.h"
#include "session/Price.h"
#include "session/requirements/LogicRequirements.h"
#include "session/requirements/RequirementCheckerManager.h"
#include "shop/BankEvents.h"
#include "ui/widgets/StateViews.h"
#include "ui/widgets/UniversalButton.h"

#include <gmock/gmock.h>

namespace ember::adventure::test {
namespace {

using testing::ElementsAre;

// An amount of a city's resource that the test says can be paid or not, and which notes each payment.
class StockPrice final : public city::ICityPrice, public city::ICityResource {
public:
    StockPrice(std::string guid, bool affordable) : affordable(affordable), guid(std::move(guid)) {}
    bool Check() const override { return affordable; }
    void Apply(session::PlayerProgress&, session::ItemChangeReason) const override {
        // Thrown before the count goes up, so paid counts only payments that went through.
        if (breaks)
            throw std::runtime_error("the storage is locked");
        ++paid;
    }
    session::PriceDescription GetDescription(session::PriceDescriptionType) const override {
        using localization::LocaleData, localization::LocalizationHelper::GetText_Const;
        // The price is always five, with nine in stock when it can be paid and two when it cannot;
        // the texts of the cards are checked against these.
        return {guid, LocaleData(GetText_Const("5")), LocaleData(GetText_Const(affordable ? "9" : "2"))};
    }
    const std::string& Guid() const override { return guid; }

    // Changing this tells no one; an open popup looks again only when a resource event is
    // published.
    bool affordable;
    bool breaks = false;
    // Mutable because paying is a const operation on a price.
    mutable int paid = 0;
    std::string guid;
};

std::shared_ptr<city::CityItemPrice> Gems(int count) {
    return std::make_shared<city::CityItemPrice>(std::make_shared<session::Price>(session::ItemId::Gem, count));
}

struct BankJournal : ISubscriber<shop::OpenBankEvent> {
    BankJournal() { GlobalEventManager::Subscribe(*this); }
    void OnEvent(const shop::OpenBankEvent& event) override {
        // Each opening leaves one entry, which is true only if both the source and the group are
        // the expected ones.
        opened.push_back(event.Source == shop::BankSourceType::Adventure && event.GroupId == shop::BankGroupId::Ingame);
    }
    std::vector<bool> opened;
};

class BlockerPopup : public WorldUiTest {
protected:
    BlockerPopup() { StartAdventure(); }
    // A popup still open tells its obstacle as it goes, while the journal of completions is still here.
    ~BlockerPopup() override {
        Ui().CloseAllOpenedUI();
        Step();
    }

    // Every model made in one test shares the same state, so a slot paid through one of them
    // counts as paid in the next.
    std::shared_ptr<BlockerUIModel> Model(city::CityPrices cost, std::optional<city::CityPrices> alternative = {},
                                          std::shared_ptr<const session::IRequirement> requirement = nullptr) {
        return std::make_shared<BlockerUIModel>(
            *context, state, nullptr, std::move(cost), std::move(alternative), std::move(requirement),
            [this](bool success) { completions.push_back(success); },
            [this](const city::ICityPrice& price) { searched.push_back(&price); });
    }

    Handle<BlockerUI> Open(std::shared_ptr<BlockerUIModel> model) {
        const Handle<BlockerUI> popup = WorldUiTest::Open<BlockerUI>(std::move(model));
        Step();
        return popup;
    }

    static std::string StateOf(const BlockerUISlotModel& slot) {
        return slot.View->GetComponent<ui::StateViewContainer>()->State();
    }

    // Held by the test as well as by the models, so it can be prepared before a popup opens and
    // read after it has gone.
    std::shared_ptr<BlockerState> state = std::make_shared<BlockerState>();
    std::vector<bool> completions;
    // Addresses are kept so that a test can tell the main price from its alternative.
    std::vector<const city::ICityPrice*> searched;
};

TEST_F(BlockerPopup, ASlotIsPaidWithItsPriceOrElseItsAlternativeAndOnlyOnceThePaymentIsMade) {
    const auto iron = std::make_shared<StockPrice>("iron", true);
    const auto planks = std::make_shared<StockPrice>("planks", false);
    const auto planksInstead = std::make_shared<StockPrice>("coal", true);
    const auto coal = std::make_shared<StockPrice>("coal", true);
    coal->breaks = true;
    const auto ironInstead = std::make_shared<StockPrice>("wood", true);
    // Alternatives are matched to prices by index, and a null means that the slot has none.
    const auto model = Model({iron, planks, coal}, city::CityPrices{ironInstead, planksInstead, nullptr});

    EXPECT_TRUE(model->TryFill(0).Filled);
    EXPECT_EQ(iron->paid, 1);
    EXPECT_EQ(ironInstead->paid, 0) << "the main price goes first";
    // The planks cannot be paid, so the slot falls back to its alternative and still counts as
    // filled.
    EXPECT_TRUE(model->TryFill(1).Filled);
    EXPECT_EQ(planksInstead->paid, 1);

    // The check passes and the payment itself throws, so the slot must be marked only after
    // paying.
    const BlockerUIModel::FillResult broken = model->TryFill(2);
    EXPECT_FALSE(broken.Filled || broken.BankShown);
    EXPECT_FALSE(state->IsCompleted(2)) << "a payment that failed fills nothing";
    EXPECT_THAT(_log.TakeErrors(), ElementsAre(testing::HasSubstr("the storage is locked")));

    // One index below the range, one slot already paid and one index past the three slots; each is
    // refused without a charge.
    for (const int slot : {-1, 0, 3}) {
        const BlockerUIModel::FillResult refused = model->TryFill(slot);
        EXPECT_FALSE(refused.Filled || refused.BankShown) << slot;
    }
    EXPECT_EQ(iron->paid, 1);
    EXPECT_THAT(state->CompletedSlots(), ElementsAre(0, 1));
    // Slots 0 and 1 are paid but slot 2 is not, so the whole cost is not met.
    EXPECT_FALSE(model->CheckCost());
}

TEST_F(BlockerPopup, GemsOrEnergyThatCannotBePaidLeadToTheBankAndAResourceLeadsNowhere) {
    const BankJournal bank;
    const auto rare = std::make_shared<StockPrice>("iron", false);
    const auto model =
        Model({rare, Gems(1'000'000)}, city::CityPrices{std::make_shared<StockPrice>("coal", false), nullptr});
    EXPECT_FALSE(model->TryFill(0).BankShown) << "a resource alternative, even beside a gem price";
    // A million gems is more than the player has and there is no alternative, so the bank opens.
    EXPECT_TRUE(model->TryFill(1).BankShown);
    EXPECT_THAT(bank.opened, ElementsAre(true));

    const Handle<BlockerUI> popup = Open(Model({Gems(1'000'000)}));
    EXPECT_EQ(StateOf(*popup->SlotsModels()[0]), "deactivated");
    // Called directly rather than through a button, since the card shows as deactivated.
    popup->SlotsModels()[0]->FillCallback(0);
    StepSeconds(1);
    EXPECT_FALSE(popup);
    // Going to the bank closes the popup with the obstacle still standing, hence false.
    EXPECT_THAT(completions, ElementsAre(false));
    EXPECT_EQ(bank.opened.size(), 2);
}

TEST_F(BlockerPopup, SlotsShowWhatCanBeDoneAndFollowTheResourcesWhileOpen) {
    const auto iron = std::make_shared<StockPrice>("iron", true);
    const auto planks = std::make_shared<StockPrice>("planks", false);
    const auto coal = std::make_shared<StockPrice>("coal", false);
    // Done before the popup opens, as if the slot had been paid on another visit.
    state->Complete(3);
    // One slot for each state: iron can be paid, planks cannot but have a gem alternative, coal
    // has neither, and the last is already complete although its price could be paid again.
    const Handle<BlockerUI> popup =
        Open(Model({iron, planks, coal, iron}, city::CityPrices{nullptr, Gems(5), nullptr, nullptr}));
    const auto& slots = popup->SlotsModels();
    ASSERT_EQ(slots.size(), 4);
    EXPECT_EQ(StateOf(*slots[0]), "fill");
    EXPECT_EQ(StateOf(*slots[1]), "buy");
    EXPECT_EQ(StateOf(*slots[2]), "deactivated");
    EXPECT_EQ(StateOf(*slots[3]), "completed") << "paid on an earlier visit";
    EXPECT_EQ(TextOf(*slots[3]->View, "Count"), R"(<style="Highlight Good">9</style>/5)");
    EXPECT_FALSE(slots[3]->View->Owner().Find("Count")->IsActiveSelf()) << "a paid card shows no stock against it";
    EXPECT_EQ(popup->GetSearchSlot("coal"), slots[2]);

    coal->affordable = true;
    // The event is what makes the open popup read its prices again; coal then goes from
    // deactivated to fill.
    GlobalEventManager::Publish(city::ResourceCountChangedEvent{nullptr, nullptr, 1});
    EXPECT_EQ(StateOf(*slots[2]), "fill");
    EXPECT_EQ(TextOf(*slots[2]->View, "Count"), R"(<style="Highlight Good">9</style>/5)");

    slots[1]->View->SearchButton()->Press();
    EXPECT_THAT(searched, ElementsAre(planks.get())) << "the main price, never the alternative";
    EXPECT_TRUE(popup) << "a search leaves it open";
}

TEST_F(BlockerPopup, ClearIsPressedOnlyWhenAllIsPaidAndTheObstacleHearsOfTheCloseOnce) {
    const auto iron = std::make_shared<StockPrice>("iron", true);
    const Handle<BlockerUI> popup = Open(Model({iron}));
    EXPECT_EQ(popup->GetComponent<ui::StateViewContainer>()->State(), "requirements");
    // The slot is still unpaid, so this press must do nothing.
    popup->CompleteButton()->Press();
    StepSeconds(0.5f);
    EXPECT_TRUE(completions.empty());

    popup->SlotsModels()[0]->View->FillButton()->Press();
    StepSeconds(0.5f);
    EXPECT_EQ(popup->GetComponent<ui::StateViewContainer>()->State(), "completed");
    EXPECT_TRUE(completions.empty()) << "filling the last slot does not clear it";
    popup->CompleteButton()->Press();
    // Arrives while the popup is already closing; a second close must not add a second report or
    // turn the first into false.
    GlobalEventManager::Publish(city::HintFocusEvent{});
    StepSeconds(1);
    EXPECT_FALSE(popup);
    EXPECT_THAT(completions, ElementsAre(true));

    // The earlier payment plays no part here, because this model has no slots and is complete from
    // the start.
    const Handle<BlockerUI> again = Open(Model({}));
    EXPECT_EQ(again->GetComponent<ui::StateViewContainer>()->State(), "completed") << "nothing to pay";
    Ui().CloseAllOpenedUI();
    Step();
    // Closing without pressing the button reports false even though nothing was left to pay.
    EXPECT_THAT(completions, ElementsAre(true, false)) << "closed with the other windows";
}

// The requirement's row shows while it is unmet, and its button then closes the popup so that the advisor can lead the
// way; a requirement that holds offers no way and closes nothing.
TEST_F(BlockerPopup, AnUnmetRequirementsButtonClosesThePopupForTheAdvisor) {
    // Installed before the models are made, because this test is the one that gives them
    // requirements to be judged.
    session::GameSession::GetManager<session::RequirementCheckerManager>().InstallLogicChecker();
    const auto metModel = Model({}, {}, std::make_shared<session::RequirementSuccess>());
    const Handle<BlockerUI> met = Open(metModel);
    EXPECT_EQ(met->GetComponent<ui::StateViewContainer>()->State(), "completed");
    EXPECT_FALSE(met->Owner().FindBelow("Requirement")->IsActiveSelf());
    EXPECT_FALSE(metModel->TryHighlightRequirement()) << "nothing to lead to";
    // A met requirement leaves the popup to be completed in the usual way, which puts the first
    // true in the journal.
    met->CompleteButton()->Press();
    StepSeconds(1);
    ASSERT_THAT(completions, ElementsAre(true));

    const Handle<BlockerUI> unmet = Open(Model({}, {}, std::make_shared<session::RequirementDISABLED>()));
    EXPECT_EQ(unmet->GetComponent<ui::StateViewContainer>()->State(), "requirements");
    EXPECT_TRUE(unmet->Owner().FindBelow("Requirement")->IsActiveSelf());
    unmet->Owner().FindBelow("Requirement")->GetComponent<ui::UniversalButton>()->Press();
    StepSeconds(1);
    EXPECT_FALSE(unmet);
    // Leaving for the advisor counts as closing without clearing, so false is added.
    EXPECT_THAT(completions, ElementsAre(true, false));
}

TEST_F(BlockerPopup, ClosedWithItsLandItGoesAtOnceAndNeitherPaysNorTellsItsObstacleAnyMore) {
    const auto iron = std::make_shared<StockPrice>("iron", true);
    // The test keeps its own hold on the model, so the model can still be asked to pay after its
    // popup has gone.
    const std::shared_ptr<BlockerUIModel> model = Model({iron});
    const Handle<BlockerUI> popup = Open(model);
    popup->CloseWithLand();
    // A single frame is enough here, whereas an ordinary close is given time to play out.
    Step();
    EXPECT_FALSE(popup);
    EXPECT_TRUE(completions.empty()) << "the obstacle goes with the land";
    // The iron is affordable and the slot unpaid, so the refusal comes from the close alone.
    EXPECT_FALSE(model->TryFill(0).Filled);
    EXPECT_EQ(iron->paid, 0);
    EXPECT_FALSE(state->IsCompleted(0));
}

TEST_F(BlockerPopup, ItsButtonsAnswerOnlyOnceItHasComeIn) {
    const auto model = Model({});
    // Not awaited yet: the popup can already be found while its opening is still running, and the
    // loop steps up to 300 frames until it can.
    const auto opening = Ui().GetOrCreateUiAsync<BlockerUI>(model);
    for (int frame = 0; frame < 300 && !Ui().TryGetUi<BlockerUI>(); ++frame)
        Step();
    const Handle<BlockerUI> popup = Ui().TryGetUi<BlockerUI>();
    ASSERT_TRUE(popup);
    // Pressed while the popup is still coming in; the press is dropped and not kept for later.
    popup->CompleteButton()->Press();
    Await(opening);
    Step();
    EXPECT_TRUE(completions.empty());
    // The same press now clears the obstacle, so it was the timing that held back the first one.
    popup->CompleteButton()->Press();
    StepSeconds(1);
    EXPECT_THAT(completions, ElementsAre(true));
}

} // namespace
} // namespace ember::adventure::test
