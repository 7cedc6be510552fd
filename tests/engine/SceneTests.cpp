/*
 * Checks the life of scene objects and the loading of their content from JSON that the tests write
 * themselves. Probe reports most of its hooks to the Trace service, and TakeTrace hands the lines
 * over and empties the list, so an expectation sees only what happened since the last one. Probe's
 * described fields also serve as targets for template values, asset links and references between
 * objects. Frames pass when a test steps them, and destroyed objects go away at the end of such a
 * frame.
 */
#include "engine/scene/SceneManager.h"

#include "base/Event.h"
#include "base/TypeOf.h"
#include "engine/FrameTime.h"
#include "engine/Waits.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetRef.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Trace {
    std::vector<std::string> lines;
};

struct Recipe : Asset {
    std::string Guid;
    const Recipe* Next = nullptr;
    DESCRIBE(Recipe, Asset, Guid, Next);
};

struct Menu : Asset {
    std::string Title;
    DESCRIBE(Menu, Asset, Title);
};

struct Probe : Component {
    void Note(std::string_view hook) {
        Engine::Service<Trace>().lines.push_back(fmt::format("{} {}", Owner().Name(), hook));
    }
    void OnCreated() override { Note("created"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    // Counted rather than noted, so the exact traces below do not depend on how many fixed steps
    // fall into a frame.
    void OnFixedStep() override { ++FixedSteps; }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    void Count() { ++Number; }
    // Takes no token, so destruction does not end the wait, and the code after it reads a
    // component that may be destroyed by then. The component's memory therefore has to outlast its
    // destruction while the task runs.
    Task<bool> IsDestroyedAfter(float seconds) {
        co_await Delay(seconds);
        co_return IsDestroyed();
    }

    int Number = 0;
    Color Tint;
    std::vector<Handle<Probe>> Others;
    const Recipe* Link = nullptr;
    AssetRef<Recipe> Later;
    // Content can set the fields listed here, under their names with a small first letter:
    // "number" fills Number. FixedSteps is not listed, being a count of the run.
    DESCRIBE(Probe, Component, Number, Tint, Others, Link, Later);

    int FixedSteps = 0;
};

// An interface that one component lists after its base and another before it, so that the two find it at different
// offsets.
struct Named {
    virtual ~Named() = default;
    virtual std::string Word() const = 0;
};
struct Lamp : Component, Named {
    std::string Word() const override { return "lamp"; }
};
// With Named first, the Component part does not lie at the start of a Stove. A lookup that
// reinterpreted pointers instead of casting them would call Word through the wrong table.
struct Stove : Named, Component {
    std::string Word() const override { return "stove"; }
};

struct SceneTest : test::EngineTest {
    // Content names these types as text, so they have to be registered before a test loads it.
    // Stove and Lamp are added from code only.
    SceneTest() { RegisterTypes<Probe, Recipe, Menu>(); }
    static std::vector<std::string> TakeTrace() { return std::exchange(Engine::Service<Trace>().lines, {}); }
};

TEST_F(SceneTest, HooksRunInOrderAndDestructionWaitsForTheFramesEnd) {
    AddContent(
        "A.json",
        R"({"Probe": {}, "children": [{"name": "B", "Probe": {}}, {"name": "C", "active": false, "Probe": {}}]})");
    const Handle<SceneObject> a = Assets().Load<Template>("A").Instantiate();
    // C is inactive from the start and gets no hook, not even created. The active objects are all
    // created, parent first, before the first of them is enabled.
    EXPECT_THAT(TakeTrace(), ElementsAre("A created", "B created", "A enable", "B enable"));

    a->Find("B")->SetActive(false);
    a->Destroy();
    EXPECT_TRUE(a);
    Step();
    // B was switched off before its first frame, so it neither starts nor updates, and it is not
    // disabled a second time when it goes. A still starts and updates in the frame that ends it.
    EXPECT_THAT(TakeTrace(), ElementsAre("B disable", "A start", "A update", "A disable", "A destroy", "B destroy"));
    EXPECT_FALSE(a);
}

TEST_F(SceneTest, TasksAndSubscriptionsThatOutliveTheirObjectAreHarmless) {
    const Handle<Probe> probe = SceneObject::Create("A")->AddComponent<Probe>();
    Event<> event;
    event += Bind<&Probe::Count>(probe.Get());
    // The first task waits without a token and runs to its end after the object is gone; the
    // second is tied to DestroyToken and is cancelled. The event is raised after the destruction,
    // when its subscriber no longer lives.
    const Task<bool> unaware = probe->IsDestroyedAfter(1);
    const Task<> aware = Delay(1, probe->DestroyToken());

    probe->Owner().Destroy();
    Step();
    event();
    EXPECT_EQ(aware.Status(), TaskStatus::Cancelled);
    EXPECT_TRUE(Await(unaware));
}

TEST_F(SceneTest, TheTimeScaleGovernsFixedStepsAndScaledDelays) {
    const Handle<Probe> probe = SceneObject::Create("A")->AddComponent<Probe>();
    Time().SetFixedDeltaTime(0.03f);
    Time().SetTimeScale(0);
    const Task<> scaled = Delay(0.5f), unscaled = DelayUnscaled(0.5f);
    StepSeconds(1);
    EXPECT_TRUE(scaled.IsPending());
    EXPECT_FALSE(unscaled.IsPending());

    Time().SetTimeScale(2);
    StepSeconds(1);
    // One second at scale 2 is 2 s of game time, and 2 / 0.03 = 66.7 gives 66 whole steps. The
    // total also shows that the second at scale 0 added none.
    EXPECT_EQ(probe->FixedSteps, 66);
    EXPECT_FALSE(scaled.IsPending());
}

TEST_F(SceneTest, IncludesAreOverriddenAndCopiesPointIntoThemselves) {
    AddContent("Lamp.json", R"({"Probe": {"number": 1, "others": ["Glass"]},
        "children": [{"name": "Glass", "Probe": {}}, {"name": "Hook"}]})");
    AddContent("Porch.json", R"({"$define": {"warm": {"tint": "#FF0000"}}, "children": [
        {"name": "Left", "include": "Lamp"},
        {"name": "Right", "include": "Lamp", "Probe": {"$use": "@warm"},
         "override": {"Hook": null, "Glass": {"Probe": {"others": ["Left"]}}}}]})");

    // Right keeps number 1 from Lamp and gains the tint. Its Probe still points to the Glass below
    // Right, although Left has one too, and the override sends that Glass on to Left. Comparing
    // addresses within the clone shows that its references do not lead back to the instance it was
    // copied from.
    const Handle<SceneObject> porch = Assets().Load<Template>("Porch").Instantiate()->Clone();
    const Handle<Probe> right = porch->Find("Right")->GetComponent<Probe>();
    EXPECT_EQ(right->Number, 1);
    EXPECT_EQ(right->Tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(porch->Find("Right/Glass"), &right->Others.at(0)->Owner());
    EXPECT_EQ(porch->Find("Left"), &right->Others.at(0)->Others.at(0)->Owner());
    EXPECT_FALSE(porch->Find("Right/Hook"));
}

TEST_F(SceneTest, ASingleLoadSparesOnlyWhatIsKept) {
    AddContent("Camp.json", R"({"children": [{"name": "Tent"}, {"name": "Sledge"}]})");
    Scenes().Load(Assets().Load<Template>("Camp"));
    // Both handles are taken while the scene holds one Camp; the additive load brings in a second
    // object of each name.
    const Handle<SceneObject> tent = Scenes().FindObject("Tent"), sledge = Scenes().FindObject("Sledge");
    Scenes().KeepAcrossLoads(*sledge);
    Scenes().Load(Assets().Load<Template>("Camp"), LoadMode::Additive);
    EXPECT_TRUE(tent);
    Scenes().Load(Assets().Load<Template>("Camp"));
    EXPECT_FALSE(tent);
    EXPECT_TRUE(sledge);
}

TEST_F(SceneTest, ComponentsAreFoundByClassOrInterfaceHoweverOftenTheyAreAsked) {
    const Handle<SceneObject> top = SceneObject::Create("Top"), below = SceneObject::Create("Below", top);
    top->AddComponent<Probe>();
    below->AddComponent<Stove>();
    below->AddComponent<Lamp>();
    // The second pass asks the same questions again, so an answer remembered from the first has to
    // be as right as a fresh one. Lookups on the top object alone find no Named, since both
    // implementers sit on its child.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::string> words;
        for (const Handle<Named>& named : top->GetComponentsInChildren<Named>())
            words.push_back(named->Word());
        EXPECT_THAT(words, ElementsAre("stove", "lamp"));
        EXPECT_EQ(below->GetComponentInParent<Probe>(), top->GetComponent<Probe>());
        EXPECT_FALSE(top->GetComponent<Named>());
        EXPECT_FALSE(top->GetComponent<Lamp>());
        EXPECT_EQ(&below->GetComponent<Stove>()->Owner(), below.Get());
        EXPECT_EQ(below->GetComponent<Lamp>()->Word(), "lamp");
    }
}

TEST_F(SceneTest, PlacementSurvivesAChangeOfParent) {
    const Handle<SceneObject> parent = SceneObject::Create("Parent"), child = SceneObject::Create("Child");
    parent->SetLocalRotation(FromEuler({0, 90, 0}));
    parent->SetLocalScale(Vec3(2));
    child->SetPosition({4, 0, 0});
    child->SetRotation(FromEuler({30, 40, 50}));
    child->SetParent(parent, Keep::World);
    // Undoing the parent's quarter turn about y takes (4, 0, 0) to (0, 0, 4), and undoing its
    // scale of 2 leaves (0, 0, 2). The later move of the parent by 1 reaches the child in full,
    // since turn and scale do not act on the parent's own position.
    EXPECT_LT(glm::distance(child->LocalPosition(), Vec3(0, 0, 2)), 1e-4f);
    EXPECT_LT(glm::distance(ToEuler(child->Rotation()), Vec3(30, 40, 50)), 1e-2f);
    parent->SetLocalPosition({0, 1, 0});
    EXPECT_LT(glm::distance(child->Position(), Vec3(4, 1, 0)), 1e-4f);
}

TEST_F(SceneTest, AnAssetIsOneObjectByKeyLinkOrGuid) {
    AddContent("Soup.json", R"({"$type": "Recipe", "next": "#Stock", "$assets": {
        "Stock": {"$type": "Recipe", "guid": "0123456789abcdef0123456789abcdef", "next": "Soup"}}})");
    const Task<Recipe*> first = Assets().LoadAsync<Recipe>("Soup");
    EXPECT_TRUE(first.IsPending());
    const Recipe* soup = Await(first);
    // Soup links to Stock and Stock back to Soup, so the circle has to close on the same object,
    // not on a second reading of Soup.
    EXPECT_EQ(soup->Next->Next, soup);
    EXPECT_EQ(soup->Next->Name(), "Stock");
    EXPECT_EQ(AssetRef<Recipe>("Soup#Stock").LoadAsync().Result(), soup->Next);
    EXPECT_EQ(&Assets().Load("0123456789abcdef0123456789abcdef"), soup->Next);
    EXPECT_THROW(Assets().Load("../CMakePresets"), InvalidKeyError);
}

// Once cleared, the catalogue reads its files anew, the ones it only looked into for their inner keys as well.
TEST_F(SceneTest, AClearedCatalogueReadsEveryFileAgain) {
    AddContent("Soup.json", R"({"$type": "Recipe", "$assets": {"Stock": {"$type": "Recipe"}}})");
    EXPECT_EQ(Assets().InnerKeys("Soup"), std::vector<std::string>{"Soup#Stock"});
    // Type and inner key both change, so neither check after Clear can pass on remembered text.
    _contentFolder.Write("Soup.json", R"({"$type": "Menu", "$assets": {"Broth": {"$type": "Recipe"}}})");
    Assets().Clear();
    EXPECT_EQ(Assets().InnerKeys("Soup"), std::vector<std::string>{"Soup#Broth"});
    EXPECT_NE(dynamic_cast<Menu*>(&Assets().Load("Soup")), nullptr);
}

TEST_F(SceneTest, BrokenContentNamesFileFieldAndReason) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"name": )", "Bad.json: parse error at line 1"},
        {R"({"$type": "Cake"})", "Bad.json: $type: there is no kind of asset called \"Cake\""},
        {R"({"Cake": {}})", "Bad.json: Cake: there is no such component"},
        {R"({"children": [{"name": "B", "Probe": {"numbre": 1}}]})",
         "Bad.json: B.Probe.numbre: Probe has no such field"},
        {R"({"Probe": {"number": 1.5}})", "Bad.json: Probe.number: expected a whole number"},
        {R"({"Probe": {"others": ["Gone"]}})", "Bad.json: Probe.others[0]: there is no object \"Gone\""},
        {R"({"Probe": {"link": "Gone"}})", "Bad.json: Probe.link: there is no asset \"Gone\""},
        {R"({"Probe": {"later": "Gone"}})", "Bad.json: Probe.later: there is no asset \"Gone\""},
        {R"({"Probe": {"link": "Bad"}})", "Bad.json: Probe.link: \"Bad\" is a Template, not a Recipe"},
        {R"({"Probe": {"tint": "@gone"}})", "Bad.json: neither the file nor the theme defines \"@gone\""},
        {R"({"children": [{"include": "Bad"}]})", "Bad.json: [0].include: the template \"Bad\" includes itself"},
        {R"({"Probe": {"n\u0000umber": 1}})", "Bad.json: Probe.n\\u0000umber: Probe has no such field"},
        {R"({"Pro\u0000be": {}})", "Bad.json: Pro\\u0000be: there is no such component"},
    };
    for (const auto& [text, message] : cases) {
        AddContent("Bad.json", text);
        EXPECT_THAT([] { Assets().Load("Bad"); }, testing::ThrowsMessage<ContentError>(HasSubstr(message)));
    }
    // Code that asks for a kind of asset by key learns which file is not one, and why.
    const std::pair<const char*, const char*> typed[] = {
        {"{}", "Bad.json: $type: missing, so it is a Template, not a Recipe"},
        {R"({"$type": "Menu"})", "Bad.json: $type: it is a Menu, not a Recipe"},
    };
    for (const auto& [text, message] : typed) {
        AddContent("Bad.json", text);
        EXPECT_THAT([] { Assets().Load<Recipe>("Bad"); }, testing::ThrowsMessage<ContentError>(HasSubstr(message)));
    }
    // So does a template that includes an asset of another kind: the mistake is the includer's.
    AddContent("Menu.json", R"({"$type": "Menu"})");
    AddContent("Bad.json", R"({"children": [{"include": "Menu"}]})");
    EXPECT_THAT([] { Assets().Load("Bad"); }, testing::ThrowsMessage<ContentError>(HasSubstr(
                                                  "Bad.json: [0].include: \"Menu\" is a Menu, not a Template")));
    AddContent("Bad.json", R"({"$assets": 5})");
    EXPECT_THAT([] { Assets().InnerKeys("Bad"); },
                testing::ThrowsMessage<ContentError>(HasSubstr("Bad.json: $assets: expected an object, found")));
}

} // namespace
} // namespace ember
