/*
 * Checks how a text is found across tables, languages and providers, how its placeholders are
 * filled, and how labels and durations show it. The fixture adds small tables to the content and
 * works on the one shared manager: Initialize loads the first language, and later switches go
 * through an event followed by a step of the engine. Expected warnings and errors are compared
 * with the log. The tests on GameTexts add no tables and read the game's own, holding the two
 * languages to the same keys and names.
 */
#include "engine/assets/AssetCatalogue.h"
#include "engine/text/Text.h"
#include "localization/LocalizationData.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationProvider.h"
#include "localization/LocalizedDuration.h"
#include "localization/LocalizedText.h"
#include "support/CanvasTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

namespace ember::test {
namespace {

using namespace localization;
using namespace LocalizationHelper;
using testing::ElementsAre;

// Gives the same config key for every language, so its table under `Extra/` answers whichever one
// is chosen.
class ExtraProvider : public LocalizationProviderBase {
    std::string Id() const override { return "Extra"; }
    std::string GetConfigKey(Language) const override { return "Extra"; }
};

class LocalizationTest : public CanvasTest {
protected:
    // `t.twice` stands in both English tables to show which wins, and `t.english` is missing from
    // the Russian one to show the fallback.
    LocalizationTest() {
        AddContent("Localizations/EN/TestA.json",
                   R"({"t.twice": "first", "t.empty": "", "t.english": "Only", "t.coal": "{value} coal, {value}"})");
        AddContent("Localizations/EN/TestB.json", R"({"t.twice": "second"})");
        AddContent("Localizations/RU/TestA.json", R"({"t.coal": "Уголь: {value}"})");
    }

    static LocalizationManager& Texts() { return LocalizationManager::Instance(); }

    // Nothing is returned or thrown to the caller when the load fails: the error goes to the log,
    // where a test has to take it.
    void ChooseLanguage(Language language) {
        GlobalEventManager::Publish(LanguageChangedEvent{language});
        Step();
    }
};

TEST_F(LocalizationTest, TablesAreMergedAndLaidOverEachOther) {
    // Before any table is loaded the key itself is given back, with a warning.
    EXPECT_EQ(Texts().GetText("t.twice"), "t.twice");
    EXPECT_THAT(_log.Warnings(), ElementsAre("Localization not found for: t.twice"));

    Await(Texts().Initialize(Language::EN));
    EXPECT_EQ(Texts().GetText("t.twice"), "second");
    // Keys are matched with their case, and an empty text counts as none.
    EXPECT_FALSE(Texts().HasText("T.twice"));
    EXPECT_FALSE(Texts().HasText("t.empty"));

    ChooseLanguage(Language::RU);
    EXPECT_EQ(Texts().GetText("t.coal"), "Уголь: {value}");
    // Russian lies over English, so a key it lacks still gets the English text.
    EXPECT_EQ(Texts().GetText("t.english"), "Only");
}

TEST_F(LocalizationTest, ALaterProviderAnswersOnlyWhatEarlierOnesCannot) {
    AddContent("Extra/Texts.json", R"({"t.empty": "filled", "t.twice": "third"})");
    Await(Texts().Initialize(Language::EN));
    Texts().AddProvider(std::make_shared<ExtraProvider>());
    // A second provider with the same id is refused with a logged error, not an exception.
    Texts().AddProvider(std::make_shared<ExtraProvider>());
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("Duplicated localization provider with id: Extra"));

    // The provider was added after Initialize, so the language is chosen again before its texts
    // are asked for.
    ChooseLanguage(Language::EN);
    // The first provider has this key with an empty text, which counts as no answer and lets the
    // later one fill it. `t.twice` has an answer already and keeps it.
    EXPECT_EQ(Texts().GetText("t.empty"), "filled");
    EXPECT_EQ(Texts().GetText("t.twice"), "second");
    Texts().RemoveProvider("Extra");
    EXPECT_FALSE(Texts().ProviderExists("Extra"));
}

TEST_F(LocalizationTest, ABrokenOrMissingTableFailsTheLoad) {
    // The number is valid JSON but not a text. The message has to lead with the file and the key,
    // so that the bad entry can be found.
    AddContent("Localizations/RU/Broken.json", R"({"t.number": 5})");
    EXPECT_THAT([&] { Await(Texts().Initialize(Language::RU)); },
                testing::ThrowsMessage<ContentError>(testing::StartsWith("Localizations/RU/Broken.json: t.number: ")));
    // The beginning of a folder's name is not enough: `Localizations/E` must not pick up the
    // tables of `Localizations/EN`.
    EXPECT_THROW(LocalizationData("Localizations/E"), InvalidKeyError);
}

TEST_F(LocalizationTest, ASwitchToABrokenTableIsLoggedAndAppliesNothing) {
    // Counts the changes that were really applied. It subscribes before Initialize, whose own
    // change is the single one counted at the end.
    struct Applied : ISubscriber<LanguageChangeAppliedEvent> {
        Applied() { GlobalEventManager::Subscribe(*this); }
        void OnEvent(const LanguageChangeAppliedEvent&) override { ++count; }
        int count = 0;
    } applied;
    AddContent("Localizations/RU/Broken.json", R"({"t.number": 5})");
    Await(Texts().Initialize(Language::EN));

    ChooseLanguage(Language::RU);
    EXPECT_THAT(_log.TakeErrors(),
                testing::Contains(testing::StartsWith("[AsyncTask] Task has completed with exception!")));
    // The failed switch leaves the English tables in use, with nothing of the Russian ones laid
    // over them.
    EXPECT_EQ(Texts().GetText("t.coal"), "{value} coal, {value}");
    EXPECT_EQ(applied.count, 1);
}

TEST_F(LocalizationTest, TheGreenSkinHasItsOwnEnglishOnly) {
    // The flag and the extra table are both in place before Initialize loads the language.
    AddContent("Constants.json", R"({"$type": "Constants", "useGreenSkin": true})");
    AddContent("Localizations/ENH/Test.json", R"({"t.coal": "Sand"})");
    Await(Texts().Initialize(Language::EN));
    EXPECT_EQ(Texts().GetText("t.coal"), "Sand");
    ChooseLanguage(Language::RU);
    EXPECT_EQ(Texts().GetText("t.coal"), "Уголь: {value}");
}

TEST_F(LocalizationTest, ReplacersRunInOrderOnEveryOccurrenceAndStayShared) {
    Await(Texts().Initialize(Language::EN));
    const auto replacers = std::make_shared<std::vector<TextReplacer>>();
    const LocaleData data("t.coal", replacers);
    // The replacement contains the text it replaces, so the search has to go on after what it
    // inserted or it would never end. `{value} coal, {value}` becomes `{value}{0} coal,
    // {value}{0}`, and the next replacer turns each `{0}` into `Only`.
    replacers->push_back(CreateReplaceFunc_Const("{value}", "{value}{0}"));
    // The copy shares the list of replacers, so what is added to it, the style included, shows in
    // the text of `data`.
    LocaleData copy = data;
    copy.AddReplacer(CreateReplaceFunc("{0}", [] { return LocaleData("t.english").GetLocalizedText(); }));
    copy.SetStyle("Highlight Bad");
    EXPECT_EQ(data.GetLocalizedText(), R"( <style="Highlight Bad">{value}Only coal, {value}Only</style>)");

    // An empty search text is accepted here and refused only when the text is built.
    copy.AddReplacer(CreateReplaceFunc_Const("", "x"));
    EXPECT_THROW(data.GetLocalizedText(), ArgumentError);
}

TEST_F(LocalizationTest, OnlyBoundAndEnabledLabelsFollowTheLanguage) {
    Show(R"({"name": "Bound", "Text": {}, "LocalizedText": {"textId": "t.coal"}},
             {"name": "Hidden", "Text": {}, "LocalizedText": {"textId": "yes"}},
             {"name": "Unbound", "Text": {"text": "as authored"}, "LocalizedText": {}})");
    Await(Texts().Initialize(Language::EN));
    // The label is redrawn at once, and the value outlives the switch below, where it fills the
    // Russian text.
    Get<LocalizedText>("Bound").AddReplaceValue("{value}", "5");
    EXPECT_EQ(Get<Text>("Bound").GetText(), "5 coal, 5");

    // Hidden is inactive during the switch and active again after it, so it misses the change and
    // still shows its English text.
    Named("Hidden").SetActive(false);
    ChooseLanguage(Language::RU);
    Named("Hidden").SetActive(true);
    EXPECT_EQ(Get<Text>("Bound").GetText(), "Уголь: 5");
    EXPECT_EQ(Get<Text>("Hidden").GetText(), "Yes");
    EXPECT_EQ(Get<Text>("Unbound").GetText(), "as authored");

    // A label without a text id logs an error with its path and throws nothing.
    Get<LocalizedText>("Unbound").SetLocalizedText();
    EXPECT_THAT(_log.TakeErrors(), ElementsAre("Localized Text not initialized: " + Named("Unbound").Path()));
}

TEST_F(LocalizationTest, Durations) {
    Await(Texts().Initialize(Language::EN));
    // Units are cut off, never rounded up: 7199 is one second short of two hours and gives `1h
    // 59m` or `1h`. Seconds are padded to two digits but minutes after hours are not, and a
    // negative time counts as zero.
    const std::tuple<int64_t, const char*, const char*> cases[] = {
        {-5, "00s", "0s"},     {5, "05s", "5s"},       {59, "59s", "59s"},        {61, "1m 01s", "1m"},
        {3600, "1h 0m", "1h"}, {7199, "1h 59m", "1h"}, {86399, "23h 59m", "23h"}, {86400, "1d 0h", "1d"},
    };
    for (const auto& [seconds, twoUnits, oneUnit] : cases) {
        EXPECT_EQ(SecondsToLocalizedDurationShort_24Hour(seconds).GetLocalizedText(), twoUnits);
        EXPECT_EQ(SecondsToLocalizedDurationShort_OneWord(seconds).GetLocalizedText(), oneUnit);
    }
}

using GameTexts = EngineTest;

// Placeholders are gathered as a set for each key, so a translation may repeat or reorder them but
// not drop, add or rename one.
TEST_F(GameTexts, EveryKeyIsInBothLanguagesOnceWithTheSamePlaceholders) {
    const auto placeholdersByKey = [](const std::string& folder) {
        std::map<std::string, std::set<std::string>> keys;
        const LocalizationData table(folder);
        for (const auto& [key, text] : table.Entries()) {
            EXPECT_FALSE(text.empty()) << folder << ": " << key;
            // The insertion fails when the key is already there, which catches a key repeated
            // within one language.
            EXPECT_TRUE(keys.try_emplace(key).second) << folder << " repeats " << key;
            // Each placeholder is kept without its closing brace, as `{value`, which is the same
            // for both languages.
            for (size_t open = text.find('{'); open != text.npos; open = text.find('{', open + 1))
                keys[key].insert(text.substr(open, text.find('}', open) - open));
        }
        // The map is sorted by key, so the order of the entries in the tables does not matter.
        return std::vector(keys.begin(), keys.end());
    };
    EXPECT_THAT(placeholdersByKey("Localizations/RU"), testing::ContainerEq(placeholdersByKey("Localizations/EN")));
}

// The quest book, and the first stage of the infirmary's cots that its quest asks for, go by one name in each
// language, the name that the window shows.
TEST_F(GameTexts, TheQuestBookAndTheCotsGoByOneNameInEachLanguage) {
    // The Russian name of the book is only a stem, so that it is found whatever its ending.
    const struct {
        const char* folder;
        const char* book;
        const char* otherName;
        const char* cots;
    } languages[] = {
        {"Localizations/EN", "quest book", "journal", "cots"},
        {"Localizations/RU", "книг", "журнал", "койки"},
    };
    for (const auto& language : languages) {
        const LocalizationData table(language.folder);
        for (const auto& [key, text] : table.Entries())
            EXPECT_EQ(text.find(language.otherName), text.npos) << language.folder << ": " << key;
        // A missing key gives an empty text, in which no name is found, so the checks below fail
        // for it too.
        const auto text = [&](const std::string& key) {
            const auto found = std::ranges::find(table.Entries(), key, &LocalizationData::Entry::TextKey);
            return found != table.Entries().end() ? found->Text : std::string();
        };
        EXPECT_NE(text("notification.questspawned.description").find(language.book), std::string::npos)
            << language.folder;
        EXPECT_NE(text("quest.stage.cots").find(language.cots), std::string::npos) << language.folder;
        EXPECT_NE(text("upgrade.cots.1").find(language.cots), std::string::npos) << language.folder;
    }
}

} // namespace
} // namespace ember::test
