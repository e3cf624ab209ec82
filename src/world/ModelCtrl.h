#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace rw {

class DamItemInfo;

// Drives the water-gate model of one dam floor: which model is in use (one per prestige level when
// the floor has them), which step model shows for the level, and the heights of its gate boards.
// Under the floor's "ModelRoot" every model's first child is "Model", whose children are the step
// models; each step model holds its falls under "FallRoot" and its boards under "BoardRoot".
class ModelCtrl {
 public:
  // The step model and the open gate of a level: five levels per gate, three gates on step
  // model 0, two on step model 1, one on step model 2 (level 25).
  struct Step {
    int modelIndex;
    int modelNum;
  };
  static Step StepOf(int level);

  virtual ~ModelCtrl() = default;

  void SetData(engine::Transform* allModelRoot, DamItemInfo* info);
  // The model pops in when the floor opens.
  void Unlock();

  // Puts every board back at rest and lets go of the floor; a pooled floor object is then whole.
  virtual void Clear();
  // Records the resting height of every board of every model.
  virtual void RefreshHeightList() = 0;
  // Picks the model of the floor's prestige level and puts its boards at rest.
  virtual void ResetModel();
  // Puts every board of every model back at its recorded resting height.
  void ResetAllBoard();
  // Shows the step model of the floor's level with its open gates; `isInit` sets them at once,
  // otherwise the gate just reached opens with its fall growing.
  virtual void RefreshModel(bool isInit) = 0;

 protected:
  // The step models of a model ("Model"'s children); none when it has no "Model". These are the
  // children lists themselves: what walks them may show and hide, never move, the parts.
  static const std::vector<engine::Transform*>& StepModels(const engine::Transform* model);
  static const std::vector<engine::Transform*>& ChildrenOf(const engine::Transform* parent);
  static const std::vector<engine::Transform*>& Boards(const engine::Transform* stepModel);
  static void SetLocalY(engine::Transform* transform, float y);
  // Puts one board of model `model` at `height`; a plain board moves as a whole.
  virtual void PlaceRecordedBoard(engine::Transform* board, std::size_t model, float height);
  // A fall about to grow in from nothing, or a board or leaf about to slide: it is noted (once),
  // so that Clear stops it and gives a fall back whole; returned for the tween to start on.
  engine::Transform* GrowingFall(engine::Transform* fall);
  engine::Transform* SlidingBoard(engine::Transform* board);

  // The height record of the model in use: the prestige level's when the floor has several models.
  int RecordIndex() const;
  // The recorded resting height of board `board` of step model `step` of the model in use.
  float RestHeight(int step, int board) const;
  // Shows the model when the floor is open, and of its step models only the level's; makes that
  // step model's falls and boards current. False when the model or that step model is missing.
  bool ShowStepModel(const Step& step);

  engine::Ref<engine::Transform> allModelRoot;
  DamItemInfo* info = nullptr;
  engine::Ref<engine::Transform> modelTrans;
  engine::Ref<engine::Transform> modelRoot;
  engine::Ref<engine::Transform> curFallRoot;
  engine::Ref<engine::Transform> curBoardRoot;
  // Per model under "ModelRoot", per step model, the resting heights of its boards in child order.
  std::vector<std::vector<std::vector<float>>> boardHeightList;

 private:
  static void Note(std::vector<engine::Ref<engine::Transform>>& parts, engine::Transform* part);

  // The parts set moving since the floor was bound, of whichever model or step model.
  std::vector<engine::Ref<engine::Transform>> growingFalls;
  std::vector<engine::Ref<engine::Transform>> slidingBoards;
};

}  // namespace rw
