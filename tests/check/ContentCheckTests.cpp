/*
 * Tests the content checks by feeding them sound content and content with a known mistake, then
 * matching the problems collected in a Report. One group of tests rewrites the small fixture city
 * or adds files under Sample/, while the last three edit the game's own two cities. The order is
 * the same throughout: put the files in place, load and check them, compare the text of the
 * problems. An edit looks for an exact piece of a content file, so reformatting that content can
 * fail a test here although no check has changed.
 */
#include "check/ContentCheck.h"

#include "base/Files.h"
#include "city/config/AllCityConfigs.h"
#include "city/config/CityConfig.h"
#include "engine/assets/AssetCatalogue.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <functional>

namespace ember::check {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using testing::UnorderedElementsAre;

// Holds the ways of running a check that the tests share. ProblemsOfCities loads a list of cities
// made from the fixture, ProblemsOfSamples goes over the files under Sample/, and ProblemsOf pairs
// with ExpectEachEditNamed to try many edits on a real city. Each run fills a Report of its own,
// so problems of one run cannot show up in the next.
class ContentCheck : public test::EngineTest {
protected:
    // A file of the fixture city, with the first `from` in it replaced.
    static std::string Edited(const std::string& name, std::string_view from, std::string_view to) {
        // Reads the fixture from tests/content at each call, so the result holds this one edit and
        // none that a test wrote before it.
        std::string text = ReadFile("tests/content/Fixture/" + name + ".json");
        // When `from` is not in the file, find gives npos and replace throws std::out_of_range. An
        // edit that no longer fits the fixture thus fails its test instead of checking an
        // unchanged file.
        return text.replace(text.find(from), from.size(), to);
    }

    // Takes the cities as the inside of a JSON array, one pair of id and asset path for each city,
    // so a test can pass two pairs with a comma between them. With the default, the file reads
    // "cities": [["city1", "Fixture/City"]]. The city files are read during this call, so a test
    // has to write its edits first.
    std::vector<std::string> ProblemsOfCities(const std::string& list = R"(["city1", "Fixture/City"])") {
        AddContent("Cities.json", R"({"$type": "AllCityConfigs", "cities": [)" + list + "]}");
        Report report;
        CheckCities(Assets().Load<city::AllCityConfigs>("Cities"), report);
        return report.Problems();
    }

    // What a check of one of the game's cities finds, each time that it is asked.
    static std::function<std::vector<std::string>()> ProblemsOf(void (*check)(const city::CityConfig&, Report&),
                                                                std::string city) {
        // The city is loaded inside the closure and not before it, because ExpectEachEditNamed
        // changes files between two calls and a configuration loaded once would stay as it was
        // before the edits. The name is moved into the closure, which outlives this function's
        // parameter.
        return [check, city = std::move(city)] {
            Report report;
            check(Assets().Load<city::CityConfig>(city), report);
            return report.Problems();
        };
    }

    // One change to a file of the game's content, and the problem that the check must name for it.
    struct Edit {
        // `from` is matched literally and its first occurrence is the one replaced, so it must be
        // long enough to hit the intended place. With its comma, "count": 3, does not match inside
        // "count": 30. Where it spans several lines, the indentation must be that of the file.
        // `problem` may be just a part of the expected text.
        std::string file, from, to, problem;
    };

    // Makes each edit alone and expects its problem among those that `problems` finds, putting the file back after.
    void ExpectEachEditNamed(const std::vector<Edit>& edits,
                             const std::function<std::vector<std::string>()>& problems) {
        // Runs the edits one after another against the same content. They stay independent because
        // each file gets its original text back before the next edit, which matters as many edits
        // in a table touch the same file.
        for (const auto& [file, from, to, problem] : edits) {
            const std::string original = ReadFile("content/" + file);
            std::string text = original;
            // Guards the replace below, which would throw on npos. As a fatal assertion it leaves
            // this helper at once, so the edits after a stale one are not tried; nothing has been
            // written for the stale one yet, so there is nothing to put back.
            ASSERT_NE(text.find(from), std::string::npos) << file << ": " << from;
            AddContent(file, text.replace(text.find(from), from.size(), to));
            // Contains lets the check name further problems, since one changed value can break
            // several rules. The trace after it shows the file and the new text, which tells the
            // rows of a long table apart.
            EXPECT_THAT(problems(), Contains(HasSubstr(problem))) << file << ": " << to;
            AddContent(file, original);
        }
    }

    // Those of the files in Sample/. The game's own texts are taken to be sound.
    static std::vector<std::string> ProblemsOfSamples() {
        // Both checks write into this one report. CheckAssets runs first, as its result is the
        // argument of CheckTexts, so the problems of loading and those of texts come back in one
        // list.
        Report report;
        // The prefix picks the assets to check but does not bound where a problem may lie: a text
        // missing from a language is reported under Localizations/. Tests that match the whole
        // list therefore also need the other texts to be complete.
        CheckTexts(CheckAssets("Sample/", report), report);
        return report.Problems();
    }
};

// The baseline for the tests that edit the fixture city: a problem found here would also appear in
// their results, and would break those that expect an exact or an empty list.
TEST_F(ContentCheck, PassesASoundCity) {
    EXPECT_THAT(ProblemsOfCities(), IsEmpty());
}

// Each row breaks one rule in one fixture file and gives the problem that must be named. The place
// reported is where the rule fails, which need not be the edited file: taking Meat out of
// City.json is reported at the Lodge's Hunt process, which yields it.
TEST_F(ContentCheck, NamesWhatWouldStallACity) {
    // Serves the last row, which gives the city "Sounds#Music" as its sound configuration. The one
    // ambient in it has the type Music, so the check must miss the type Nature. The other rows do
    // not refer to this file.
    AddContent("Sounds.json",
               R"({"$assets": {"Tune": {"$type": "AudioClip", "recipe": {"length": 1, "layers": [{"steady": true}]}},
        "Music": {"$type": "CitySoundConfig", "ambients": [["#Tune", "Music"]]}}})");
    // Most rows are the smallest change that crosses a limit. The Sawmill's second level asks for
    // 1 stage of its upgrade; asking for 2 must give "only 1 of the stages". Likewise a required
    // level raised from 2 to 3 in the Dwelling leaves Bed6 with nothing to activate it.
    const struct {
        std::string file, from, to, problem;
    } cases[] = {
        {"Kitchen", R"("citizenParams")", R"("requiredResources": [["Fixture/Resources#Meal", 1]], "citizenParams")",
         "Fixture/Kitchen.json: initialObjects: a buffet needs a dining place that costs nothing"},
        {"Kitchen", R"(, "#Table1", "#Table2"])", "]", "Fixture/Kitchen.json: initialObjects: a buffet needs"},
        {"Sawmill", R"(["#Saw2", "#Cut"])", R"(["#Saw1", "#Cut"])",
         R"(Fixture/Sawmill.json: objectToProcessMappings: "Saw1" is used twice)"},
        {"Dwelling", R"("requiredBuildingLevel": 2)", R"("requiredBuildingLevel": 3)",
         R"(Fixture/Dwelling.json: objectToProcessMappings: nothing activates "Bed6")"},
        {"Sawmill", R"({"$type": "AddPropsObjectUpgradeReward", "object": "#LogPile"},)", "",
         R"(Fixture/Sawmill.json: structure.props: nothing activates "LogPile")"},
        {"Infirmary", R"(["#Heal"])", R"(["#Heal", "Fixture/Dwelling#Rest"])",
         R"(Fixture/Infirmary.json: processes: "Fixture/Dwelling#Rest" already belongs to Fixture/Dwelling)"},
        {"Infirmary", R"("upgradeStageRequirement": false, )", "",
         "Fixture/Infirmary.json: levels[0].upgradeStageRequirement: name the upgrade"},
        {"Sawmill", R"("upgrade": "#Blades")", R"("upgrade": "Fixture/Train#Gears")",
         R"(Fixture/Sawmill.json: levels[1].upgradeStageRequirement: "Gears" is not an upgrade of this building)"},
        {"Sawmill", R"(StagesCount": 1)", R"(StagesCount": 2)",
         "Fixture/Sawmill.json: levels[1].upgradeStageRequirement: only 1 of the stages"},
        {"Lodge", R"("levelUpDuration": 30)",
         R"("requirements": [{"$type": "RequirementHasBuildingWithLevel", "buildingType": "Fixture/Train#Structure",
            "minLevel": 3}])",
         R"(Fixture/Lodge.json: levels[1].requirements: city1 has no "Fixture/Train#Structure" with a level 3)"},
        {"Lodge", R"(["#Hunt", "result"], )", "",
         "Fixture/Lodge.json: productionInfo[0]: a producing building must show a result"},
        {"Lodge", R"(, ["#Hunt", "duration"])", "",
         "Fixture/Lodge.json: productionInfo[0]: a producing building must show a duration"},
        {"Lodge", R"([[1, [["#Hunt", "result"], ["#Hunt", "duration"]]]])", "[]",
         "Fixture/Lodge.json: productionInfo: a producing building"},
        {"City", R"("Fixture/Resources#Meat", )", "",
         R"(Fixture/Lodge.json#Hunt: resultResources: city1 has no resource "Meat")"},
        {"City", R"("city1")", R"("town")", R"(Fixture/City.json: id: Cities lists this city as "city1")"},
        {"Sawmill", R"(["#Cut", "result"]})", R"(["#Cut", "yield"]})", "Couldn't find parameter yield"},
        {"Layout", R"(["west", "Infirmary"],)", "", "Fixture/Layout"},
        {"City", R"("newCitizenSpawnDelay")", R"("soundConfig": "Sounds#Music", "newCitizenSpawnDelay")",
         "Sounds.json#Music: ambients: no ambient of the type Nature"},
    };
    for (const auto& [file, from, to, problem] : cases) {
        _contentFolder.Write("Fixture/" + file + ".json", Edited(file, from, to));
        EXPECT_THAT(ProblemsOfCities(), Contains(HasSubstr(problem)));
        // Replacing `from` with itself gives the fixture's own text, so this puts the file back.
        // Without it the next row, which often edits another file, would be checked together with
        // this row's mistake.
        _contentFolder.Write("Fixture/" + file + ".json", Edited(file, from, from));
    }
}

// The book reads requirements only at load and when a quest finishes, and a quest without a reward or a name is a
// dead row: each of these is a mistake of the board, found before anybody plays it.
TEST_F(ContentCheck, NamesTheTrapsOfAQuestBoard) {
    // The task and the reward of the fixture's side quest, exactly as City.json spells them. The
    // rows below use them as the text to replace, so a change to that quest in the fixture has to
    // be repeated here or Edited throws.
    constexpr char eat[] = R"({"$type": "QuestTaskCitizenEat", "count": 3})";
    constexpr char reward[] = R"("reward": {"$type": "RewardItem", "itemId": "Gem", "count": 2})";
    // Every row edits City.json, and all but the requirement rows change the side quest's id, task
    // or reward. A nested fault is reported with its full path: a RequirementDISABLED inside a
    // RequirementNOT appears at requirements[0].not, not at the requirement that wraps it.
    const struct {
        std::string from, to, problem;
    } cases[] = {
        {R"("id": "feed-everyone")", R"("id": "light-the-fire")",
         R"(side[0].id: "light-the-fire" is the id of main[0] too)"},
        {R"("type": "Side",)",
         R"("type": "Side", "requirements": [{"$type": "RequirementQuestCompleted", "questId": "nobody"}],)",
         R"(side[0].requirements[0]: no quest of this board has the id "nobody")"},
        {R"("type": "Side",)",
         R"("type": "Side", "requirements": [{"$type": "RequirementNOT", "not": {"$type": "RequirementDISABLED"}}],)",
         "side[0].requirements[0].not: a quest may wait only for other quests"},
        {eat, R"({"$type": "QuestTaskSunrise", "count": 3})",
         "side[0].task: the kind QuestTaskSunrise has no entry in the task types"},
        {reward, R"("humanReadableId": "feed")", "side[0].reward: a main or side quest needs a reward"},
        {R"("id": "feed-everyone")", R"("id": "feed-everyone", "humanReadableId": "feed everyone")",
         "side[0].humanReadableId: a quest's name for analytics holds no space"},
        {eat, R"({"$type": "QuestTaskAdventureEnergySpent", "count": 1})",
         "side[0].task: the kind QuestTaskAdventureEnergySpent has no entry in the task types"},
        {eat, R"({"$type": "QuestTaskWatchAds", "count": 1})",
         "side[0].task: QuestTaskWatchAds measures nothing and completes by itself"},
        {eat, R"({"$type": "QuestTaskCollectResourceTimed", "id": "Fixture/Resources#Exp", "sec": 60})",
         "side[0].task: nothing makes Fixture/Resources#Exp by the time the quest takes its slot"},
        {reward,
         std::string(reward) + R"(, "actions": [{"$type": "QuestActionCutscene", "trigger": "OnSlotAssigned"}])",
         "side[0].actions[0]: a cutscene on taking the slot plays again at every load"},
    };
    // Asked before the edits, so that a problem already in the board is not taken for the effect
    // of a row.
    EXPECT_THAT(ProblemsOfCities(), IsEmpty());
    for (const auto& [from, to, problem] : cases) {
        // No row needs undoing here: all of them write the same file, and Edited builds each
        // version from the untouched fixture, so the next write replaces the last mistake.
        _contentFolder.Write("Fixture/City.json", Edited("City", from, to));
        EXPECT_THAT(ProblemsOfCities(), Contains(HasSubstr(problem))) << to;
    }
    // The lodge hunts from the start, so a timed quest of meat has its goal.
    _contentFolder.Write(
        "Fixture/City.json",
        Edited("City", eat,
               R"({"$type": "QuestTaskCollectResourceTimed", "id": "Fixture/Resources#Meat", "sec": 60})"));
    // Rules out just this one complaint. The edit swaps the kind of the task without adding that
    // kind to the board's task types, so other problems may be in the list and do not matter here.
    EXPECT_THAT(ProblemsOfCities(), Not(Contains(HasSubstr("nothing makes"))));
    // A quest of the land round the city needs a city with land; the fixture's has none.
    std::string land = Edited("City", eat, R"({"$type": "QuestTaskAdventureEnergySpent", "count": 1})");
    // The board's entry for the old kind of task. It has to change along with the task, since a
    // kind without an entry is a problem of its own, as a row above shows, and the list below must
    // hold the problem of the missing land alone.
    const std::string types = R"({"type": "QuestTaskCitizenEat", "localeKey": "fixture.quest.eat"})";
    // Finds the entry and not the task, although both name a kind: the entry starts with "type",
    // the task with "$type".
    land.replace(land.find(types), types.size(),
                 R"({"type": "QuestTaskAdventureEnergySpent", "localeKey": "fixture.quest.eat"})");
    _contentFolder.Write("Fixture/City.json", land);
    EXPECT_THAT(ProblemsOfCities(), ElementsAre(HasSubstr("side[0].task: QuestTaskAdventureEnergySpent asks for the "
                                                          "land round the city, which this city does not have")));
}

// A building's or a resource's icon is its own.
TEST_F(ContentCheck, NoTwoBuildingsOrResourcesWearOneIcon) {
    // Adds an icon by replacing a whole field with itself and one more after it. For the Sawmill
    // the result is "localeName": "fixture.sawmill", "icon": "Icons/Gem". Resources keep theirs in
    // iconAsset, buildings in icon, hence the choice by file name.
    const auto withIcon = [](const std::string& file, const std::string& after, const std::string& icon) {
        const std::string field = file == "Resources" ? "iconAsset" : "icon";
        return Edited(file, after, after + R"(, ")" + field + R"(": ")" + icon + R"(")");
    };
    const std::string sawmill = R"("localeName": "fixture.sawmill")", lodge = R"("localeName": "fixture.lodge")";
    const std::string meat = R"("nameTextId": "fixture.meat")";
    _contentFolder.Write("Fixture/Sawmill.json", withIcon("Sawmill", sawmill, "Icons/Gem"));
    _contentFolder.Write("Fixture/Lodge.json", withIcon("Lodge", lodge, "Icons/Close"));
    _contentFolder.Write("Fixture/Resources.json", withIcon("Resources", meat, "Icons/Energy"));
    // Three different icons give no problem, which shows that the added fields are themselves
    // valid and that the problems below come from sharing.
    EXPECT_THAT(ProblemsOfCities(), IsEmpty());

    // The Sawmill still wears Icons/Gem from above, so now two buildings and one resource share
    // it.
    _contentFolder.Write("Fixture/Lodge.json", withIcon("Lodge", lodge, "Icons/Gem"));
    _contentFolder.Write("Fixture/Resources.json", withIcon("Resources", meat, "Icons/Gem"));
    // Three wearers give two problems, because the first one met is taken as the owner and is not
    // reported. The patterns stop at Fixture/ and leave out which file owns the icon, so the test
    // does not depend on the order in which the buildings are visited.
    EXPECT_THAT(ProblemsOfCities(),
                UnorderedElementsAre(HasSubstr(R"(structure.icon: "Icons/Gem" is already the icon of Fixture/)"),
                                     HasSubstr(R"(iconAsset: "Icons/Gem" is already the icon of Fixture/)")));
}

// The order of the city list decides: a city must have the heroes of the cities before it, while
// one that comes after may add heroes. The same two cities are checked in both orders to show
// this.
TEST_F(ContentCheck, ALaterCityKeepsTheHeroesOfAnEarlierOne) {
    // Dropping the Doctor goes into new files beside the fixture, not over it, because the full
    // city and the reduced one must exist at the same time.
    _contentFolder.Write("FewerHeroes.json", Edited("Heroes", R"(, "#Doctor"])", "]"));
    _contentFolder.Write("Fewer.json", Edited("City", R"("Fixture/Heroes",)", R"("FewerHeroes",)"));
    const std::string missing = R"(Fewer.json: heroCollection: the hero "doctor" of city1 is missing)";

    // Both pairs use the id city1, since Fewer.json is a copy of the fixture city and keeps its
    // id; listing it under another id would be reported as well. Here the reduced city comes
    // second, so its missing doctor is named.
    EXPECT_THAT(ProblemsOfCities(R"(["city1", "Fixture/City"], ["city1", "Fewer"])"), Contains(missing));
    // With the reduced city first, the second one merely gains a hero, and nothing about
    // heroCollection may be reported.
    EXPECT_THAT(ProblemsOfCities(R"(["city1", "Fewer"], ["city1", "Fixture/City"])"),
                testing::Not(Contains(HasSubstr("heroCollection"))));
}

// A hero's level price shows against the city's experience: one with a fraction shows its decimals.
TEST_F(ContentCheck, NamesAHeroWhoseLevelsCostFractionsOfExperience) {
    // Includes the comma that ends the field, so the new fields can follow directly, and they end
    // in a comma of their own to keep the JSON valid before the next field.
    const std::string logger = R"("guid": "logger",)";
    _contentFolder.Write("Fixture/Heroes.json",
                         Edited("Heroes", logger, logger + R"( "startExp": 45, "baseExp": 60, "multExp": 1.1,)"));
    // A start of 45 and a base of 60 with the multiplier 1.1 make level 2 cost 57.6, which is not
    // whole. The exact match also fixes that this hero yields a single problem, not one for each
    // level with a fraction.
    EXPECT_THAT(ProblemsOfCities(),
                ElementsAre("Fixture/Heroes.json#Logger: startExp: its level 2 costs 57.6 experience to raise, which "
                            "is not whole"));
    // The multiplier stays 1.1 while start and base are doubled to 90 and 120, and the hero
    // passes. A fractional multiplier is thus no mistake in itself; the resulting costs are what
    // counts.
    _contentFolder.Write("Fixture/Heroes.json",
                         Edited("Heroes", logger, logger + R"( "startExp": 90, "baseExp": 120, "multExp": 1.1,)"));
    EXPECT_THAT(ProblemsOfCities(), IsEmpty());
}

// Three kinds of damage at once: a sprite that does not exist, JSON that ends after its first
// brace, and an unknown field in an inner asset that nothing refers to. The exact list proves that
// none of them stops the check from reaching the others and that each is reported once.
TEST_F(ContentCheck, GoesOnPastABrokenFileAndNamesItOnce) {
    _contentFolder.Write("Sample/Broken.json", R"({"Image": {"sprite": "Icons/Nothing"}})");
    _contentFolder.Write("Sample/Cut.json", "{");
    AddContent("Sample/Inner.json", R"({"$assets": {"Unused": {"$type": "CityResourceConfig", "colour": 1}}})");

    // The patterns end at the place of the problem and leave its explanation open, so rewording an
    // error does not break the test. Inner assets are named by file, # and asset name.
    EXPECT_THAT(ProblemsOfSamples(),
                UnorderedElementsAre(StartsWith("Sample/Broken.json: Image.sprite: "), StartsWith("Sample/Cut.json: "),
                                     StartsWith("Sample/Inner.json#Unused: colour: ")));
}

// The clip has a track for an object called Hinge, but the template holds no child of that name.
// The animator sits on an inactive child, so this also shows that objects switched off are
// checked.
TEST_F(ContentCheck, FindsAnAnimationOfAMissingObject) {
    AddContent("Sample/Door.json", R"({
        "children": [{"name": "Frame", "active": false, "Animator": {"clip": "#Swing"}}],
        "$assets": {"Swing": {"$type": "AnimationClip", "tracks": {"Hinge:scale": [[0, 1], [1, 2]]}}}
    })");
    EXPECT_THAT(ProblemsOfSamples(), ElementsAre(AllOf(StartsWith("Sample/Door.json: "), HasSubstr("Hinge"))));
}

// Covers two different gaps. "sample.one" exists in English but not in Russian, which is a problem
// of the language even though nothing uses the text. "sample.none" and "sample.dawn" are used but
// exist in no language, which is a problem of the asset that uses them.
TEST_F(ContentCheck, FindsTextsThatALanguageLacks) {
    _contentFolder.Write("Localizations/EN/Sample.json", R"({"sample.both": "Both", "sample.one": "One"})");
    _contentFolder.Write("Localizations/RU/Sample.json", R"({"sample.both": "Оба"})");
    _contentFolder.Write("Sample/Sign.json", R"({"children": [
        {"name": "Good", "LocalizedText": {"textId": "sample.both"}},
        {"name": "Bad", "LocalizedText": {"textId": "sample.none"}}
    ]})");
    AddContent("Sample/News.json", R"({"$type": "CityNotificationsConfig", "configs": [
        {"$type": "DawnNotificationConfig", "titleLocalizationKey": "sample.dawn"}
    ]})");

    // "sample.both" appears in both languages and is used by the child Good, so it must not be
    // listed. A text used in a template is located by the name of the child, one in a
    // configuration by its field path.
    EXPECT_THAT(
        ProblemsOfSamples(),
        UnorderedElementsAre("Localizations/RU/*.json: sample.one: the text is missing in this language",
                             R"(Sample/Sign.json: Bad.LocalizedText.textId: there is no text "sample.none")",
                             R"(Sample/News.json: configs[0].titleLocalizationKey: there is no text "sample.dawn")"));
}

// Sound.map is the control and must add nothing to the list; each of the other maps differs from
// it in one place.
TEST_F(ContentCheck, RefusesAMapWhoseFogNeverClearsOrWhoseEntitiesHaveNoConfiguration) {
    const std::string map = R"(size 3 1
safe 0 0
high 1 = 1 2
ground . 0
entity A 7 Sample/Wreck lifts 1
land
.A.
zones
.12
)";
    AddContent("Sample/Wreck.json", R"({"$type": "EntityConfig", "components": [{"$type": "IsObstacle"}]})");
    AddContent("Sample/Look.json", R"({"children": []})");
    AddContent("Sample/Sound.map", map);
    // Cuts the 8 characters of " lifts 1" from a copy, so the entity stays but no longer lifts
    // high fog 1, which covers the zones 1 and 2. The problem names the first of them.
    AddContent("Sample/Foggy.map", std::string(map).replace(map.find(" lifts 1"), 8, ""));
    // A configuration that is not there, or not one, is put down to the line of the map that names it.
    AddContent("Sample/Lost.map", std::string(map).replace(map.find("Sample/Wreck"), 12, "Sample/Wrack"));
    // Look.json exists but has no $type, so it loads as a Template. This is a different mistake
    // from the missing Wrack of Lost.map, and is told apart in the message.
    AddContent("Sample/Odd.map", std::string(map).replace(map.find("Sample/Wreck"), 12, "Sample/Look"));
    Report report;
    CheckMaps(CheckAssets("Sample/", report), report);
    EXPECT_THAT(
        report.Problems(),
        UnorderedElementsAre("Sample/Foggy.map: nothing lifts the high fog over the first zone, 1",
                             R"(Sample/Lost.map: line 5: entity "Sample/Wrack": there is no asset "Sample/Wrack")",
                             R"(Sample/Odd.map: line 5: entity "Sample/Look": Sample/Look.json: $type: missing, )"
                             R"(so it is a Template, not a EntityConfig)"));
}

// Builds small entities from shared pieces and matches the whole list of problems, so the sound
// ones, such as Priced and Span1 with Span2, are tested by their absence from it.
TEST_F(ContentCheck, RefusesEntitiesWhosePricesOrChainsWouldNeverWork) {
    // Every entity but the last two is an obstacle, so that each shows its own fault alone.
    const auto entity = [this](const std::string& name, const std::string& components) {
        AddContent("Sample/" + name + ".json", R"({"$type": "EntityConfig", "components": [)" + components + "]}");
    };
    const std::string obstacle = R"({"$type": "IsObstacle"}, )";
    // The list of prices is empty, yet the component still counts as a price: Unpaid is reported
    // just for having it without HeroesRequirement.
    const std::string cost = R"({"$type": "InteractionCost", "prices": []})";
    const std::string heroes = R"({"$type": "HeroesRequirement"})";
    entity("Priced", obstacle + cost + ", " + heroes);
    entity("Unpaid", obstacle + cost);
    entity("Alone", obstacle + R"({"$type": "AdventureSurvivor"})");
    entity("Gate", obstacle + R"({"$type": "AdventureBlocker"})");
    entity("Wolf", obstacle + R"({"$type": "AdventureMob"}, {"$type": "InteractionTime", "duration": 5})");
    entity("Fetched", obstacle + R"({"$type": "AdventureMob"}, )" + heroes);
    entity("Cache", obstacle + R"({"$type": "ResourceGenerator", "reward": {"$type": "CityResourceByEnergyReward",
        "cityId": "city1", "guid": "wood", "energy": 1}})");
    entity("Loop1", obstacle + R"({"$type": "Upgradable", "nextEntity": "Sample/Loop2"})");
    entity("Loop2", obstacle + R"({"$type": "Upgradable", "nextEntity": "Sample/Loop1"})");
    // Leads into the loop of Loop1 and Loop2 without being part of it. It is expected once, for
    // turning from something that is no obstacle into one, and not for the loop.
    entity("Sign", R"({"$type": "Upgradable", "nextEntity": "Sample/Loop1"})");
    entity("Ghost", cost + ", " + heroes);
    // The null price is inside the third component, after IsObstacle and AdventureMob, and so is
    // reported at components[2]. In Twice the second InteractionCost is the fourth component,
    // hence components[3].
    entity("Free", obstacle + R"({"$type": "AdventureMob"}, {"$type": "InteractionCost", "prices": [null]})");
    entity("Twice", obstacle + cost + ", " + heroes + ", " + cost);
    // Stages of one thing: a last stage that is paid goes with its price; one that stays shows a view.
    const std::string view = R"({"$type": "EntityViewReference", "reference": "Adventure/Views/Bridge"})";
    entity("Gap1", obstacle + cost + ", " + heroes + R"(, {"$type": "Upgradable", "nextEntity": "Sample/Gap2"})");
    // The last stage of Gap1 is itself paid for, so it goes once paid although it has a view. The
    // problem is put on Gap1, where the chain starts, and Gap2 is not listed. Span2 has a view and
    // no price, so it stays and the chain of Span1 passes.
    entity("Gap2", obstacle + view + ", " + cost + ", " + heroes);
    entity("Span1", obstacle + cost + ", " + heroes + R"(, {"$type": "Upgradable", "nextEntity": "Sample/Span2"})");
    entity("Span2", view);
    Report report;
    CheckEntities(CheckAssets("Sample/", report), report);
    EXPECT_THAT(report.Problems(),
                UnorderedElementsAre(
                    "Sample/Unpaid.json: components: its price is never charged without HeroesRequirement",
                    "Sample/Alone.json: components: a survivor needs HeroesRequirement, or nobody comes for them",
                    "Sample/Gate.json: components: an AdventureBlocker needs an InteractionCost to pay slot by slot",
                    "Sample/Wolf.json: components: a creature is fought, not worked: it takes no InteractionTime",
                    "Sample/Fetched.json: components: a creature is fought, not fetched: it takes no HeroesRequirement",
                    "Sample/Cache.json: components: a cache's reward cannot be counted by energy",
                    "Sample/Loop1.json: components: its upgrades lead back into themselves",
                    "Sample/Loop2.json: components: its upgrades lead back into themselves",
                    "Sample/Sign.json: components: it upgrades into an obstacle, which would take cells it never "
                    "took",
                    "Sample/Ghost.json: components: it waits for taps, which only an IsObstacle takes",
                    "Sample/Free.json: components[2]: \"prices\" needs a value.",
                    "Sample/Twice.json: components[3]: InteractionCost is listed a second time; an entity takes one "
                    "of each kind",
                    "Sample/Gap1.json: components: its last stage, Sample/Gap2, leaves nothing drawn once paid; end "
                    "its stages in one that stays with a view of its own"));
}

// Each faulty child in the view has a sound partner that differs in the one thing missing: Lost
// and Fine in the effect they name, Glow and Lamp in the mesh renderer, Mark and Smoke in the
// particle emitter. An exact list shows that the partners pass.
TEST_F(ContentCheck, RefusesViewsThatWouldShowNothingOfWhatTheyAuthor) {
    AddContent("Sample/Effects.json", R"({"$type": "VfxConfig", "vfxEffects": {"Snow": "Sample/Puff"}})");
    AddContent("Sample/Puff.json", R"({"VfxEffect": {}})");
    // Snow is an entry of the effects configuration above and SnowIce is not. The flag
    // ignoreInVisibilityLogic on Mark does not excuse it from needing an emitter.
    AddContent("Sample/Drift.json", R"({"MapEntity": {}, "children": [
        {"name": "Fine", "DefaultEntityDestroyReactionComponent": {"effectType": "Snow"}},
        {"name": "Lost", "DefaultEntityDestroyReactionComponent": {"effectType": "SnowIce"}},
        {"name": "Glow", "VfxPulse": {}},
        {"name": "Lamp", "MeshRenderer": {}, "VfxPulse": {}},
        {"name": "Mark", "EntityVisibilityParticleSystem": {"ignoreInVisibilityLogic": true}},
        {"name": "Smoke", "ParticleEmitter": {}, "EntityVisibilityParticleSystem": {}}]})");
    AddContent("Sample/Seen.json", R"({"$type": "EntityConfig", "components": [
        {"$type": "EntityViewReference", "reference": "Sample/Drift"}]})");
    AddContent("Sample/Spawner.json", R"({"$type": "EntityConfig", "components": []})");
    // Places one entity without a view, Spawner, and one with a view, Seen. Both maps below use
    // this land, so the only difference between them is the spawnerViewReference, which stands in
    // for the view that Spawner lacks.
    AddContent("Sample/Land.map", "size 3 1\nsafe 0 0\nground . 0\nentity S 10 Sample/Spawner\n"
                                  "entity D 11 Sample/Seen\nland\n.SD\n");
    AddContent("Sample/Bare.json", R"({"AdventureMap": {"grid": "Sample/Land"}})");
    AddContent("Sample/Served.json",
               R"({"AdventureMap": {"grid": "Sample/Land", "spawnerViewReference": "Sample/Drift"}})");
    Report report;
    CheckEntityViews(CheckAssets("Sample/", report), report);
    // Drift is referred to both by the entity Seen and by the map Served, yet each of its faults
    // is expected once.
    EXPECT_THAT(
        report.Problems(),
        UnorderedElementsAre("Sample/Drift.json: DefaultEntityDestroyReactionComponent: no effects "
                             "configuration has a template for SnowIce",
                             "Sample/Drift.json: VfxPulse: it has no mesh renderer to pulse",
                             "Sample/Drift.json: EntityVisibilityParticleSystem: it stands on no particle emitter",
                             "Sample/Bare.json: AdventureMap: Sample/Spawner has no view of its own, and the "
                             "map names no spawnerViewReference"));
}

// A skip section may pass over the steps inside it, so a step with a lasting effect must not stand
// there. The section here runs from step 2 to step 5 and holds two such steps: the quest's
// deferred action at 3 and the one that completes the barrier at 4.
TEST_F(ContentCheck, RefusesCutscenesThatWouldHangOrLoseWhatMustHappen) {
    // Gives the timeline a single barrier clip, "Gate". Step 0 waits for it and is accepted, while
    // step 6 asks for "Gates" and must be reported.
    AddContent("Sample/Stage.json", R"({"TimelineDirector": {"timeline": "#Show"}, "$assets": {"Show": {
        "$type": "Timeline", "duration": 2, "tracks": [{"$type": "TimelineBarrierTrack", "clips": [{"name": "Gate", "end": 1}]}]}}})");
    AddContent("Sample/Scenes.json", R"({"$type": "CityCutscenesConfig", "cityStart": "#Start", "cityEnd": "#End",
        "$assets": {
          "Start": {"$type": "CutsceneConfig", "customEnvironment": "Sample/Stage", "steps": [
            {"$type": "StepConfigWaitTimeline", "id": "Gate"},
            {"$type": "StepConfigDialogue", "dialogue": "#Noted"},
            {"$type": "StepConfigSkipBegin"},
            {"$type": "StepConfigQuestDeferredAction", "deferredActionToken": "bridge"},
            {"$type": "StepConfigContinueTimeline", "id": "Gate"},
            {"$type": "StepConfigSkipEnd"},
            {"$type": "StepConfigWaitAndContinueTimeline", "id": "Gates"}]},
          "End": {"$type": "CutsceneConfig", "steps": [{"$type": "StepConfigDialogue", "dialogue": "#Fine"}]},
          "Noted": {"$type": "Dialogue", "entries": [{"$type": "Speaker"}, {"$type": "Flynote"},
                                                      {"$type": "Speech", "key": "a"}]},
          "Fine": {"$type": "Dialogue", "entries": [{"$type": "Speaker"}, {"$type": "Speech", "key": "a"}]}}})");
    // Has neither a speaker nor a Speech. Its exact wording is left open below, where the file
    // name is enough.
    AddContent("Sample/Mute.json", R"({"$type": "Dialogue", "entries": [{"$type": "Flynote"}]})");
    Report report;
    CheckCutscenes(CheckAssets("Sample/", report), report);
    EXPECT_THAT(
        report.Problems(),
        UnorderedElementsAre(HasSubstr("Mute.json"),
                             "Sample/Scenes.json#Noted: entries[1]: only speakers may come before the first Speech",
                             StartsWith("Sample/Scenes.json#Start: steps[3]: a quest's deferred action"),
                             "Sample/Scenes.json#Start: steps[4]: a skip section must not hold the step that "
                             "completes a barrier",
                             "Sample/Scenes.json#Start: steps[6]: no barrier clip of the cutscene's timeline "
                             "is called \"Gates\""));
}

// A quest can be finished only with the buildings, levels and stages that the city has, and with what its land holds
// and can lift.
TEST_F(ContentCheck, NamesQuestsThatTheCityOrItsLandCannotFinish) {
    // The unedited city must pass first. It also means that a real mistake in the game's quests
    // fails here, before the table of edits makes it harder to see.
    const auto problemsOfFirstCity = ProblemsOf(CheckQuests, "Cities/City1/City");
    EXPECT_THAT(problemsOfFirstCity(), IsEmpty());
    // The numbers are chosen past what the city offers: the land has 8 matching entities, enough
    // for the 3 asked for but not for 300, and the furnace goes up to level 25, so 26 is the first
    // that fails. Changing the game's balance may therefore require new numbers in the expected
    // texts, as may adding a quest before one named by its index.
    ExpectEachEditNamed(
        {
            {"Cities/City1/Quests.json", R"("count": 3,)", R"("count": 300,)",
             "main[10].task.taskItems[0]: the land has 8 entities that its selector picks and play can take away, "
             "not 300"},
            {"Cities/City1/Quests.json", R"("include": [
        "TAG_stash")",
             R"("include": [
        "TAG_goal")",
             "the land has 0 entities that its selector picks"},
            {"Cities/City1/Quests.json", R"("zoneId": 6)", R"("zoneId": 60)",
             "main[25].task.zoneId: no high fog that the land lifts covers low-fog zone 60"},
            {"Cities/City1/Quests.json", R"("level": 2)", R"("level": 9)",
             "main[6].task.level: Buildings/Train has 5 levels, not 9"},
            {"Cities/City1/Quests.json", R"("upgradeId": "Buildings/Train#Furnace",
    "level": 10)",
             R"("upgradeId": "Buildings/Train#Furnace",
    "level": 26)",
             "Buildings/Train#Furnace goes up to level 25, not 26"},
            {"Cities/City1/Quests.json", R"("id": "Buildings/Watchtower")", R"("id": "Cities/City2/Train")",
             "Cities/City2/Train is no building of this city"},
            // The infirmary's cots are for the sick: nobody works there.
            {"Cities/City1/Quests.json", R"("id": "Buildings/Kitchen",
    "count": 1)",
             R"("id": "Buildings/Infirmary",
    "count": 1)",
             "main[1].task.count: Buildings/Infirmary has 0 work places, not 1"},
            // A city fills its beds by itself, and then takes no survivors in: a quest that counts them could wait
            // for good, where one that counts the people is finished by beds and survivors alike.
            {"Cities/City1/Quests.json", R"("$type": "QuestTaskCitizensCap",
    "count": 10,
    "tagSelector": {
     "include": [
      "TAG_survivor"
     ]
    })",
             R"("$type": "QuestTaskAdventureDestroyByTag",
    "taskItems": [{"id": "TAG_survivor", "count": 1, "tagSelector": {"include": ["TAG_survivor"]}}])",
             ".task.taskItems[0]: it counts survivors taken in, whom a city with its beds full refuses"},
        },
        problemsOfFirstCity);
}

// The second city's shelter brings an ice storm that the opened pass ends, and the snowshed's quest lifts the far fog:
// a storm that is no trigger of the city's weather or that nothing stops, and a zone whose fog no quest lifts, are
// found.
TEST_F(ContentCheck, NamesTheSecondCitysStormsAndFogThatItsQuestsCannotStartStopOrLift) {
    const auto problemsOfSecondCity = ProblemsOf(CheckQuests, "Cities/City2/City");
    EXPECT_THAT(problemsOfSecondCity(), IsEmpty());
    // Problems are reported at the quest that suffers, whatever file was edited. Changing the
    // storm that is stopped from 3 to 2 is reported at main[4], which starts storm 3, and taking
    // "lifts 5" from the den in Land.map is reported at main[27], whose zone 7 then stays covered.
    // Mistakes in a cutscene are reached through the quest action that plays it, so their path
    // begins with that quest as well.
    ExpectEachEditNamed(
        {
            {"Cities/City2/Quests.json", R"("$type": "QuestActionStartDisaster",
     "cityId": "city2",
     "trigger": "OnFinish",
     "disasterId": 3)",
             R"("$type": "QuestActionStartDisaster",
     "cityId": "city2",
     "trigger": "OnFinish",
     "disasterId": 1)",
             "main[4].actions[0].disasterId: 1 is no storm of this city's weather that quests start and stop"},
            {"Cities/City2/Quests.json", R"("trigger": "OnComplete",
     "disasterId": 3)",
             R"("trigger": "OnComplete",
     "disasterId": 2)",
             "main[4].actions[0].disasterId: no quest of the board stops the storm 3 that this one starts"},
            // The depot's yard lies under the den's own fog, which the den lifts as it falls.
            {"Cities/City2/Land.map", "TAG_c2_den lifts 5", "TAG_c2_den",
             "main[27].task.zoneId: no high fog that the land lifts covers low-fog zone 7"},
            // The storm's cutscene plays over the city: it frames the city's shelter, then the peaks by the scene's
            // marker.
            {"Cutscenes/City2/Cutscenes.json", R"("markerId": "c2-peaks")", R"("markerId": "c2-nowhere")",
             "main[4].actions[1].cutscene.steps[8].markerId: the city's scene has no marker \"c2-nowhere\""},
            {"Cutscenes/City2/Cutscenes.json", R"("building": "Buildings/City2/Shelter")",
             R"("building": "Buildings/Shelter")",
             "main[4].actions[1].cutscene.steps[1].building: Buildings/Shelter is no building of this city"},
            // What the tracker says in the storm hangs on the pass's fog, and what the woodcutter says back from the
            // high pines on whether the west wilds are walked: a fog that the land lacks or never lifts always answers
            // no.
            {"Cutscenes/City2/Cutscenes.json", R"("RequirementHighFogZoneUnlocked", "zoneId": 2)",
             R"("RequirementHighFogZoneUnlocked", "zoneId": 6)",
             "main[4].actions[1].cutscene.steps[4].requirements[0].not.zoneId: the land has no high fog 6"},
            {"Cutscenes/City2/Cutscenes.json", R"({"$type": "RequirementLowFogZoneUnlocked", "zoneId": 10}]})",
             R"({"$type": "RequirementLowFogZoneUnlocked", "zoneId": 12}]})",
             "main[17].actions[3].cutscene.steps[2].requirements[0].zoneId: no high fog that the land lifts covers "
             "low-fog zone 12, so the answer is always no"},
            {"Cutscenes/City2/Cutscenes.json", R"("not": {"$type": "RequirementLowFogZoneUnlocked", "zoneId": 10})",
             R"("not": {"$type": "RequirementLowFogZoneUnlocked", "zoneId": 0})",
             "main[17].actions[3].cutscene.steps[4].requirements[0].not.zoneId: no high fog that the land lifts covers "
             "low-fog zone 0"},
            // The den's fall takes the husks' trail; the woodcutter, back from the high pines, lifts the fog over
            // the hunting grounds and the south valley.
            {"Cities/City2/Quests.json", R"("TAG_c2_husk_trail")", R"("TAG_c2_husks_trail")",
             "main[25].actions[0].tagSelector: its selector picks no entity of the land"},
            {"Cities/City2/Quests.json", R"("TAG_c2_husk_trail")", R"("TAG_c2_wolf")",
             "main[25].actions[0].tagSelector: its selector picks a creature, whose fight the action would start"},
            {"Cities/City2/Quests.json", R"("include": [
       "TAG_c2_husk_trail"
      ])",
             R"("include": [])", "main[25].actions[0].tagSelector: a selector that includes no tag takes every entity"},
            {"Cities/City2/Quests.json", R"("zoneId": 4,)", R"("zoneId": 6,)",
             "main[17].actions[4].zoneId: the land has no high fog 6"},
            {"Cities/City2/Quests.json", R"("zoneId": 9,)", R"("zoneId": 12,)",
             "main[17].actions[5].zoneId: no high fog that the land lifts covers low-fog zone 12, so it would never "
             "show"},
            {"Cities/City2/Quests.json", R"("cityId": "city2",
     "trigger": "OnFinish",
     "zoneId": 4)",
             R"("cityId": "city1",
     "trigger": "OnFinish",
     "zoneId": 4)",
             R"(main[17].actions[4].cityId: "city1" is not this city, whose id is "city2")"},
            // The woodcutter goes up to the high pines while the train's third level is raised, and comes back.
            {"Cities/City2/Quests.json", R"("hidden": false)", R"("hidden": true)",
             "main[17].actions[0].hero: no action of the board shows Heroes/Heroes#Woodcutter again once this one "
             "hides the hero"},
            {"Cities/City2/Quests.json", R"("hero": "Heroes/Heroes#Woodcutter",
     "hidden": true)",
             R"("hero": null,
     "hidden": true)",
             "main[17].actions[0].hero: null is no hero of this city"},
            {"Cities/City2/Quests.json", R"("id": "9FinishCity")", R"("id": "9FinishTown")",
             R"(side[0].task.id: the game has no tutorial "9FinishTown", so the quest never completes)"},
        },
        problemsOfSecondCity);
}

// The first city's tutorials lead a new player through its opening: a change of content that strands one is found here.
TEST_F(ContentCheck, NamesWhatTheFirstCitysTutorialsLack) {
    // Runs CheckTutorialCity, not CheckQuests, on the first city: here the question is whether
    // what the tutorials point at, wait for or pay with is there.
    const auto problemsOfFirstCity = ProblemsOf(CheckTutorialCity, "Cities/City1/City");
    EXPECT_THAT(problemsOfFirstCity(), IsEmpty());
    // The edits reach into buildings, obstacles, views, the map and the quests, because a tutorial
    // leans on all of them. For things that a tutorial relies on, being likely is not enough: a
    // reward lowered from probability 1 to 0.5 no longer counts at all. Amounts are judged against
    // prices, so 5 iron in place of 20 leaves the train's first upgrade unpaid.
    ExpectEachEditNamed(
        {
            {"Buildings/LumberCamp.json", R"("levelUpDuration": 4,)", R"("levelUpDuration": 400,)",
             R"(the first site, "LumberCamp", takes 400 s to build)"},
            // The opening's iron and boards come from the land, not from the starting stock.
            {"Adventure/Obstacles/StartMetal.json", R"("count": 20)", R"("count": 5)",
             R"(with the iron of "TAG_start_metal", does not pay for the train's first upgrade)"},
            {"Adventure/Obstacles/StartBoard.json", R"("count": 25)", R"("count": 5)",
             R"(with the boards of "start_board", does not pay for the kitchen)"},
            {"Cities/City1/Land.map", "StartMetal tags TAG_start_metal", "StartMetal",
             R"(no entity tagged "TAG_start_metal", to which a tutorial sends the first heroes)"},
            {"Adventure/Obstacles/StartBoard.json", R"("$type": "IsObstacle")", R"("$type": "IsDecor")",
             R"("start_board" is no obstacle)"},
            {"Adventure/Obstacles/StartBoard.json", R"("probability": 1)", R"("probability": 0.5)",
             R"("start_board" surely gives nothing)"},
            // Only the target answers the tap that its tutorial asks for, by the id of its own view.
            {"Adventure/Views/StartMetal.json", R"("guid": "start_metal")", R"("guid": "")",
             R"("TAG_start_metal" has no id of its own in its view)"},
            {"Adventure/Obstacles/Wreck.json", R"("Adventure/Views/Wreck")", R"("Adventure/Views/StartBoard")",
             R"("start_board" shares its id "start_board" with )"},
            {"Adventure/Views/BrokenBridge.json", R"("guid": "bridge")", R"("guid": "")",
             R"("TAG_BRIDGE" has no id of its own in its view)"},
            {"Adventure/Views/Funicular.json", R"("guid": "funicular")", R"("guid": "")",
             R"("Funicular_st1_destroy" has no id of its own in its view)"},
            // The tutorials that wait for their moment.
            {"Cities/City1/Land.map", "entity Q 1380", "entity Q 1381",
             "no entity 1380, whose coming in reach the energy tutorial waits for"},
            {"Adventure/Obstacles/Stash.json", R"("$type": "EntityReachableTarget")", R"("$type": "IsDecor")",
             "entity 1380 does not say when it comes in reach"},
            {"Cities/City1/Land.map", "tags TAG_energy_3", "tags TAG_energy_4",
             R"(no entity tagged "TAG_energy_3": the energy tutorial points at it)"},
            {"Adventure/Obstacles/Stash.json", R"("itemId": "Energy",
            "count": 10
          },
          "probability": 1)",
             R"("itemId": "Energy",
            "count": 10
          },
          "probability": 0.5)",
             R"("TAG_energy_3" surely gives no energy, but the energy tutorial marks it as a source of it)"},
            {"Cities/City1/Land.map", "Adventure/Obstacles/Bridge_state_1", "Adventure/Obstacles/Bridge_state_2",
             R"(no obstacle "Bridge_state_1", whose lacking planks a tutorial searches for)"},
            {"Adventure/Obstacles/Bridge_state_1.json", R"("guid": "76d47471c6f794547ac7e3d6dac9a944")",
             R"("guid": "iron")", R"("Bridge_state_1" asks for no planks)"},
            {"Adventure/Obstacles/Bridge_state_1.json", R"("TAG_BRIDGE")", R"("TAG_OTHER")",
             R"(no entity tagged "TAG_BRIDGE": the bridge's tutorial leads to its clearing)"},
            {"Adventure/Obstacles/Funicular.json", R"("Funicular_st1_destroy")", R"("Funicular")",
             R"(no entity tagged "Funicular_st1_destroy")"},
            {"Buildings/Watchtower.json", R"("type": "Watchtower")", R"("type": "Factory")",
             R"(no building "Watchtower" of the watchtower's type)"},
            {"Cities/City1/Quests.json", R"("id": "254fbbeeddd1443ea7827835eae0210c")",
             R"("id": "254fbbeeddd1443ea7827835eae0210d")", R"(no quest "254fbbeeddd1443ea7827835eae0210c")"},
            {"Buildings/Sawmill.json", R"("resultResources": [["Cities/Resources#Planks", 5]])",
             R"("resultResources": [["Cities/Resources#Wood", 5]])", "no building makes the bridge's planks"},
        },
        problemsOfFirstCity);
}

} // namespace
} // namespace ember::check
