// A model's callback list while its handlers change the subscriptions, or drop the model, mid-call.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "world/CallbackList.h"

namespace rw {
namespace {

TEST(CallbackListTest, ACallReachesTheHandlersSubscribedWhenItBeganInTheirOrder) {
  CallbackList<int> list;
  std::string heard;
  int owners[3];
  list.Add(&owners[0], [&](int v) {
    heard += 'a';
    heard += std::to_string(v);
    // Leaving and joining during the call take effect from the next call.
    list.Remove(&owners[1]);
    list.Add(&owners[2], [&](int w) {
      heard += 'c';
      heard += std::to_string(w);
    });
  });
  list.Add(&owners[1], [&](int v) {
    heard += 'b';
    heard += std::to_string(v);
  });
  list(1);
  EXPECT_EQ(heard, "a1b1");
  heard.clear();
  list.Remove(&owners[0]);
  list(2);
  EXPECT_EQ(heard, "c2");
  list.Remove(&owners[2]);
  EXPECT_TRUE(list.empty());
  list(3);
  EXPECT_EQ(heard, "c2");
}

// A handler that ends the model's life (a world dropped by the reset) lets the call finish over
// the handlers it began with.
TEST(CallbackListTest, AHandlerMayDropTheModelThatHoldsTheList) {
  struct Model {
    CallbackList<> changed;
  };
  auto model = std::make_unique<Model>();
  int after = 0;
  int owners[2];
  model->changed.Add(&owners[0], [&] { model.reset(); });
  model->changed.Add(&owners[1], [&] { ++after; });
  model->changed();
  EXPECT_EQ(model, nullptr);
  EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace rw
