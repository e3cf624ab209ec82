/*
 * Checks that a view check comes due by its own clock and sends a message only when the reported
 * answer differs from the last one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "harness/GameHarness.h"
#include "world/camera/InViewCheck.h"

namespace rw::test {
namespace {

TEST(InViewCheckTest, IsDueEveryDurationOfItsOwnTime) {
  struct Case {
    float frame;
    int framesPerCheck;
  };
  // At 0.2 s a frame, the third frame passes the half second with 0.6. The next check is due at
  // frame 6, not 5, so the surplus of 0.1 is dropped and counting starts again from zero.
  for (const Case c : {Case{0.25f, 2}, Case{0.5f, 1}, Case{0.2f, 3}, Case{0.125f, 4}}) {
    SCOPED_TRACE(c.frame);
    InViewCheck check(SendType::ChangePortFocus, 0.5f);
    for (int frame = 1; frame <= 12; ++frame)
      EXPECT_EQ(check.Due(c.frame), frame % c.framesPerCheck == 0) << frame;
  }
}

TEST(InViewCheckTest, AnnouncesOnlyChangesAndTwoChecksNeverHoldEachOtherUp) {
  GameHarness game;
  game.ClearMessages();
  InViewCheck port(SendType::ChangePortFocus, 0.5f);
  InViewCheck factory(SendType::ChangeFactoryFocus, 0.5f);
  const std::vector<bool> seen{false, true, true, false, true};
  for (bool inView : seen) {
    // The calls alternate on purpose. With a clock shared by both, the factory's first call would
    // already reach 0.5 and be due.
    ASSERT_FALSE(port.Due(0.25f));
    ASSERT_FALSE(factory.Due(0.25f));
    ASSERT_TRUE(port.Due(0.25f));
    ASSERT_TRUE(factory.Due(0.25f));
    port.Report(inView);
    factory.Report(!inView);
  }
  auto ports = game.MessagesOf(SendType::ChangePortFocus);
  ASSERT_EQ(ports.size(), 3u);  // false at first is no change; then true, false, true
  EXPECT_TRUE(ArgAt<bool>(ports[0].args, 0));
  EXPECT_FALSE(ArgAt<bool>(ports[1].args, 0));
  EXPECT_TRUE(ArgAt<bool>(ports[2].args, 0));
  EXPECT_TRUE(port.focus);
  auto factories = game.MessagesOf(SendType::ChangeFactoryFocus);
  ASSERT_EQ(factories.size(), 4u);  // true, false, true, false
  EXPECT_FALSE(factory.focus);
}

}  // namespace
}  // namespace rw::test
