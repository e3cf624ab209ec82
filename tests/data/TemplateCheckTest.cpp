/*
 * Builds the shipped scene and window templates one by one and checks that each has the children,
 * components, animator parameters and child counts that code reaches by path or index. The
 * fixture's Build loads and instantiates a template and fails on errors logged meanwhile; Has,
 * HasChildren, HasControls and CheckGates then inspect the copy. Most paths are put together from
 * the world and boat tables, so the reference data must be loaded before a test starts. Failed
 * lookups are mostly non-fatal, so one run reports many gaps, and callers test the returned
 * pointer before using it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "actors/AnimEventMgr.h"
#include "actors/CarMgr.h"
#include "actors/RobotAutoRotateProxy.h"
#include "actors/SandProxy.h"
#include "actors/ServiceShopDoorProxy.h"
#include "actors/TriggerProxy.h"
#include "actors/boats/BoatProxy.h"
#include "actors/boats/GoldDolphinProxy.h"
#include "actors/boats/LadderBoatProxy.h"
#include "actors/boats/PullBoatProxy.h"
#include "actors/fishing/FishProxy.h"
#include "actors/fishing/FishingBoatProxy.h"
#include "actors/fishing/FishingBoxProxy.h"
#include "actors/items/BatteryEmptyProxy.h"
#include "actors/items/BatteryFullProxy.h"
#include "actors/items/ItemFlyProxy.h"
#include "actors/items/LadderLineProxy.h"
#include "actors/people/MoneyPeopleProxy.h"
#include "actors/people/ServicePeopleProxy.h"
#include "actors/vehicle/ForkliftProxy.h"
#include "actors/vehicle/TruckProxy.h"
#include "actors/workers/CutPeopleProxy.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingletonStorage.h"
#include "engine/scene/TemplateInstantiator.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "facilities/common/SpotTemplate.h"
#include "facilities/factory/FactoryInfo.h"
#include "facilities/factory/FactoryView.h"
#include "facilities/fishing/FishingView.h"
#include "facilities/port/PortInfo.h"
#include "facilities/port/PortView.h"
#include "facilities/shore/ResourceStone.h"
#include "facilities/shore/ResourceTree.h"
#include "facilities/shore/SandMachineProxy.h"
#include "facilities/shore/TreeView.h"
#include "framework/AutoRecycleFX.h"
#include "framework/QVGraphicRaycaster.h"
#include "framework/refdata/RefDataMgr.h"
#include "framework/refdata/RefFloor.h"
#include "framework/refdata/RefLadderBoat.h"
#include "framework/refdata/RefWorld.h"
#include "world/BuildItemType.h"
#include "world/DamItemInfo.h"
#include "world/DamItemView.h"
#include "world/DamView.h"
#include "world/DynamoInfo.h"
#include "world/DynamoView.h"

namespace rw {
namespace {

using engine::GameObject;
using engine::Transform;

// What a control found by its path must carry: nothing in particular, a text, an image, a button, or
// a button recoloured through its image and shadow.
enum class Kind { Object, Text, Image, Button, ColouredButton };
// One expected control: a path below the root being checked, and what the object found there must
// carry. The path is a borrowed pointer, so entries are written with string literals.
struct Control {
  const char* path;
  Kind kind;
};

// Every scene template the game asks the pool or the first scene for, over the shipped data: it
// exists, builds without a logged fault, and has every child the scene code looks up.
class TemplateCheckTest : public ::testing::Test {
 protected:
  // The order matters. Singletons left by an earlier test go first, the data directory is set
  // before the reference data is initialised, and the log is cleared last so that messages from
  // this setup are not charged to the first template a test builds.
  void SetUp() override {
    engine::SingletonRegistry::ResetAll();
    engine::Resources::SetDataDirectory(RW_TEST_DATA_DIR);
    RefDataMgr::Instance().InitBasic();
    log_.Clear();
  }
  // Takes things down in the reverse order of SetUp: the built objects first, then the singletons,
  // then the data directory. Copies made by Build are not destroyed one by one, so a test may hold
  // several at once until this point.
  void TearDown() override {
    engine::Scene::DestroyCurrent();
    engine::SingletonRegistry::ResetAll();
    engine::Resources::SetDataDirectory({});
  }

  // A copy of the template at `path`, or nullptr (the test fails).
  GameObject* Build(const std::string& path) {
    // A missing template is reported here and returned as nullptr, so a caller can skip it and go
    // on with the next one. Callers that cannot do anything without the object assert on the
    // result instead.
    auto source = engine::Resources::LoadTemplate(path);
    EXPECT_NE(source, nullptr) << path;
    if (!source) return nullptr;
    GameObject* copy = engine::Instantiate(*source);
    // The log holds what was recorded since the last clear, so errors from loading and from
    // instantiating both count against this path. Records of other types are let through.
    for (const auto& record : log_.Records()) {
      EXPECT_NE(record.type, engine::LogType::Error) << path << ": " << record.message;
    }
    // Without this clear, one faulty template would be reported again for each template built
    // after it.
    log_.Clear();
    return copy;
  }

  // Looks up `path` below the root and hands back what it found, nullptr included. The expectation
  // is non-fatal and does not stop the caller, which therefore has to check the result before
  // following it. `where` serves only the failure message.
  static Transform* Has(const GameObject* root, const std::string& path, const std::string& where) {
    Transform* found = root->transform()->Find(path);
    EXPECT_NE(found, nullptr) << where << " lacks " << path;
    return found;
  }

  // The count is a minimum: asking for 3 accepts 5. Asking for 0 merely requires that the object
  // exists. Tests that need an exact number compare childCount() themselves.
  static void HasChildren(const GameObject* root, const std::string& path, int count,
                          const std::string& where) {
    if (Transform* found = Has(root, path, where)) {
      EXPECT_GE(found->childCount(), count) << where << ": " << path;
    }
  }

  // A dock's fishing boat: it sails the water, holds "Work" while it fishes, fills a bar and carries
  // its boxes on deck.
  static void HasFishingBoat(const GameObject* dock, const std::string& where) {
    // A dock without the boat is passed over quietly here, because the port test has already
    // looked for "Fishing boat" among the dock's parts and would otherwise report it twice. The
    // fatal assertions below leave this helper only; the calling test goes on.
    const Transform* boat = dock->transform()->Find("Fishing boat");
    if (boat == nullptr) return;
    const GameObject* go = boat->gameObject();
    EXPECT_NE(go->GetComponent<BoatProxy>(), nullptr) << where;
    const auto* agent = go->GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr) << where;
    EXPECT_EQ(agent->area, engine::NavArea::Water) << where;
    const auto* animator = go->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << where;
    // A found parameter has an index of 0 or more, so a negative one means the controller does not
    // know the name. The same test is used for the animator flags in the tests below.
    EXPECT_GE(animator->controller().ParameterIndex("Work"), 0) << where;
    for (const char* part : {"Cargo", "Mining_spark", "FishingUI"}) Has(go, part, where);
    if (const Transform* bar = Has(go, "FishingUI/imgFill", where)) {
      EXPECT_NE(bar->gameObject()->GetComponent<engine::Image>(), nullptr) << where;
    }
  }

  // Every control at its path under `root`, each with the components it is driven through.
  static void HasControls(const GameObject* root, const std::string& where,
                          std::span<const Control> controls) {
    for (const Control& control : controls) {
      Transform* found = Has(root, control.path, where);
      // Has has already reported the missing control; skipping it lets the rest of the list be
      // checked in the same run.
      if (found == nullptr) continue;
      const GameObject* go = found->gameObject();
      // The components are probed before the switch because ColouredButton needs three of them at
      // once. Each kind sets a minimum: an object listed as Image may also carry a button, and one
      // listed as Object may carry anything.
      const bool text = go->GetComponent<engine::Text>() != nullptr;
      const bool image = go->GetComponent<engine::Image>() != nullptr;
      const bool button = go->GetComponent<engine::Button>() != nullptr;
      const bool shadow = go->GetComponent<engine::Shadow>() != nullptr;
      switch (control.kind) {
        case Kind::Object:
          break;
        case Kind::Text:
          EXPECT_TRUE(text) << where << ": " << control.path;
          break;
        case Kind::Image:
          EXPECT_TRUE(image) << where << ": " << control.path;
          break;
        case Kind::Button:
          EXPECT_TRUE(button) << where << ": " << control.path;
          break;
        case Kind::ColouredButton:
          EXPECT_TRUE(button && image && shadow) << where << ": " << control.path;
          break;
      }
    }
  }

  // A water-gate model: "Model" first, then per step model its falls and boards, with enough
  // gates for the levels (three, two and one), one or two falls per gate and, where the boards
  // part, two leaves per board.
  static void CheckGates(const Transform* model, bool leaves, const std::string& where) {
    // These assertions are fatal because the lines after them index into the children. They end
    // the check of this one model, while the calling test carries on with the next.
    ASSERT_GT(model->childCount(), 0) << where;
    const Transform* steps = model->GetChild(0);
    ASSERT_EQ(steps->name(), "Model") << where;
    ASSERT_GE(steps->childCount(), 3) << where;
    // Minimum number of boards by step: step 0 needs three, step 1 two and step 2 one. Extra
    // boards pass, and step models after the third are not looked at.
    const int gates[] = {3, 2, 1};
    for (int s = 0; s < 3; ++s) {
      const Transform* step = steps->GetChild(s);
      const std::string at = where + " step " + std::to_string(s);
      ASSERT_GE(step->childCount(), 2) << at;
      const Transform* falls = step->Find("FallRoot");
      ASSERT_NE(falls, nullptr) << at;
      // The falls are found by name, but the boards must be the child at index 1, so reordering a
      // step's children breaks this even when the names are right. The check for two children
      // above keeps the index in range.
      ASSERT_EQ(step->GetChild(1)->name(), "BoardRoot") << at;
      const Transform* boards = step->GetChild(1);
      EXPECT_GE(boards->childCount(), gates[s]) << at;
      // With three boards, three falls (one per gate) or six (two per gate) pass, while four or
      // five fail, since the falls could not be shared out evenly.
      EXPECT_TRUE(falls->childCount() == boards->childCount() ||
                  falls->childCount() == 2 * boards->childCount())
          << at;
      for (const Transform* board : boards->children()) {
        // The two leaves must mirror each other about the board's origin: with the first at y =
        // 0.4, the second has to lie at -0.4 within 1e-5. Requiring the first to be above zero
        // also rules out two leaves that both sit at the origin. Children after the second are
        // ignored.
        if (leaves) {
          ASSERT_GE(board->childCount(), 2) << at << " " << board->name();
          EXPECT_GT(board->GetChild(0)->localPosition().y, 0) << at << " " << board->name();
          EXPECT_NEAR(board->GetChild(1)->localPosition().y, -board->GetChild(0)->localPosition().y, 1e-5)
              << at;
        }
      }
    }
  }

  // Shared by SetUp and Build. Both clear it, so what Build finds in it was logged after the
  // previous template was finished.
  engine::CapturingLogSink log_;
};

// Collects the rows of the world table in the order of its cache. The pointers are borrowed from
// that cache, so take them afresh in each test and do not keep them beyond the fixture's reset.
std::vector<const RefWorld*> Worlds() {
  std::vector<const RefWorld*> rows;
  for (const auto& entry : RefWorld::cacheMap()) rows.push_back(entry.row.get());
  return rows;
}

// The exact count guards more than this test: the other tests loop over the same rows, and with an
// empty table their loops would pass without checking anything.
TEST_F(TemplateCheckTest, EveryWorldSceneHasTheChildrenItsKindIsBoundBy) {
  ASSERT_EQ(Worlds().size(), 7u);
  for (const RefWorld* row : Worlds()) {
    const std::string path = "Prefab/World/" + row->Name;
    GameObject* world = Build(path);
    // Build has already recorded the failure, so the remaining worlds still get their turn.
    if (world == nullptr) continue;
    const WorldType type = row->WorldType;
    for (const char* root :
         {"DamPeople/PeopleRoot", "DamPeople/MoveRoot", "DamPeople/BackRoot", "CutPeople/PeopleRoot",
          "PhotoPeople/PeopleRoot", "PhotoPeople/EnterRoot", "PhotoPeople/ExitRoot"}) {
      Has(world, std::string("People/") + root, path);
    }
    HasChildren(world, "CameraArea", 2, path);
    for (const char* root : {"Shore/TreeRoot", "Shore/ResourceRoot"}) Has(world, root, path);
    HasChildren(world, "Shore/PointRoot", TreeView::kAreaCount, path);
    Has(world, "Dam", path);
    // Ladder worlds have facilities of their own and leave the loop here. Whatever must hold for
    // both sorts of world belongs above this branch, and whatever concerns the dam, the factory or
    // the port belongs below it.
    if (type == WorldType::Ladder) {
      HasChildren(world, "OverRoot", 5, path);
      for (const char* facility : {"Scanning", "Tower", "Pull", "Service"}) Has(world, facility, path);
      Has(world, "Service/BoatPoint", path);
      continue;
    }
    for (const char* facility : {"Car", "Dynamo", "Port", "Power plant", "Env"}) Has(world, facility, path);
    HasChildren(world, "Dam/PointRoot", 5, path);
    // The money carriers climb one point per floor, two more past the third floor in autumn worlds,
    // and walk back over one point more.
    const int climb = type == WorldType::Maple ? 7 : 5;
    // Traced: most kinds need at least 5 points up and 6 back; Maple needs 7 up and 8 back.
    HasChildren(world, "People/DamPeople/MoveRoot", climb, path);
    HasChildren(world, "People/DamPeople/BackRoot", climb + 1, path);
    Has(world, "Dam/DamRoot", path);
    HasChildren(world, "Dam/CameraPointRoot", 5, path);
    HasChildren(world, "Env/PointRoot", 4, path);
    for (const char* scenery :
         {"Env/EnvRoot", "Env/DolphinMoveRoot", "Env/MonsterCreatePoint", "Env/WMUnlockUI/btnUnlock"})
      Has(world, scenery, path);
    // From here on a requirement belongs to a single kind, so a kind not named in these three
    // lines is finished.
    if (type == WorldType::Normal) Has(world, "Fishing", path);
    if (type == WorldType::Glacier) Has(world, "Show", path);
    if (type == WorldType::Fantasy) Has(world, "BG/Battery factory_w5/Door", path);
  }
}

// Checks each floor template twice over: first the floor with its own model, then, for kinds that
// have them, the separate prestige models. Both go through CheckGates, so a prestige model has to
// keep the step and board layout of the model it stands in for.
TEST_F(TemplateCheckTest, EveryFloorHasItsPartsAndGatesForTheWayItsWorldsOpenThem) {
  for (const RefWorld* row : Worlds()) {
    const WorldType type = row->WorldType;
    if (type == WorldType::Ladder) continue;
    // Only worlds shown with DoubleMove ask for two leaves per board, and only on their prestige
    // models. The floor's own model is checked below with `false`, whatever the show type.
    const bool parting = row->ShowType == ShowType::DoubleMove;
    const std::string path = "Prefab/Dam/" + DamView::FloorTemplate(type);
    GameObject* floor = Build(path);
    if (floor == nullptr) continue;
    Transform* models = Has(floor, "ModelRoot", path);
    // Fatal, because the next lines read the children of this object; without it there is no model
    // to check.
    ASSERT_NE(models, nullptr);
    // Its own model only: prestige models are added under it when the floor is bound.
    ASSERT_EQ(models->childCount(), 1) << path;
    CheckGates(models->GetChild(0), false, path);
    // Maple floors need two backgrounds here. For the other kinds the count of 0 still requires
    // the object itself, so the path must exist in every floor template this loop builds.
    HasChildren(floor, "ModelRoot/ModelBG/BG", type == WorldType::Maple ? 2 : 0, path);
    for (const char* part : {"UI", "MoneyPoint", "Dollar", "Collect", "Money", "ResourceRoot"})
      Has(floor, part, path);
    for (const char* button :
         {"UI/DamUnlockUI/btnUpgrade", "UI/DamUpUI/btnUpgrade", "UI/BuildUI/btnUpgrade"}) {
      Has(floor, button, path);
    }
    // One child for each building stage, taken from the constant the view uses, so raising
    // BUILD_STAGES makes this fail until the templates have the extra stage.
    HasChildren(floor, "Build", DamItemView::BUILD_STAGES, path);
    if (Transform* upgrade = Has(floor, "Upgrade", path)) {
      EXPECT_NE(upgrade->gameObject()->GetComponent<engine::ParticleSystem>(), nullptr) << path;
    }
    if (!DamItemView::HasPrestigeModels(type)) continue;
    // Prestige models are numbered from 1 up to and including MAX_RE, each a template of its own.
    // A missing one is reported by Build and the next number is still tried.
    for (int k = 1; k <= DamItemView::MAX_RE; ++k) {
      const std::string re =
          "Prefab/" + DamItemView::PrestigeModelFolder(type) + "/" + DamItemView::PrestigeModelName(type, k);
      if (GameObject* model = Build(re)) CheckGates(model->transform(), parting, re);
    }
  }
}

// The generators of every world that has them: the row they stand in, a coil for each, and the
// generator model of the world's kind with its running look.
TEST_F(TemplateCheckTest, EveryGeneratorRowHasItsRootItsCoilsAndItsModel) {
  for (const RefWorld* row : Worlds()) {
    const WorldType type = row->WorldType;
    if (type == WorldType::Ladder) continue;
    const std::string path = "Prefab/World/" + row->Name;
    if (GameObject* world = Build(path)) {
      Has(world, "Dynamo/DynamoRoot", path);
      // The coils are counted against MAX_DYNAMO, and so are the factory's pipes in the next test.
      // Raising that constant calls for more children in both places of every world that is not a
      // Ladder world.
      HasChildren(world, "Dynamo/Coil", DynamoInfo::MAX_DYNAMO, path);
    }
    const std::string model = "Prefab/Item/" + DynamoView::ItemTemplate(type);
    if (GameObject* generator = Build(model)) Has(generator, "Unlock", model);
  }
}

// The factory of every world that has one: the building with its line, stack and pipes, the
// construction site, the camera point, the vehicle area with its parking and loading spots, and
// the batteries (bread in Fantasy worlds) that run down the line with their movers.
TEST_F(TemplateCheckTest, EveryFactoryHasItsLineItsStackItsVehicleAreaAndItsBatteries) {
  for (const RefWorld* row : Worlds()) {
    const WorldType type = row->WorldType;
    if (type == WorldType::Ladder) continue;
    const std::string path = "Prefab/World/" + row->Name;
    if (GameObject* world = Build(path)) {
      for (const char* part : {"Power plant/Factory", "Power plant/Not built", "Power plant/CameraPoint",
                               "Power plant/Factory/Battery", "Power plant/Factory/LineBattery",
                               "Power plant/Factory/CreatePoint", "Power plant/Factory/MidPoint",
                               "Power plant/Factory/FullPoint", "Power plant/Factory/FinishPoint"}) {
        Has(world, part, path);
      }
      // One pipe for each possible generator, the same number as the coils under "Dynamo/Coil".
      HasChildren(world, "Power plant/Factory/Pipe", DynamoInfo::MAX_DYNAMO, path);
      // The parking roots need a place for each vehicle the factory can own, not just for those
      // owned at the start. Trucks and forklifts have separate limits, hence the two loops.
      for (const char* root : {"Car/Truck/LockRoot", "Car/Truck/WaitRoot"})
        HasChildren(world, root, FactoryInfo::MAX_TRUCK, path);
      for (const char* root : {"Car/Forklift/LockRoot", "Car/Forklift/WaitRoot", "Car/Forklift/UnlockRoot"})
        HasChildren(world, root, FactoryInfo::MAX_FORKLIFT, path);
      for (const char* point :
           {"Car/Truck/TruckRoot", "Car/Truck/OutPoint", "Car/Truck/FinishPoint", "Car/Truck/IntoPoint",
            "Car/Forklift/ForkliftRoot", "Car/Forklift/NewLockPoint", "Car/CollectCameraPoint"}) {
        Has(world, point, path);
      }
      HasChildren(world, "Car/Truck/WaitUI", FactoryInfo::MAX_TRUCK, path);
      // The labels are found by a name with a number from 0: "WaitUI0", "WaitUI1" and so on up to
      // MAX_TRUCK - 1. Having enough children, as checked above, is therefore not sufficient; a
      // label with another name fails here.
      for (int i = 0; i < FactoryInfo::MAX_TRUCK; ++i) {
        const Transform* label = Has(world, "Car/Truck/WaitUI/WaitUI" + std::to_string(i), path);
        // A missing label gives a null `time` as well, so a lost label, a lost "txtTime" and a
        // "txtTime" without a text component all end in the one expectation below, with the index
        // telling which label it was.
        const Transform* time = label != nullptr ? label->Find("txtTime") : nullptr;
        EXPECT_TRUE(time != nullptr && time->gameObject()->GetComponent<engine::Text>() != nullptr)
            << path << " " << i;
      }
    }
    // The vehicle templates are named after the world kind, not after the world, so worlds of the
    // same kind share them.
    const std::string vehicles = std::string("Prefab/") + CarMgr::FOLDER + "/";
    if (GameObject* truck = Build(vehicles + "Truck_" + EnumName(type))) {
      EXPECT_NE(truck->GetComponent<TruckProxy>(), nullptr) << EnumName(type);
      for (const char* part :
           {"Battery", "SubmitPoint", "MoneyPoint", "ClickTip", "Truck money/TextEfficiency"})
        Has(truck, part, EnumName(type));
      HasChildren(truck, "Dollar", 3, EnumName(type));
      // The first bundle under "Dollar" must itself have children. The test for a child count
      // above 0 keeps GetChild(0) in range when the group is empty, a case HasChildren has already
      // reported.
      if (const Transform* cash = Has(truck, "Dollar", EnumName(type));
          cash != nullptr && cash->childCount() > 0) {
        EXPECT_GT(cash->GetChild(0)->childCount(), 0) << EnumName(type);
      }
      const Transform* trigger = Has(truck, "Trigger", EnumName(type));
      // The proxy and the collider must sit on the "Trigger" object itself. Either of them on the
      // truck's root or on a child would not satisfy this.
      EXPECT_TRUE(trigger != nullptr && trigger->gameObject()->GetComponent<TriggerProxy>() != nullptr &&
                  trigger->gameObject()->GetComponent<engine::Collider>() != nullptr)
          << EnumName(type);
      // The Fantasy truck is drawn by a horse, and horse and carriage each need an animator of
      // their own.
      if (type == WorldType::Fantasy) {
        for (const char* part : {"Horse", "carriage"}) {
          const Transform* animated = Has(truck, part, EnumName(type));
          EXPECT_TRUE(animated != nullptr &&
                      animated->gameObject()->GetComponent<engine::Animator>() != nullptr)
              << part;
        }
      }
    }
    if (GameObject* forklift = Build(vehicles + "Forklift_" + EnumName(type))) {
      EXPECT_NE(forklift->GetComponent<ForkliftProxy>(), nullptr) << EnumName(type);
      EXPECT_NE(forklift->GetComponent<engine::NavMeshAgent>(), nullptr) << EnumName(type);
      // The load has another name and another parent in Fantasy worlds: bread under "Man", where
      // the other forklifts have "Battery" directly below the root.
      Has(forklift, type == WorldType::Fantasy ? "Man/Bread" : "Battery", EnumName(type));
    }
    const std::string folder = std::string("Prefab/") + FactoryView::BATTERY_FOLDER + "/";
    // Starts with the Fantasy case, where bread is the whole list and no empty battery is looked
    // for. For other kinds the list is replaced by the full battery, and the empty one is checked
    // beside it.
    std::vector<std::string> full{FactoryView::BREAD};
    if (type != WorldType::Fantasy) {
      full = {FactoryView::FullBatteryTemplate(type)};
      if (GameObject* empty = Build(folder + FactoryView::EmptyBatteryTemplate(type))) {
        EXPECT_NE(empty->GetComponent<BatteryEmptyProxy>(), nullptr) << EnumName(type);
      }
    }
    for (const std::string& name : full) {
      GameObject* battery = Build(folder + name);
      if (battery == nullptr) continue;
      // A finished battery or loaf needs both components on its root: one for the battery itself
      // and one for the flight, the same ItemFlyProxy that is asked of the boxes, fish and
      // building pieces.
      EXPECT_NE(battery->GetComponent<BatteryFullProxy>(), nullptr) << name;
      EXPECT_NE(battery->GetComponent<ItemFlyProxy>(), nullptr) << name;
    }
  }
}

// The port of every world kind: the pier's points, looks and docks, or the tower's storeys and seats;
// the currency group that shows what waits.
TEST_F(TemplateCheckTest, EveryPortHasItsPointsLooksAndDocksOrItsTowerStoreys) {
  // The currency groups do not depend on a world, so they are checked once before the loop. Their
  // diamonds need at least three children; for "Dollar" it is enough to be there.
  for (const char* group : {"Prefab/Item/CurrencyGroup", "Prefab/Item/CurrencyGroupWL"}) {
    if (GameObject* built = Build(group)) {
      Has(built, "Dollar", group);
      HasChildren(built, "Diamond", 3, group);
    }
  }
  for (const RefWorld* row : Worlds()) {
    const WorldType type = row->WorldType;
    const std::string path = "Prefab/World/" + row->Name;
    GameObject* world = Build(path);
    if (world == nullptr) continue;
    // The prefix ends in a slash and is put before each point, so one list covers both facilities:
    // "CameraUnlockPoint" becomes "Tower/CameraUnlockPoint" in a Ladder world and
    // "Port/CameraUnlockPoint" elsewhere.
    const std::string facility = type == WorldType::Ladder ? "Tower/" : "Port/";
    for (const char* point : {"Not built", "UnlockBG", "CameraUnlockPoint", "CameraCollectPoint",
                              "UI/Fishing groundUI/Canvas/btnCollect"})
      Has(world, facility + point, path);
    if (type == WorldType::Ladder) {
      Has(world, "Tower/UnlockBG/Observation/MidRoot", path);
      for (const char* point : {"OutPoint", "MidPoint"})
        Has(world, std::string("Tower/UnlockBG/Observation/LTop/") + point, path);
      // The top storey is part of the world template and needs as many seats as the "LMid" storey,
      // which is a template of its own and is checked at the end of this test. Changing
      // VIEW_POS_PRE_LEVEL affects both.
      HasChildren(world, "Tower/UnlockBG/Observation/LTop/PointRoot", PortInfo::VIEW_POS_PRE_LEVEL, path);
      continue;
    }
    for (const char* point : {"PortRoot", "CurrencyPoint", "BoatNav"})
      Has(world, std::string("Port/") + point, path);
    // One dig place for each port that can be built, counted against the limit and not against a
    // starting number.
    HasChildren(world, "Port/DigRoot", PortInfo::MAX_PORT, path);
    const std::string dock = "Prefab/Item/" + PortView::DockTemplate(type);
    if (GameObject* built = Build(dock)) {
      for (const char* part : {"Fishing boat", "Cargo", "OtherBox", "RecycleBox"}) Has(built, part, dock);
      // The boat moors at the dock's second child.
      EXPECT_GE(built->transform()->childCount(), 2) << dock;
      HasFishingBoat(built, dock);
    }
  }
  // Box_4 is left out on purpose: it lives in the fishing folder and is checked with the fishing
  // area, where it needs a second component.
  for (const char* box : {"Box_1", "Box_2", "Box_3", "Box_5"}) {
    if (GameObject* built = Build(std::string("Prefab/Item/") + box)) {
      EXPECT_NE(built->GetComponent<ItemFlyProxy>(), nullptr) << box;
    }
  }
  if (GameObject* storey = Build("Prefab/Tower/LMid")) {
    for (const char* point : {"OutPoint", "MidPoint"}) Has(storey, point, "LMid");
    HasChildren(storey, "PointRoot", PortInfo::VIEW_POS_PRE_LEVEL, "LMid");
  }
}

// The fishing area of Normal worlds and the show of Glacier worlds: their points, and spot models
// that pay by their own clip events or cheer through their audience.
TEST_F(TemplateCheckTest, FishingAreasAndShowsHaveTheirPointsAndSpotModels) {
  for (const RefWorld* row : Worlds()) {
    const WorldType type = row->WorldType;
    // The other kinds have neither area, so their world templates are not even built here.
    if (type != WorldType::Normal && type != WorldType::Glacier) continue;
    const std::string path = "Prefab/World/" + row->Name;
    GameObject* world = Build(path);
    if (world == nullptr) continue;
    if (type == WorldType::Normal) {
      for (const char* point :
           {"Spot/SpotRoot", "Spot/FishRoot", "Spot/FishMoveRoot", "Spot/IntoPoolPoint", "Boat/CreatePoint",
            "Boat/OutPoint", "Boat/BackRoot", "Boat/CreateBoxPoint", "Boat/FinishBoxPoint", "Boat/BoxRoot"})
        Has(world, std::string("Fishing/") + point, path);
      // The spots and their panels use two separate roots, and both need three points, matching
      // the three spot models built further down. The two path roots only need a point to head
      // for.
      HasChildren(world, "Fishing/Spot/PointRoot", 3, path);
      HasChildren(world, "Fishing/Spot/UIPointRoot", 3, path);
      HasChildren(world, "Fishing/Spot/FishMoveRoot", 1, path);
      HasChildren(world, "Fishing/Boat/BackRoot", 1, path);
      const std::string boat = "Prefab/Fishing/" + FishingView::BoatTemplate(type);
      if (GameObject* built = Build(boat)) {
        EXPECT_NE(built->GetComponent<FishingBoatProxy>(), nullptr) << boat;
        Has(built, "BoxRoot", boat);
      }
      if (GameObject* box = Build("Prefab/Fishing/Box_4")) {
        EXPECT_NE(box->GetComponent<FishingBoxProxy>(), nullptr) << "Box_4";
        EXPECT_NE(box->GetComponent<ItemFlyProxy>(), nullptr) << "Box_4";
      }
      // The fish are numbered 0 to 2, like the spot models below, and the template name depends on
      // the world kind as well as on the number.
      for (int i = 0; i < 3; ++i) {
        const std::string fish = "Prefab/Fishing/" + FishingSpotView::FishTemplate(type, i);
        GameObject* built = Build(fish);
        if (built == nullptr) continue;
        EXPECT_NE(built->GetComponent<FishProxy>(), nullptr) << fish;
        EXPECT_NE(built->GetComponent<ItemFlyProxy>(), nullptr) << fish;
      }
      // The results are dropped because nothing is looked up in these two. Build alone checks that
      // they exist and instantiate without an error in the log.
      Build("Prefab/Particle/Waterdrops");
      Build("Prefab/Fishing/Fish Shadow");
      for (int i = 0; i < 3; ++i) {
        const std::string model = "Prefab/Fishing/" + SpotTemplate(type, i);
        GameObject* arm = Build(model);
        if (arm == nullptr) continue;
        for (const char* point : {"Robotic_arm/FishPoint", "Robotic_arm/OutPoint"}) Has(arm, point, model);
        Transform* robot = Has(arm, "Robotic_arm", model);
        if (robot == nullptr) continue;
        // The event relay is looked for on the same object as the animator, "Robotic_arm", and not
        // on the root of the spot model.
        EXPECT_NE(robot->gameObject()->GetComponent<AnimEventMgr>(), nullptr) << model;
        const auto* animator = robot->gameObject()->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr) << model;
        // Collected over the clips of all states, because the event may sit in any one of them.
        // One "CreateFish" is enough: with three clips of which only the second has it, the flag
        // becomes true there and stays true.
        bool catches = false;
        for (const auto& state : animator->controller().states) {
          for (const auto& event : state.clip.events) catches = catches || event.name == "CreateFish";
        }
        EXPECT_TRUE(catches) << model << ": the arm never lands a fish";
      }
      continue;
    }
    Has(world, "Show/ShowRoot", path);
    HasChildren(world, "Show/PointRoot", 3, path);
    HasChildren(world, "Show/UIPointRoot", 3, path);
    for (int i = 0; i < 3; ++i) {
      const std::string model = "Prefab/Fishing/" + SpotTemplate(type, i);
      GameObject* spot = Build(model);
      if (spot == nullptr) continue;
      Has(spot, "GainPoint", model);
      Transform* people = Has(spot, "PeopleRoot", model);
      if (people == nullptr) continue;
      const auto audience = people->gameObject()->GetComponentsInChildren<engine::Animator>(true);
      // The loop below would accept an empty audience without a single check, so at least one
      // animator has to be found first.
      EXPECT_FALSE(audience.empty()) << model;
      for (const engine::Animator* member : audience) {
        // Both parameters are needed on every member of the audience, so one spectator with a
        // different controller fails the whole model.
        EXPECT_GE(member->controller().ParameterIndex("Happy"), 0) << model;
        EXPECT_GE(member->controller().ParameterIndex("Move"), 0) << model;
      }
    }
  }
}

// Every shore area of every world kind holds what its floor's construction needs, as resources
// whose models exist, and the points its workers and the utility vehicle walk to.
TEST_F(TemplateCheckTest, EveryShoreAreaServesTheResourcesOfItsFloor) {
  // Sand does not vary with the world, so it is built once, ahead of the loop.
  if (GameObject* sand = Build("Prefab/Tree/Sand")) {
    EXPECT_NE(sand->GetComponent<SandProxy>(), nullptr);
  }
  for (const RefWorld* row : Worlds()) {
    const WorldType type = row->WorldType;
    Build("Prefab/Tree/Tree_" + EnumName(type));
    for (int i = 0; i < TreeView::kAreaCount; ++i) {
      const std::string path = "Prefab/Shore/" + TreeView::AreaTemplate(i, type);
      GameObject* area = Build(path);
      if (area == nullptr) continue;
      HasChildren(area, "WaitRoot", 5, path);
      for (const char* point : {"SubmitPoint", "CarPoint"}) Has(area, point, path);
      // Areas count from 0 and floors from 1, so area 0 serves floor 1. The needs are a text in
      // which a digit stands for a resource: 1 leads to the tree checks, 3 to the stones and 2 to
      // the digger. A floor whose text has 1 and 3 is not asked for a digger.
      const std::string& needs = RefFloor::GetRef(i + 1)->BuildResoures;
      if (needs.find('1') != std::string::npos) {
        HasChildren(area, "Tree", 1, path);
        // At least one tree must have canRelife off. With the values true, true, false the flag
        // ends up true and the area passes; with three trees that all regrow it fails.
        bool lasting = false;
        for (const Transform* tree : area->transform()->Find("Tree")->children()) {
          const auto* resource = tree->gameObject()->GetComponent<ResourceTree>();
          ASSERT_NE(resource, nullptr) << path << " " << tree->name();
          EXPECT_EQ(resource->type, BuildItemType::Wood) << path;
          lasting = lasting || !resource->canRelife;
        }
        EXPECT_TRUE(lasting) << path << ": every tree regrows";
      }
      if (needs.find('3') != std::string::npos) {
        HasChildren(area, "Stone", 1, path);
        for (const Transform* rock : area->transform()->Find("Stone")->children()) {
          const auto* resource = rock->gameObject()->GetComponent<ResourceStone>();
          ASSERT_NE(resource, nullptr) << path << " " << rock->name();
          EXPECT_EQ(resource->type, BuildItemType::Stone) << path;
          // The child's name doubles as the name of a template under "Prefab/Tree/". Renaming a
          // rock in a shore area therefore needs a template of the same name.
          Build("Prefab/Tree/" + rock->name());
        }
      }
      if (needs.find('2') != std::string::npos) {
        Transform* digger = Has(area, "Sand digger", path);
        // Leaving the loop body here loses no other check, since the digger comes last. A new
        // check for another resource should go above this block or it would be skipped with it.
        if (digger == nullptr) continue;
        EXPECT_NE(digger->gameObject()->GetComponent<SandMachineProxy>(), nullptr) << path;
        for (const char* point : {"CreatePoint", "FinishPoint", "SandRoot", "CarTakePoint", "FXPoint"})
          Has(area, std::string("Sand digger/") + point, path);
        HasChildren(area, "Sand digger/TakePoint", 1, path);
      }
    }
  }
}

// The build-site worker finds every child its code drives, its animator has the flags its states
// set and relays the clip events; every piece it can carry flies, and every tree can shake.
TEST_F(TemplateCheckTest, TheWorkerAndThePiecesItCarriesHaveWhatTheirCodeDrives) {
  const std::string path = "Prefab/People/CutMan";
  if (GameObject* worker = Build(path)) {
    EXPECT_NE(worker->GetComponent<CutPeopleProxy>(), nullptr);
    EXPECT_NE(worker->GetComponent<engine::PathAgent>(), nullptr);
    for (const char* child : {"Man/ResourceRoot", "Man/Axe", "Man/right_hand/Pickaxe",
                              "Man/right_hand/Pickaxe/HitPoint", "Man/Helment"})
      Has(worker, child, path);
    // The animator and the event relay belong to the "Man" child, while the worker's own proxy and
    // its path agent sit on the root. Moving either pair to the other object breaks this test.
    if (Transform* man = Has(worker, "Man", path)) {
      const auto* animator = man->GetComponent<engine::Animator>();
      ASSERT_NE(animator, nullptr);
      for (const char* flag : {"Move", "Axe", "Dig"})
        EXPECT_GE(animator->controller().ParameterIndex(flag), 0) << flag;
      EXPECT_NE(man->GetComponent<AnimEventMgr>(), nullptr);
    }
  }
  // Rock and sand are the same in every world, so they start the list; the loop then adds one wood
  // piece per world. The pieces are built in a second pass, after the trees.
  std::vector<std::string> pieces{"Prefab/Tree/Rock", "Prefab/Tree/Sand"};
  for (const RefWorld* row : Worlds()) {
    pieces.push_back("Prefab/Tree/Wood_" + EnumName(row->WorldType));
    if (GameObject* tree = Build("Prefab/Tree/Tree_" + EnumName(row->WorldType))) {
      EXPECT_GE(tree->GetComponent<engine::Animator>()->controller().ParameterIndex("Cut"), 0);
    }
  }
  for (const std::string& piece : pieces) {
    if (GameObject* item = Build(piece)) {
      EXPECT_NE(item->GetComponent<ItemFlyProxy>(), nullptr) << piece;
    }
  }
}

// The carrier has a small template: its proxy on the root, and below "Man" the object for the cash
// it carries.
TEST_F(TemplateCheckTest, TheMoneyCarrierHasWhereItCarriesItsCash) {
  const std::string path = "Prefab/People/MoneyMan";
  if (GameObject* carrier = Build(path)) {
    EXPECT_NE(carrier->GetComponent<MoneyPeopleProxy>(), nullptr);
    Has(carrier, "Man/Money", path);
  }
}

// Driven by the lock-boat table: each row needs a template named "Boat" plus the row's Index. The
// number comes from that column and not from the row's position, so gaps in the numbering are
// allowed.
TEST_F(TemplateCheckTest, EveryLockBoatKindHasItsBoatWithItsLinePointsWaveAndOutline) {
  for (const auto& entry : RefLadderBoat::cacheMap()) {
    const std::string path = "Prefab/Boat/Boat" + std::to_string(entry.row->Index);
    GameObject* boat = Build(path);
    if (boat == nullptr) continue;
    EXPECT_NE(boat->GetComponent<LadderBoatProxy>(), nullptr) << path;
    for (const char* point : {"LinePoint", "TowPoint", "TowLinkPoint", "MoneyPoint", "Outline"})
      Has(boat, point, path);
    if (Transform* wave = Has(boat, "wave", path)) {
      EXPECT_NE(wave->gameObject()->GetComponent<engine::ParticleSystem>(), nullptr) << path;
    }
  }
}

TEST_F(TemplateCheckTest, TheServiceVisitorsBodiesAndTheStationsPlacesAndDoorsAreThere) {
  if (GameObject* visitor = Build("Prefab/Audience/AudienceSS")) {
    EXPECT_NE(visitor->GetComponent<engine::NavMeshAgent>(), nullptr);
    EXPECT_NE(visitor->GetComponent<engine::SphereCollider>(), nullptr);
  }
  // The bodies count from 1 to BODY_COUNT inclusive. They are separate templates from the visitor
  // above: the visitor carries the agent and the collider, a body the animator and the hand that
  // holds the bags.
  for (int body = 1; body <= ServicePeopleProxy::BODY_COUNT; ++body) {
    const std::string path = "Prefab/Audience/Audience_" + std::to_string(body);
    GameObject* model = Build(path);
    if (model == nullptr) continue;
    const auto* animator = model->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << path;
    const auto& parameters = animator->controller().parameters;
    EXPECT_TRUE(std::any_of(parameters.begin(), parameters.end(), [](const auto& p) {
      return p.name == "Move";
    })) << path;
    Has(model, "Left/left_hand/Bags", path);
  }
  const std::string path = "Prefab/Item/Service";
  if (GameObject* station = Build(path)) {
    const Transform* targets = Has(station, "Unlock/TargetRoot", path);
    const Transform* uses = Has(station, "Unlock/UseRoot", path);
    // Has reports a missing root by itself; the comparison needs both.
    if (targets != nullptr && uses != nullptr) {
      EXPECT_GT(targets->childCount(), 0);
      // The two roots must match in number: four targets with three uses fail, even though neither
      // is empty.
      EXPECT_EQ(targets->childCount(), uses->childCount());
    }
    if (const Transform* doors = Has(station, "Unlock/ShopDoor", path)) {
      EXPECT_NE(doors->gameObject()->GetComponent<ServiceShopDoorProxy>(), nullptr);
      const auto* volume = doors->gameObject()->GetComponent<engine::BoxCollider>();
      // A plain box is not enough, as the volume must be a trigger.
      EXPECT_TRUE(volume != nullptr && volume->isTrigger());
      EXPECT_EQ(doors->childCount(), 2);
    }
  }
}

// Covers things that are created again and again. The effects must end by themselves and carry the
// component that recycles them; the bill is only checked for the name it gets as a copy.
TEST_F(TemplateCheckTest, PooledItemsAndEffectsGoBackToThePoolByThemselves) {
  if (GameObject* bill = Build("Prefab/Item/Dollar")) {
    // An instantiated copy takes the template's name with "(Clone)" added, so code that compares
    // names must expect "Dollar(Clone)" and not "Dollar".
    EXPECT_EQ(bill->name(), "Dollar(Clone)");
  }
  for (const char* path :
       {"Prefab/Particle/Gold coin man", "Prefab/Particle/Gold coin car", "Prefab/Particle/coinCount",
        "Prefab/Particle/getcash", "Prefab/Particle/WaterdropsB", "Prefab/Particle/WaterdropsB_Magma",
        "Prefab/Particle/spark"}) {
    GameObject* effect = Build(path);
    if (effect == nullptr) continue;
    auto* particles = effect->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr) << path;
    // The next three checks form a chain. A looping effect would not come to an end by itself, the
    // Callback stop action reports that end, and AutoRecycleFX on the same object is there to act
    // on it. With one link missing the effect would stay out of the pool.
    EXPECT_FALSE(particles->loop) << path;
    EXPECT_EQ(particles->stopAction, engine::ParticleSystem::StopAction::Callback) << path;
    EXPECT_NE(effect->GetComponent<AutoRecycleFX>(), nullptr) << path;
  }
  // The gain text shows on the first text among the effect's children.
  if (GameObject* gain = Build("Prefab/Particle/coinCount")) {
    EXPECT_NE(gain->GetComponentInChildren<engine::Text>(true), nullptr);
  }
}

// The floor panel holds every control its code drives, each with the component it is driven by, a
// counter for every resource kind and a star for every five-level step.
TEST_F(TemplateCheckTest, TheFloorPanelHasEveryControlItsCodeDrives) {
  const std::string path = "ui/Prefab/DamUI";
  GameObject* panel = Build(path);
  // Fatal, unlike in the loops over many templates: this whole test is about one panel.
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->GetComponent<QVGraphicRaycaster>(), nullptr) << "the panel takes no taps";
  // The paths start below the panel's root. The template is called DamUI and also has a child of
  // that name, so "DamUI/level" means the level text inside that child.
  const Control controls[] = {
      {"DamUnlockUI", Kind::Object},
      {"DamUnlockUI/btnUpgrade", Kind::ColouredButton},
      {"DamUnlockUI/btnUpgrade/Text", Kind::Text},
      {"DamUnlockUI/txtTitle", Kind::Text},
      {"DamUpUI", Kind::Object},
      {"DamUpUI/Text", Kind::Text},
      {"DamUpUI/btnUpgrade", Kind::Button},
      {"DamUI", Kind::Object},
      {"DamUI/level", Kind::Text},
      {"DamUI/level/IconMedal", Kind::Image},
      {"DamUI/stars", Kind::Object},
      {"DamUI/fillBg/fill", Kind::Image},
      {"DamUI/txtIncome", Kind::Text},
      {"DamUI/btnUpgrade", Kind::ColouredButton},
      {"DamUI/btnUpgrade/Text", Kind::Text},
      {"DamUI/btnReset", Kind::Button},
      {"DamUI/Max", Kind::Object},
      {"money pile", Kind::Object},
      {"money pile/Text", Kind::Text},
      {"FactoryUI/BuildingFinish", Kind::Object},
      {"FactoryUI/BuildingFinish/btnComplete", Kind::Button},
      {"FactoryUI/BuildingFinish/TextComplete", Kind::Text},
      {"BuildUI", Kind::Object},
      {"BuildUI/Build progress/Need", Kind::Object},
      {"BuildUI/btnUpgrade", Kind::Button},
      {"BuildUI/Build progress/Progress/imgFill", Kind::Image},
      {"BuildUI/btnUpgrade/tip", Kind::Object},
      {"BuildUI/btnADS", Kind::Button},
  };
  HasControls(panel, path, controls);
  // These two flags are set and read back instead of being looked up by index, so the test goes
  // through the calls that drive an animator. The holder itself must carry the animator; one on a
  // child is not found.
  for (const auto& [holder, parameter] :
       {std::pair{"DamUnlockUI", "Tip"}, std::pair{"DamUpUI", "CanUpgrade"}}) {
    Transform* found = Has(panel, holder, path);
    auto* animator = found != nullptr ? found->gameObject()->GetComponent<engine::Animator>() : nullptr;
    ASSERT_NE(animator, nullptr) << holder;
    animator->SetBool(parameter, true);
    EXPECT_TRUE(animator->GetBool(parameter)) << holder << " lacks " << parameter;
  }
  if (Transform* need = Has(panel, "BuildUI/Build progress/Need", path)) {
    // An exact count: a resource kind added to BuildItemType needs a counter here, and a counter
    // too many fails as well. Each one is then opened to find its number and its finished mark.
    ASSERT_EQ(need->childCount(), static_cast<int>(std::size(EnumTraits<BuildItemType>::members)));
    for (const Transform* counter : need->children()) {
      EXPECT_NE(counter->Find("txtCount"), nullptr) << counter->name();
      EXPECT_NE(counter->Find("Finish"), nullptr) << counter->name();
    }
  }
  if (Transform* stars = Has(panel, "DamUI/stars", path)) {
    // Whole-number division gives the stars: a maximum of 25 with a step of 5 would need exactly
    // 5. Each star also needs a child of its own.
    ASSERT_EQ(stars->childCount(), DamItemInfo::MAX_LEVEL / DamItemInfo::STEP_MUL);
    for (const Transform* star : stars->children()) EXPECT_GT(star->childCount(), 0) << star->name();
  }
}

// Every control the small windows of the play screen look up, with the component they read.
TEST_F(TemplateCheckTest, TheGuideToastAndNewWorldWindowsHaveTheirControls) {
  struct WindowControl {
    const char* window;
    const char* path;
    // A plain function pointer, which works because the lambdas below capture nothing. A check
    // that needs to capture something would require another type here.
    bool (*fits)(const GameObject*);
  };
  const auto rect = [](const GameObject* go) { return go->GetComponent<engine::RectTransform>() != nullptr; };
  const auto any = [](const GameObject*) { return true; };
  const auto text = [](const GameObject* go) { return go->GetComponent<engine::Text>() != nullptr; };
  // Passes only for a parameter that is both named "Close" and a trigger. A bool of that name is
  // refused, as the type is compared along with the name.
  const auto animator = [](const GameObject* go) {
    const auto* anim = go->GetComponent<engine::Animator>();
    if (anim == nullptr) return false;
    for (const auto& parameter : anim->controller().parameters) {
      if (parameter.name == "Close" && parameter.type == engine::AnimatorParameterType::Trigger) return true;
    }
    return false;
  };
  const auto button = [](const GameObject* go) { return go->GetComponent<engine::Button>() != nullptr; };
  for (const WindowControl& c :
       {WindowControl{"GuideWindow", "Root/Click", rect}, WindowControl{"GuideWindow", "Root/ScaleHand", any},
        WindowControl{"QVMsgTipWindow", "Root/imgBG/txtTitle", text},
        WindowControl{"QVMsgTipWindow", "Root/imgBG", animator},
        WindowControl{"QVMsgTipWindow", "Root/btnClose", button},
        WindowControl{"NewWorldWindow", "Root/BG/btnEnter", button},
        WindowControl{"NewWorldWindow", "Root/BG/btnClose", button}}) {
    // The window is built anew for each row, so a window with three rows is instantiated three
    // times. The rows stay independent, and a missing control in one does not hide the next.
    const std::string path = std::string("ui/Win_") + c.window;
    GameObject* window = Build(path);
    if (window == nullptr) continue;
    if (Transform* found = Has(window, c.path, path)) {
      EXPECT_TRUE(c.fits(found->gameObject())) << path << ": " << c.path;
    }
  }
}

// The prestige window, the build-worker window and its row hold every control their code drives,
// with the component it is driven by.
TEST_F(TemplateCheckTest, ThePrestigeAndBuildWorkerWindowsHaveEveryControlTheirCodeDrives) {
  // Ties the two steps together: build the template, then check its list. If the build fails, that
  // one failure is reported and the controls are skipped, so the log is not filled with missing
  // paths.
  const auto check = [this](const std::string& path, std::initializer_list<Control> controls) {
    if (GameObject* root = Build(path)) HasControls(root, path, controls);
  };
  check("ui/Win_ResetFloorWindow", {{"Root/BG/txtCurStage", Kind::Text},
                                    {"Root/BG/BG/txtNextStage", Kind::Text},
                                    {"Root/BG/BG/txtProfit", Kind::Text},
                                    {"Root/BG/BG/imgIcon", Kind::Image},
                                    {"Root/BG/btnClose", Kind::Button},
                                    {"Root/BG/Buttons/btnAD", Kind::Button},
                                    {"Root/BG/BG/txtCount/Image", Kind::Image}});
  check("ui/Win_WorkerUpgradeWindow", {{"Root", Kind::Object},
                                       {"Root/BG/Common/panel/View", Kind::Object},
                                       {"Root/BG/btnClose", Kind::Button}});
  check("Prefab/UI/WorkerUpgrade", {{"txtTitle", Kind::Text},
                                    {"txtLevel", Kind::Text},
                                    {"imgSpeed/txtSpeed", Kind::Text},
                                    {"imgCapacity/txtCapacity", Kind::Text},
                                    {"imgCapacity/Progress/imgFill", Kind::Image},
                                    {"Btns/Upgrade/btnUpgrade", Kind::ColouredButton},
                                    {"Btns/Upgrade/btnUpgrade/txtCost", Kind::Text},
                                    {"Btns/Upgrade/btnAds", Kind::Button},
                                    {"Btns/Upgrade/btnAds/txt", Kind::Text},
                                    {"max", Kind::Object},
                                    {"Btns/btnUnlock", Kind::ColouredButton},
                                    {"Btns/btnUnlock/txtCost", Kind::Text},
                                    {"icon/imgIcon", Kind::Image}});
  // Built a second time because the helper above keeps its copy to itself. The layout is needed on
  // "View", the object whose presence the list has already checked.
  if (GameObject* window = Build("ui/Win_WorkerUpgradeWindow")) {
    Transform* view = Has(window, "Root/BG/Common/panel/View", "ui/Win_WorkerUpgradeWindow");
    EXPECT_TRUE(view != nullptr && view->gameObject()->GetComponent<engine::VerticalLayoutGroup>() != nullptr)
        << "the rows are stacked by a vertical layout";
  }
}

// The factory panel of every factory template holds each control its code drives.
TEST_F(TemplateCheckTest, TheFactoryPanelHasEveryControlItsCodeDrives) {
  // Both templates are held to one list, so a control added to the ordinary factory panel must be
  // added to the Fantasy one too.
  for (const char* path : {"Prefab/Factory/PowerPlant", "Prefab/Factory/PowerPlant_Fantasy"}) {
    GameObject* root = Build(path);
    if (root == nullptr) continue;
    // The list is a temporary that lives until this call returns. That is long enough, since
    // HasControls only reads the span and stores nothing from it.
    HasControls(root, path,
                std::initializer_list<Control>{{"UI/BoatUnlockUI/btnUnlock", Kind::ColouredButton},
                                               {"UI/BoatUnlockUI/btnUnlock/Text", Kind::Text},
                                               {"UI/TruckUnlockUI/btnUnlock", Kind::ColouredButton},
                                               {"UI/TruckUnlockUI/btnUnlock/Text", Kind::Text},
                                               {"UI/TruckUnlockUI/btnADS", Kind::Button},
                                               {"UI/ForkliftUnlockUI/btnUnlock", Kind::ColouredButton},
                                               {"UI/ForkliftUnlockUI/btnUnlock/Text", Kind::Text},
                                               {"UI/ForkliftUnlockUI/btnADS", Kind::Button},
                                               {"UI/BoatUpUI/btnUpgrade", Kind::Button},
                                               {"UI/BoatUpUI/Tip", Kind::Object}});
    const Transform* sign = Has(root, "UI/UnderConstructionUI", path);
    const auto* anim = sign != nullptr ? sign->gameObject()->GetComponent<engine::Animator>() : nullptr;
    // Fatal, so a template without the sign or its animator ends the whole test and the second
    // template is not reached.
    ASSERT_NE(anim, nullptr) << path;
    // The name and the type are tested together on the same parameter: an "Out" that is a bool
    // does not count, nor does a trigger with another name.
    bool out = false;
    for (const auto& parameter : anim->controller().parameters)
      out = out || (parameter.name == "Out" && parameter.type == engine::AnimatorParameterType::Trigger);
    EXPECT_TRUE(out) << path << ": the construction sign leaves on its trigger \"Out\"";
  }
}

// The lock-boat catalogue, its card, and the windows that present a bought kind and the tow
// boats' new look hold every control their code drives; the new-boat window has a model per kind.
TEST_F(TemplateCheckTest, TheLockBoatWindowsHaveEveryControlTheirCodeDrives) {
  const auto check = [this](const std::string& path, std::initializer_list<Control> controls) {
    if (GameObject* root = Build(path)) HasControls(root, path, controls);
  };
  check("ui/Win_IllustratedWindow",
        {{"Root/BG/View/ViewRoot", Kind::Object}, {"Root/BG/btnClose", Kind::Button}});
  check("ui/Prefab/LadderBoatItemView", {{"BG/bgAds", Kind::Object},
                                         {"BG/imgIcon", Kind::Image},
                                         {"BG/imgMask", Kind::Button},
                                         {"BG/Lock", Kind::Object},
                                         {"BG/txtName", Kind::Text},
                                         {"BG/txtQuestion", Kind::Text},
                                         {"BG/btnUnlock", Kind::ColouredButton},
                                         {"BG/btnUnlock/imgDiamond", Kind::Object},
                                         {"BG/btnUnlock/txtCost", Kind::Text},
                                         {"BG/btnADS", Kind::Button},
                                         {"BG/Addition/txt", Kind::Text}});
  check("ui/Win_NewBoatWindow", {{"Root/Boat", Kind::Object}, {"Root/btnOK", Kind::Button}});
  check("ui/Win_UPBoatWindow", {{"Root/TugboatUP", Kind::Object},
                                {"Root/TugboatUP/imgBefore", Kind::Image},
                                {"Root/TugboatUP/imgAfter", Kind::Image},
                                {"Root/btnOK", Kind::Button}});
  if (GameObject* window = Build("ui/Win_NewBoatWindow")) {
    const Transform* models = Has(window, "Root/Boat", "ui/Win_NewBoatWindow");
    // An exact match with the number of table rows, not a minimum. Adding a lock-boat kind needs a
    // model in this window, and removing one means taking its model out.
    EXPECT_TRUE(models != nullptr &&
                models->childCount() == static_cast<int>(RefLadderBoat::cacheMap().size()))
        << "one model per lock-boat kind";
  }
}

// The tow-boat harbour: its berth points and roots, the panel's controls, the gold dolphin with its
// hire button; the berth with its tow boat wearing one model per rank; the tow cable; the tow-boat
// upgrade window.
// Lock pieces change their look with the lane's rank, 0 to 5: one leaf variant, pipe model and
// water effect for each.
TEST_F(TemplateCheckTest, TheLockGatesAndChambersHaveTheirEffectsAndAVariantForEveryRank) {
  constexpr int kRanks = 6;
  const std::string door = "Prefab/Dam/Ladder/Door";
  if (GameObject* gate = Build(door)) {
    for (const char* fx : {"Steam_D_3", "Fall_Door/Steam_U_3"}) {
      if (const Transform* effect = Has(gate, fx, door)) {
        EXPECT_NE(effect->gameObject()->GetComponent<engine::ParticleSystem>(), nullptr) << fx;
      }
    }
    for (const char* leaf : {"Door/Model/DoorLeft", "Door/Model/DoorRight"}) {
      // Checks the number of variants; the loop after it looks inside each of them, including
      // those beyond the sixth. A variant without a child fails even when the count is right.
      HasChildren(gate, leaf, kRanks, door);
      if (const Transform* variants = Has(gate, leaf, door)) {
        for (const Transform* variant : variants->children())
          EXPECT_GT(variant->childCount(), 0) << leaf << "/" << variant->name() << " casts no shadow";
      }
    }
  }
  const std::string step = "Prefab/Dam/Ladder/Step";
  if (GameObject* chamber = Build(step)) {
    Has(chamber, "BoatPoint", step);
    for (const char* fx : {"WA/WaterFXL", "WA/WaterFXR"}) HasChildren(chamber, fx, kRanks, step);
    HasChildren(chamber, "DemRoot", 2, step);
    const Transform* pipes = chamber->transform()->Find("DemRoot");
    // The bound keeps GetChild in range when fewer than two sides exist, which HasChildren has
    // already reported, and a missing "DemRoot" ends the loop at once. More than two sides are
    // allowed, but only the first two are examined.
    for (int side = 0; pipes != nullptr && side < std::min(pipes->childCount(), 2); ++side) {
      const Transform* models = pipes->GetChild(side);
      EXPECT_GE(models->childCount(), kRanks) << models->name();
      for (const Transform* model : models->children()) {
        // Pieces are counted across all groups of a model: two groups of three give 6. The count
        // is needed because a model without groups, or with empty ones, would pass the inner loops
        // without a check.
        int pieces = 0;
        for (const Transform* group : model->children()) {
          for (const Transform* piece : group->children()) {
            EXPECT_GT(piece->childCount(), 0)
                << model->name() << "/" << piece->name() << " has nothing to scale";
            ++pieces;
          }
        }
        EXPECT_GT(pieces, 0) << models->name() << "/" << model->name();
      }
    }
  }
}

// Every lane carries one spline per trailer point; a trailer's cars follow it, wearing one model per
// variant, and hook their cables at "Cable Points".
TEST_F(TemplateCheckTest, TheLockLanesTrailersHaveTheirSplinesCarsAndModels) {
  // The lanes are numbered 0 to 4, as are their templates, Dam_Ladder0 to Dam_Ladder4.
  for (int lane = 0; lane < 5; ++lane) {
    const std::string path = "Prefab/Dam/Ladder/Dam_Ladder" + std::to_string(lane);
    GameObject* built = Build(path);
    if (built == nullptr) continue;
    Has(built, "Unlock/Trailer", path);
    const Transform* points = Has(built, "Unlock/TrailerPointRoot", path);
    const Transform* lines = Has(built, "Unlock/TrailerLineRoot", path);
    if (points == nullptr || lines == nullptr) continue;
    EXPECT_GT(points->childCount(), 0) << path;
    // Spline i belongs to point i, so there must be at least as many lines as points; the
    // assertion also keeps GetChild(i) in range below. With four points and five lines the fifth
    // line is not examined.
    ASSERT_GE(lines->childCount(), points->childCount()) << path;
    for (int i = 0; i < points->childCount(); ++i) {
      const auto* spline = lines->GetChild(i)->gameObject()->GetComponent<engine::SplinePath>();
      ASSERT_NE(spline, nullptr) << path << " line " << i;
      // A single point gives nothing to travel along, so a spline needs at least two.
      EXPECT_GE(spline->points.size(), 2u) << path << " line " << i;
    }
  }
  const std::string path = "Prefab/Dam/Ladder/Trailer";
  GameObject* trailer = Build(path);
  if (trailer == nullptr) return;
  // The number of cars is exact, while the three models asked of each car below are a minimum.
  EXPECT_EQ(trailer->transform()->childCount(), 3) << path;
  for (const Transform* car : trailer->transform()->children()) {
    EXPECT_NE(car->gameObject()->GetComponent<engine::SplineFollower>(), nullptr) << car->name();
    Has(car->gameObject(), "Cable Points", path);
    HasChildren(car->gameObject(), "Model", 3, path);
  }
}

// Every lane has track points and a root for its track pieces, whose template is the lane's own.
TEST_F(TemplateCheckTest, TheLockLanesHaveTrackPointsAndTrackPiecesOfTheirOwnKind) {
  for (int lane = 0; lane < 5; ++lane) {
    const std::string path = "Prefab/Dam/Ladder/Dam_Ladder" + std::to_string(lane);
    GameObject* built = Build(path);
    if (built == nullptr) continue;
    Has(built, "Unlock/TrackRoot", path);
    const Transform* points = Has(built, "Unlock/TrackPointRoot", path);
    if (points != nullptr) {
      EXPECT_GT(points->childCount(), 0) << path;
    }
    // The lanes count from 0 but the track templates from 1: lane 0 uses TrackL1 and lane 4 uses
    // TrackL5. Nothing is looked up in the piece, so building it is the whole check.
    Build("Prefab/Dam/Ladder/TrackL" + std::to_string(lane + 1));
  }
}

// Goes from the harbour inward: the harbour with its dolphin, the seat with its tow boat, the
// cable between boats, and last the upgrade window with the row it shows.
TEST_F(TemplateCheckTest, TheTowBoatHarbourHasItsBerthsBoatsDolphinCableAndWindow) {
  // Unlike the helpers of the same name in the tests above, this one returns the copy, so the
  // callers can go on to inspect the object whose controls were just checked. A failed build comes
  // back as nullptr and skips the block.
  const auto check = [this](const std::string& path, std::initializer_list<Control> controls) {
    GameObject* root = Build(path);
    if (root != nullptr) HasControls(root, path, controls);
    return root;
  };
  if (GameObject* harbour =
          check("Prefab/Lock/Pull", {{"PullPortRoot", Kind::Object},
                                     {"ToBackPoint", Kind::Object},
                                     {"UI/TugboatUnlockUI/btnUnlock", Kind::ColouredButton},
                                     {"UI/TugboatUnlockUI/btnUnlock/Text", Kind::Text},
                                     {"UI/BoatUpUI/btnUpgrade", Kind::Button},
                                     {"UI/BoatUpUI/Tip", Kind::Object},
                                     {"GoldDolphin/BackPoint", Kind::Object},
                                     {"GoldDolphin/OutPoint", Kind::Object},
                                     {"GoldDolphin/Dolphin gold/wave", Kind::Object},
                                     {"GoldDolphin/Dolphin gold/wave2", Kind::Object},
                                     {"GoldDolphin/Dolphin gold/ADSUnlockUI/btnUnlock", Kind::Button}})) {
    HasChildren(harbour, "PointRoot", 1, "Prefab/Lock/Pull");
    if (const Transform* dolphin = Has(harbour, "GoldDolphin/Dolphin gold", "Prefab/Lock/Pull")) {
      EXPECT_NE(dolphin->gameObject()->GetComponent<GoldDolphinProxy>(), nullptr);
      EXPECT_NE(dolphin->gameObject()->GetComponent<RobotAutoRotateProxy>(), nullptr);
      // An object that must be absent: the dolphin may not have a "Model" child, whereas the tow
      // boat below needs one with at least five models in it.
      EXPECT_EQ(dolphin->Find("Model"), nullptr) << "the dolphin has no models by rank";
      EXPECT_NE(dolphin->Find("ADSUnlockUI")->gameObject()->GetComponent<QVGraphicRaycaster>(), nullptr)
          << "the hire button takes no taps";
    }
  }
  if (GameObject* seat =
          check("Prefab/Item/BoatSeat",
                {{"BackPoint", Kind::Object}, {"OutPoint", Kind::Object}, {"TowBoat/wave", Kind::Object}})) {
    HasChildren(seat, "TowBoat/Model", 5, "Prefab/Item/BoatSeat");
    if (const Transform* boat = Has(seat, "TowBoat", "Prefab/Item/BoatSeat")) {
      // The tow boat shares the rotation component with the dolphin, but each has a proxy of its
      // own.
      EXPECT_NE(boat->gameObject()->GetComponent<PullBoatProxy>(), nullptr);
      EXPECT_NE(boat->gameObject()->GetComponent<RobotAutoRotateProxy>(), nullptr);
    }
  }
  if (GameObject* cable = Build("Prefab/Item/Cable")) {
    EXPECT_NE(cable->GetComponent<LadderLineProxy>(), nullptr);
  }
  check("ui/Win_BoatUpWindow", {{"Root/BG/Common", Kind::Object}, {"Root/BG/btnClose", Kind::Button}});
  // The row for one upgrade is a template apart from the window. It has an image called "icon"
  // with a second image of the same name inside it, and both are required.
  check("Prefab/UI/FactoryUpgrade", {{"Level/txtLevel", Kind::Text},
                                     {"txtDesc", Kind::Text},
                                     {"icon", Kind::Image},
                                     {"icon/icon", Kind::Image},
                                     {"btnUpgrade", Kind::ColouredButton},
                                     {"btnUpgrade/txtCost", Kind::Text},
                                     {"max", Kind::Object},
                                     {"txtTitle", Kind::Text},
                                     {"btnADS", Kind::Button}});
}

// The currency bar finds every control it shows by its path.
TEST_F(TemplateCheckTest, TheCurrencyBarHasEveryControlItLooksUp) {
  const std::string path = "ui/Win_TopDataWindow";
  GameObject* bar = Build(path);
  ASSERT_NE(bar, nullptr);
  for (const char* text : {"Root/BG/Coin/Text", "Root/BG/Diamond/Text", "Root/BG/Ticket/Text"}) {
    if (Transform* found = Has(bar, text, path)) {
      EXPECT_NE(found->gameObject()->GetComponent<engine::Text>(), nullptr) << text;
    }
  }
  Has(bar, "Root/BG/Ticket", path);
  if (Transform* close = Has(bar, "Root/BG/btnClose", path)) {
    EXPECT_NE(close->gameObject()->GetComponent<engine::Button>(), nullptr);
  }
}

// Builds the camera and the first world from their templates and projects the floor points through
// the camera as it was shipped. Nothing moves either of them in between, so the test ties the
// camera's stored pose and field of view to the places of the floors.
TEST_F(TemplateCheckTest, TheMainCameraSeesEveryFloorOfTheFirstWorld) {
  GameObject* camera = Build("Prefab/Camera/MainCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->tag(), "MainCamera");
  auto* view = camera->GetComponent<engine::Camera>();
  ASSERT_NE(view, nullptr);
  EXPECT_GT(view->fieldOfView, 0);
  ASSERT_GT(camera->transform()->childCount(), 0);
  // A second camera is expected on the first child, so that child's position in the order matters.
  // The assertion above keeps the index in range.
  EXPECT_NE(camera->transform()->GetChild(0)->gameObject()->GetComponent<engine::Camera>(), nullptr);
  // The first row of the table's cache stands for the first world.
  GameObject* world = Build("Prefab/World/" + Worlds().front()->Name);
  ASSERT_NE(world, nullptr);
  for (const Transform* point : Has(world, "Dam/PointRoot", "world")->children()) {
    const engine::Vector3 seen = view->WorldToViewportPoint(point->position());
    // The depth is tested as well as the position, because a point behind the camera can also
    // project to coordinates between 0 and 1.
    EXPECT_GT(seen.z, 0) << point->name();
    // The view runs from 0 to 1 on both axes. A floor at (0.5, 0.9) is in sight near one edge,
    // while (0.5, 1.2) lies outside even though its x is in the middle.
    EXPECT_TRUE(seen.x >= 0 && seen.x <= 1 && seen.y >= 0 && seen.y <= 1) << point->name();
  }
}

}  // namespace
}  // namespace rw
