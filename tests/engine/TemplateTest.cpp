/*
 * Writes scene templates as JSON text, turns them into object trees and checks the names, poses,
 * wake-up order, nesting, shape fields and logged errors. Most tests go through the fixture: Load
 * stores the text in a temporary data directory and reads it back through Resources, then
 * Instantiate builds a tree whose root is inspected. Tests of malformed input mostly hand parsed
 * JSON straight to SceneTemplate::FromJson. Probe components append their life-cycle calls to one
 * static list, which the fixture clears before a test, so a whole order of calls can be compared
 * at once. Errors are read from a capturing log sink.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneTemplate.h"
#include "engine/scene/Shape.h"
#include "engine/scene/TemplateInstantiator.h"
#include "harness/TempDataDir.h"

namespace engine {
namespace {

// The static local is made on first use and outlives every scene and fixture. It is returned by
// reference so that probes can append and tests can clear the same list.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

// Records its life-cycle steps; with "lookFor" it looks up that path below its copy's root in
// Awake and notes whether the object is there with its box.
class Probe : public Behaviour {
 public:
  // An empty path switches the lookup off, which leaves foundInAwake false.
  std::string lookFor;
  bool foundInAwake = false;

  // A probe without the key falls back to an empty path, so plain probes in the templates need
  // nothing but their type.
  void Deserialize(const nlohmann::json& fields) override { lookFor = fields.value("lookFor", ""); }
  void Awake() override {
    Events().push_back("Awake " + name());
    if (!lookFor.empty()) {
      // The search starts at the topmost object, not at the probe's own. Probes at different
      // depths can therefore share one path, but a copy placed under a parent would be searched
      // from that parent's root.
      Transform* found = transform()->root()->Find(lookFor);
      // The null check comes first, so a path that leads nowhere gives false instead of a call
      // through null. Asking for the box as well shows that components, not just objects, are in
      // place by Awake.
      foundInAwake = found && found->GetComponent<BoxShape>();
    }
  }
  void OnEnable() override { Events().push_back("OnEnable " + name()); }
};

// Registration lets a template create this component by writing "Probe" as the type.
RW_REGISTER_COMPONENT(Probe);

class TemplateTest : public ::testing::Test {
 protected:
  // The event list is static, so entries of an earlier test would still be there without the
  // clear. The data directory has to be set before the first Load.
  void SetUp() override {
    Events().clear();
    Resources::SetDataDirectory(data_.path());
  }
  // The scene goes first, then Resources lets go of the directory path, both while data_ still
  // exists: members are destroyed only after TearDown has returned.
  void TearDown() override {
    Scene::DestroyCurrent();
    Resources::SetDataDirectory({});
  }

  // The path is given without its extension, which is added only for the written file. The same
  // path is what a "template" key in another template refers to. A refused template comes back as
  // null.
  std::shared_ptr<const SceneTemplate> Load(const std::string& path, const std::string& json) {
    data_.Write(path + ".json", json);
    return Resources::LoadTemplate(path);
  }

  test::TempDataDir data_;
  CapturingLogSink log_;
};

// The tolerance absorbs rounding, for instance in a rotation given as angles and read back as
// angles. The checks are non-fatal, so one call can report several wrong axes.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TemplateTest, InstantiateBuildsTheTreeAndNamesOnlyTheRootAClone) {
  auto dam = Load("Prefab/Dam", R"({
    "name": "Dam", "layer": 4, "tag": "Water",
    "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
    "children": [
      {"name": "Gate", "transform": {"position": [0, 1, 0]}, "children": [{"name": "Wheel"}]},
      {"name": "Spillway"}
    ]})");
  // A fatal check, because the next step dereferences the pointer.
  ASSERT_NE(dam, nullptr);

  GameObject* root = Instantiate(*dam);
  EXPECT_EQ(root->name(), "Dam(Clone)");
  EXPECT_EQ(root->layer(), 4);
  EXPECT_EQ(root->tag(), "Water");
  EXPECT_TRUE(root->activeSelf());
  ExpectNear(root->transform()->localPosition(), {1, 2, 3});
  ExpectNear(root->transform()->localEulerAngles(), {0, 90, 0});
  ExpectNear(root->transform()->localScale(), {2, 2, 2});

  // The path starts below the root, so the root's own name is not part of it.
  Transform* wheel = root->transform()->Find("Gate/Wheel");
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->name(), "Wheel");
  // Wheel gives no tag and gets the default; the root's "Water" is not passed down.
  EXPECT_EQ(wheel->gameObject()->tag(), "Untagged");
  // Children keep the order of the JSON list, so Spillway has index 1.
  EXPECT_EQ(root->transform()->GetChild(1)->name(), "Spillway");
  ExpectNear(root->transform()->Find("Gate")->localPosition(), {0, 1, 0});

  // A second copy is a new tree of the same shape.
  GameObject* again = Instantiate(*dam);
  EXPECT_NE(again, root);
  EXPECT_NE(again->transform()->Find("Gate/Wheel"), wheel);
}

TEST_F(TemplateTest, TheRootPoseIsLocalToTheParentUnlessTheWorldPositionStays) {
  auto item = Load("Prefab/Item/Dollar", R"({"name": "Dollar", "transform": {"position": [1, 0, 0]}})");
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetLocalPosition({10, 0, 0});

  // Without the third argument the template's position counts from the parent: 1 under a holder at
  // 10 gives world x = 11.
  GameObject* local = Instantiate(*item, holder->transform());
  EXPECT_EQ(local->transform()->parent(), holder->transform());
  ExpectNear(local->transform()->localPosition(), {1, 0, 0});
  ExpectNear(local->transform()->position(), {11, 0, 0});

  // With true the template's position is kept as a world position. World x stays 1, which under
  // the holder at 10 means a local x of -9.
  GameObject* world = Instantiate(*item, holder->transform(), true);
  EXPECT_EQ(world->transform()->parent(), holder->transform());
  ExpectNear(world->transform()->position(), {1, 0, 0});
}

TEST_F(TemplateTest, AwakeRunsOnlyOnceTheWholeTreeExists) {
  // The root's probe is built first and looks for the last object of the tree, with its box.
  auto mill = Load("Prefab/Mill", R"({
    "name": "Mill", "components": [{"type": "Probe", "lookFor": "Wheel/Box"}],
    "children": [
      {"name": "Wheel", "components": [{"type": "Probe", "lookFor": "Wheel/Box"}],
       "children": [{"name": "Box", "components": [{"type": "BoxShape"}, {"type": "Probe"}]}]}
    ]})");

  GameObject* root = Instantiate(*mill);
  EXPECT_TRUE(root->GetComponent<Probe>()->foundInAwake);
  // Wheel's probe uses the same path as the root's, since both search from the root.
  EXPECT_TRUE(root->transform()->Find("Wheel")->GetComponent<Probe>()->foundInAwake);
  // Parents come before their children, and an object gets both of its calls before the next
  // object gets its first. It is not a pass of Awake over the tree followed by a pass of OnEnable.
  EXPECT_EQ(Events(), (std::vector<std::string>{"Awake Mill(Clone)", "OnEnable Mill(Clone)", "Awake Wheel",
                                                "OnEnable Wheel", "Awake Box", "OnEnable Box"}));
}

TEST_F(TemplateTest, InactivePartsAreFoundButAwokenOnlyWhenActivated) {
  auto house = Load("Prefab/House", R"({
    "name": "House", "components": [{"type": "Probe"}],
    "children": [
      {"name": "Hidden", "active": false, "components": [{"type": "Probe"}],
       "children": [{"name": "Deep", "components": [{"type": "Probe"}]}]}
    ]})");

  GameObject* root = Instantiate(*house);
  Transform* hidden = root->transform()->Find("Hidden");
  ASSERT_NE(hidden, nullptr);
  // Deep is active itself but sits under an inactive object. It must exist and be findable
  // although its probe has not been awoken.
  ASSERT_NE(root->transform()->Find("Hidden/Deep"), nullptr);
  EXPECT_FALSE(hidden->gameObject()->activeSelf());
  EXPECT_EQ(Events(), (std::vector<std::string>{"Awake House(Clone)", "OnEnable House(Clone)"}));

  // Clearing here leaves only the calls caused by the activation for the next comparison.
  Events().clear();
  // The calls are made inside SetActive, without a scene step, and reach down to Deep.
  hidden->gameObject()->SetActive(true);
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"Awake Hidden", "OnEnable Hidden", "Awake Deep", "OnEnable Deep"}));
}

TEST_F(TemplateTest, NothingWakesInAnInactiveRootOrUnderAnInactiveParent) {
  auto shed = Load("Prefab/Shed", R"({"name": "Shed", "active": false, "components": [{"type": "Probe"}]})");
  auto barn = Load("Prefab/Barn", R"({"name": "Barn", "components": [{"type": "Probe"}]})");
  GameObject* closed = GameObject::Create("Closed");
  closed->SetActive(false);

  GameObject* inactiveRoot = Instantiate(*shed);
  GameObject* underClosed = Instantiate(*barn, closed->transform());
  EXPECT_FALSE(inactiveRoot->activeSelf());
  // activeSelf reports the object's own flag, so it is true here even though the closed parent
  // keeps the probe asleep.
  EXPECT_TRUE(underClosed->activeSelf());
  EXPECT_TRUE(Events().empty());

  // Activation order decides the wake order: Barn wakes before Shed although Shed was instantiated
  // first.
  closed->SetActive(true);
  inactiveRoot->SetActive(true);
  EXPECT_EQ(Events(), (std::vector<std::string>{"Awake Barn(Clone)", "OnEnable Barn(Clone)",
                                                "Awake Shed(Clone)", "OnEnable Shed(Clone)"}));
}

TEST_F(TemplateTest, NestedTemplatesKeepTheirNamesAndTakeTheNodesOverrides) {
  Load("Prefab/Env/Tree", R"({
    "name": "Tree", "transform": {"position": [0, 0, 1], "scale": [2, 2, 2]},
    "components": [{"type": "Probe"}],
    "children": [{"name": "Leaves", "components": [{"type": "BoxShape"}]}]})");
  // The four children cover a node with overrides, one without, a reference to nothing and a plain
  // object after it.
  auto park = Load("Prefab/Park", R"({
    "name": "Park",
    "children": [
      {"template": "Prefab/Env/Tree", "name": "Tree1", "transform": {"position": [5, 0, 0]}, "active": false},
      {"template": "Prefab/Env/Tree"},
      {"template": "Prefab/Env/Missing", "name": "Ghost"},
      {"name": "Bench"}
    ]})");

  GameObject* root = Instantiate(*park);
  Transform* tree1 = root->transform()->Find("Tree1");
  ASSERT_NE(tree1, nullptr);
  EXPECT_FALSE(tree1->gameObject()->activeSelf());
  ExpectNear(tree1->localPosition(), {5, 0, 0});
  // The node overrides only the position, so the scale of 2 still comes from the nested template.
  // Overrides replace single transform fields, not the whole transform.
  ExpectNear(tree1->localScale(), {2, 2, 2});
  ASSERT_NE(root->transform()->Find("Tree1/Leaves"), nullptr);
  EXPECT_NE(root->transform()->Find("Tree1/Leaves")->GetComponent<BoxShape>(), nullptr);

  // Without a name on the node the nested template's own name is used, with no "(Clone)" added.
  Transform* tree = root->transform()->Find("Tree");
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(tree->gameObject()->activeSelf());
  ExpectNear(tree->localPosition(), {0, 0, 1});

  EXPECT_EQ(root->transform()->Find("Ghost"), nullptr);
  EXPECT_TRUE(log_.Contains(LogType::Error, "template not found: Prefab/Env/Missing"));
  // The missing template leaves no empty slot: four nodes give three children, and Bench moves up
  // to index 2.
  EXPECT_EQ(root->transform()->childCount(), 3);
  EXPECT_EQ(root->transform()->GetChild(2)->name(), "Bench");
  // Tree1 was switched off by its node, so its probe stays silent and only the second tree
  // reports.
  EXPECT_EQ(Events(), (std::vector<std::string>{"Awake Tree", "OnEnable Tree"}));
}

TEST_F(TemplateTest, ATemplateCycleIsLoggedAndCut) {
  // Cycle/A loads while Cycle/B is not yet written, so a nested reference need not resolve at load
  // time. It has to resolve by the time of Instantiate.
  auto a = Load("Cycle/A", R"({"name": "A", "children": [{"template": "Cycle/B"}]})");
  Load("Cycle/B", R"({"name": "B", "children": [{"template": "Cycle/A"}, {"name": "Leaf"}]})");
  auto self = Load("Cycle/Self", R"({"name": "Self", "children": [{"template": "Cycle/Self"}]})");

  GameObject* root = Instantiate(*a);
  // Only the repeated node is dropped. B stays, and so does Leaf, which comes after the cut node
  // in B's list.
  EXPECT_NE(root->transform()->Find("B/Leaf"), nullptr);
  EXPECT_EQ(root->transform()->Find("B/A"), nullptr);
  EXPECT_TRUE(log_.Contains(LogType::Error, "template cycle Cycle/A -> Cycle/B -> Cycle/A"));

  // The shortest cycle: the template being built already counts as open when its own child names
  // it.
  GameObject* selfRoot = Instantiate(*self);
  EXPECT_EQ(selfRoot->transform()->childCount(), 0);
  EXPECT_TRUE(log_.Contains(LogType::Error, "template cycle Cycle/Self -> Cycle/Self"));
}

TEST_F(TemplateTest, UnknownComponentTypesAreLoggedAndSkipped) {
  auto dam = Load("Prefab/Dam", R"({
    "name": "Dam", "components": [{"type": "NoSuchThing"}, {"type": "BoxShape"}, {"type": "Probe"}]})");

  GameObject* root = Instantiate(*dam);
  EXPECT_TRUE(log_.Contains(LogType::Error, "unknown component type NoSuchThing"));
  // The components listed after the unknown one are still added.
  EXPECT_NE(root->GetComponent<BoxShape>(), nullptr);
  EXPECT_EQ(root->components().size(), 3u);  // its transform, the box and the probe
  // The registry answers an unknown type with null.
  EXPECT_EQ(ComponentRegistry::Create("NoSuchThing"), nullptr);
}

TEST_F(TemplateTest, ShapesReadTheirFields) {
  auto yard = Load("Prefab/Yard", R"({
    "name": "Yard",
    "components": [
      {"type": "BoxShape", "size": [1, 2, 3], "color": "#FF8000"},
      {"type": "CylinderShape", "radius": 0.25, "height": 4, "color": "#00ff0080"},
      {"type": "SphereShape", "radius": 1.5},
      {"type": "PlaneShape", "size": [10, 20], "color": "#000000"}
    ]})");

  GameObject* root = Instantiate(*yard);
  auto* box = root->GetComponent<BoxShape>();
  auto* cylinder = root->GetComponent<CylinderShape>();
  auto* sphere = root->GetComponent<SphereShape>();
  auto* plane = root->GetComponent<PlaneShape>();
  // One fatal check guards the four pointers before their fields are read.
  ASSERT_TRUE(box && cylinder && sphere && plane);
  EXPECT_EQ(box->size, Vector3(1, 2, 3));
  // Hex 80 is 128, so "#FF8000" gives green 128/255. Six digits leave alpha at 1.
  EXPECT_EQ(box->color, Color(1, 128.0f / 255.0f, 0, 1));
  EXPECT_EQ(cylinder->radius, 0.25f);
  EXPECT_EQ(cylinder->height, 4.0f);
  // With eight digits the last pair is alpha, here 80 for 128/255. Lower-case digits are read as
  // well.
  EXPECT_EQ(cylinder->color, Color(0, 1, 0, 128.0f / 255.0f));
  EXPECT_EQ(sphere->radius, 1.5f);
  // The sphere gives no color, so it keeps the default white.
  EXPECT_EQ(sphere->color, Color::white());
  EXPECT_EQ(plane->size, Vector2(10, 20));
  EXPECT_EQ(plane->color, Color::black());
}

TEST_F(TemplateTest, MalformedFieldsAreLoggedAndTheObjectIsStillBuilt) {
  struct Case {
    const char* component;
    const char* logged;
  };
  // The color cases differ in what is wrong: five digits, letters outside hex, a minus sign in a
  // text of the right length, and a number instead of text.
  for (const Case& c : {Case{R"({"type": "SphereShape", "radius": "big"})", "radius must be a number"},
                        Case{R"({"type": "BoxShape", "size": [1, 2]})", "size must be a list of 3 numbers"},
                        Case{R"({"type": "PlaneShape", "size": [1, "2"]})", "size must hold numbers only"},
                        Case{R"({"type": "BoxShape", "color": "#12345"})", "color must be"},
                        Case{R"({"type": "BoxShape", "color": "#GG0000"})", "color must be"},
                        Case{R"({"type": "BoxShape", "color": "#-10000"})", "color must be"},
                        Case{R"({"type": "BoxShape", "color": 255})", "color must be"}}) {
    SCOPED_TRACE(c.component);
    // Without the clear, a record from an earlier case could satisfy the checks of this one.
    log_.Clear();
    auto source = SceneTemplate::FromJson(
        nlohmann::json::parse(
            std::string(R"({"name": "Odd", "children": [{"name": "Kid"}], "components": [)") + c.component +
            "]}"),
        "Prefab/Odd");
    // Wrong field values do not make the load fail; they are reported when the component is built.
    ASSERT_NE(source, nullptr);
    GameObject* root = Instantiate(*source);
    EXPECT_TRUE(log_.Contains(LogType::Error, "Instantiate Prefab/Odd: fields of"));
    EXPECT_TRUE(log_.Contains(c.logged));
    // The transform and the faulty component: it stays on the object despite its bad field.
    EXPECT_EQ(root->components().size(), 2u);
    EXPECT_NE(root->transform()->Find("Kid"), nullptr);
  }

  log_.Clear();
  auto badPose = SceneTemplate::FromJson(
      nlohmann::json::parse(R"({"name": "Odd", "transform": {"position": ["a", 0, 0]}})"), "Prefab/Odd");
  ASSERT_NE(badPose, nullptr);
  EXPECT_NE(Instantiate(*badPose), nullptr);
  // The message carries the copy's name, with "(Clone)", rather than the template's path.
  EXPECT_TRUE(log_.Contains(LogType::Error, "transform of Odd(Clone)"));
}

TEST_F(TemplateTest, MalformedTemplatesAreRefusedOnLoad) {
  struct Case {
    const char* json;
    const char* logged;
  };
  // Any of these faults refuses the whole template, even one in a child. A misspelled key such as
  // "childern" is an error rather than ignored, and a node that nests a template may not list
  // children.
  for (const Case& c : {
           Case{R"([1, 2])", "a node must be an object"},
           Case{R"({"name": ""})", "\"name\" must be a non-empty text"},
           Case{R"({"name": "Dam", "children": [{"active": true}]})", "Dam: a node needs a \"name\""},
           Case{R"({"name": "Dam", "childern": []})", "Dam: unknown key \"childern\""},
           Case{R"({"name": "Dam", "active": "yes"})", "\"active\" must be true or false"},
           Case{R"({"name": "Dam", "layer": 1.5})", "\"layer\" must be a whole number"},
           Case{R"({"name": "Dam", "transform": [0, 0, 0]})", "\"transform\" must be an object"},
           Case{R"({"name": "Dam", "components": [{"size": [1, 1, 1]}]})",
                "every component needs a \"type\""},
           Case{R"({"name": "Dam", "children": [{"template": "Prefab/Tree", "children": []}]})",
                "unknown key \"children\""},
           Case{R"({"name": "Dam", "children": [{"template": ""}]})", "\"template\" must name a template"},
           Case{R"({"template": "Prefab/Tree"})", "cannot be only a nested template"},
       }) {
    SCOPED_TRACE(c.json);
    log_.Clear();
    EXPECT_EQ(SceneTemplate::FromJson(nlohmann::json::parse(c.json), "Prefab/Dam"), nullptr);
    // Exactly one record means a refused template is reported once, not once per level it is
    // nested in.
    ASSERT_EQ(log_.Records().size(), 1u);
    EXPECT_TRUE(log_.Contains(LogType::Error, "SceneTemplate Prefab/Dam: "));
    EXPECT_TRUE(log_.Contains(c.logged));
  }
}

TEST_F(TemplateTest, ATemplateNestedTooDeepIsRefusedAndTreatedAsMissing) {
  std::string deep;
  // Far above the limit of 100, with the leaf as one level more.
  constexpr int kLevels = 20000;
  for (int i = 0; i < kLevels; ++i) deep += R"({"name": "Level", "children": [)";
  deep += R"({"name": "Leaf"})";
  for (int i = 0; i < kLevels; ++i) deep += "]}";
  EXPECT_EQ(Load("Prefab/Deep", deep), nullptr);
  EXPECT_TRUE(log_.Contains(LogType::Error, "objects are nested more than 100 levels deep"));

  log_.Clear();
  auto holder = Load("Prefab/Holder", R"({"name": "Holder", "children": [{"template": "Prefab/Deep"}]})");
  // The holder itself loads, since its child is only a reference; the refused template shows up as
  // missing on Instantiate.
  ASSERT_NE(holder, nullptr);
  GameObject* root = Instantiate(*holder);
  EXPECT_EQ(root->transform()->childCount(), 0);
  EXPECT_TRUE(log_.Contains(LogType::Error, "template not found: Prefab/Deep"));

  // A hundred levels is still a template.
  std::string hundred;
  // Counting from 1 makes 99 wrapping objects, and the leaf is the hundredth level, exactly at the
  // limit.
  for (int i = 1; i < 100; ++i) hundred += R"({"name": "Level", "children": [)";
  hundred += R"({"name": "Leaf"})";
  for (int i = 1; i < 100; ++i) hundred += "]}";
  EXPECT_NE(Load("Prefab/Hundred", hundred), nullptr);
}

}  // namespace
}  // namespace engine
