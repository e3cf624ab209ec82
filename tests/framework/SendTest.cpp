/*
 * Checks how Send delivers messages to registered handlers: which ones are reached, in what order,
 * and what happens when a handler changes the registrations, sends again or throws. Listeners
 * register a callback for a message id and write a line to the fixture's journal when called. The
 * journal thus shows the exact sequence of calls, and most tests compare it as a whole. The last
 * test reads message arguments directly, without sending.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/SingletonStorage.h"
#include "framework/Send.h"

namespace rw {
namespace {

// A handler owner that writes what it receives into a shared journal.
struct Listener {
  Listener(std::string name_, std::vector<std::string>* journal_)
      : name(std::move(name_)), journal(journal_) {}

  std::string name;
  // Points to the fixture's journal, shared by the listeners of a test so that their entries fall
  // into one sequence.
  std::vector<std::string>* journal;
  // Optional. It runs after the entry is written, so whatever it sends appears in the journal
  // after its own listener's line, and an exception from it does not lose that line.
  std::function<void()> onMessage;

  void Handle(const MsgArgs& args) {
    journal->push_back(name + ":" + std::to_string(args.size()));
    if (onMessage) onMessage();
  }
  // A second method on the same object, with an entry of its own, to tell handlers apart that
  // differ only in the method.
  void Other(const MsgArgs&) { journal->push_back(name + ":other"); }
  // Builds a new callback on each call, bound to this object's address. The listener must
  // therefore not move while it is registered.
  BroadcastCallBack Callback() { return BroadcastCallBack::Of<&Listener::Handle>(this); }
};

class SendTest : public ::testing::Test {
 protected:
  // Registrations refer to listeners that are local to a test body, so they must not survive into
  // the next test.
  void TearDown() override { engine::SingletonRegistry::ResetAll(); }
  std::vector<std::string> journal;
};

TEST_F(SendTest, EveryIdFromTheFirstToTheLastReachesOnlyItsOwnHandlers) {
  const int last = static_cast<int>(kLastSendType);
  std::vector<std::unique_ptr<Listener>> listeners;
  for (int id = 1; id <= last; ++id) {
    // Held by pointer so that growth of the vector does not move a listener that is already
    // registered.
    listeners.push_back(std::make_unique<Listener>(std::to_string(id), &journal));
    Send::RegisterMsg(static_cast<SendType>(id), listeners.back()->Callback());
  }
  std::vector<std::string> expected;
  // Sent in the reverse of the registration order, so a delivery that ignored the id could not
  // produce the expected journal. The single argument accounts for the ":1".
  for (int id = last; id >= 1; --id) {
    Send::SendMsg(static_cast<SendType>(id), {id});
    expected.push_back(std::to_string(id) + ":1");
  }
  EXPECT_EQ(journal, expected);
}

TEST_F(SendTest, HandlersRunInRegistrationOrderWithTheSameArguments) {
  Listener a{"a", &journal}, b{"b", &journal}, c{"c", &journal};
  Send::RegisterMsg(SendType::GoldChange, b.Callback());
  // Registered as b, a, c, so that sorting by name would give a different journal.
  Send::RegisterMsg(SendType::GoldChange, a.Callback());
  Send::RegisterMsg(SendType::GoldChange, c.Callback());
  Send::SendMsg(SendType::GoldChange, {1, 2.5});
  EXPECT_EQ(journal, (std::vector<std::string>{"b:2", "a:2", "c:2"}));
}

TEST_F(SendTest, MessagesWithoutHandlersAreDropped) {
  Send::SendMsg(SendType::TimeUpdate);  // never registered
  Listener a{"a", &journal};
  Send::RegisterMsg(SendType::GoldChange, a.Callback());
  Send::UnregisterMsg(SendType::GoldChange, a.Callback());
  Send::SendMsg(SendType::GoldChange);  // list exists, but is empty
  EXPECT_TRUE(journal.empty());
}

TEST_F(SendTest, EqualHandlersCountOnceAndAFreshCopyRemovesThem) {
  Listener a{"a", &journal};
  Send::RegisterMsg(SendType::GoldChange, a.Callback());
  Send::RegisterMsg(SendType::GoldChange, a.Callback());
  // Same object but another method, which makes it a separate handler. The repeated one above it
  // adds nothing.
  Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::Other>(&a));
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:0", "a:other"}));

  journal.clear();
  // Removal goes by equality of object and method, so a callback built on the spot matches the
  // registered one.
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::Handle>(&a));
  Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::Handle>(&a));  // no effect
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:other"}));
}

TEST_F(SendTest, ChangesDuringDeliveryApplyFromTheNextMessage) {
  Listener self{"self", &journal}, late{"late", &journal}, victim{"victim", &journal};
  // Runs in the middle of a delivery. The victim is still reached by the current message although
  // it has just been removed, and the late one is not reached until the second message.
  self.onMessage = [&] {
    Send::UnregisterMsg(SendType::GoldChange, self.Callback());
    Send::UnregisterMsg(SendType::GoldChange, victim.Callback());
    Send::RegisterMsg(SendType::GoldChange, late.Callback());
  };
  Send::RegisterMsg(SendType::GoldChange, self.Callback());
  Send::RegisterMsg(SendType::GoldChange, victim.Callback());

  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(journal, (std::vector<std::string>{"self:0", "victim:0"}));
  journal.clear();
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(journal, (std::vector<std::string>{"late:0"}));
}

TEST_F(SendTest, NestedMessagesAreDeliveredBeforeTheSenderGoesOn) {
  Listener outer{"outer", &journal}, inner{"inner", &journal}, second{"second", &journal};
  // The nested message is delivered in full inside this call, so "inner" comes between "outer" and
  // "second".
  outer.onMessage = [&] { Send::SendMsg(SendType::DiamondChange); };
  Send::RegisterMsg(SendType::GoldChange, outer.Callback());
  Send::RegisterMsg(SendType::GoldChange, second.Callback());
  Send::RegisterMsg(SendType::DiamondChange, inner.Callback());
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(journal, (std::vector<std::string>{"outer:0", "inner:0", "second:0"}));
}

TEST_F(SendTest, AMessageSentAgainFromItsOwnHandlerReachesEveryHandlerBothTimes) {
  Listener first{"first", &journal}, second{"second", &journal};
  bool again = true;
  first.onMessage = [&] {
    // The flag is cleared before the message goes out. Otherwise the nested delivery would call
    // this handler again and recurse without end.
    if (std::exchange(again, false)) Send::SendMsg(SendType::GoldChange);
  };
  Send::RegisterMsg(SendType::GoldChange, first.Callback());
  Send::RegisterMsg(SendType::GoldChange, second.Callback());
  Send::SendMsg(SendType::GoldChange);
  // The entries come from the outer call of first, then the nested calls of first and second, and
  // finally the outer call of second.
  EXPECT_EQ(journal, (std::vector<std::string>{"first:0", "first:0", "second:0", "second:0"}));
}

TEST_F(SendTest, AThrowingHandlerStopsTheDeliveryAndReachesTheSender) {
  Listener thrower{"thrower", &journal}, after{"after", &journal};
  thrower.onMessage = [] { throw std::runtime_error("boom"); };
  Send::RegisterMsg(SendType::GoldChange, thrower.Callback());
  Send::RegisterMsg(SendType::GoldChange, after.Callback());
  // The exception passes through SendMsg to the caller, and the handler registered later is not
  // called.
  EXPECT_THROW(Send::SendMsg(SendType::GoldChange), std::runtime_error);
  EXPECT_EQ(journal, (std::vector<std::string>{"thrower:0"}));

  // The delivery cut short leaves nothing behind: the next one reaches the whole list.
  journal.clear();
  // An empty function makes Handle skip the call, so the same registration now completes normally.
  thrower.onMessage = nullptr;
  Send::SendMsg(SendType::GoldChange);
  EXPECT_EQ(journal, (std::vector<std::string>{"thrower:0", "after:0"}));
}

TEST_F(SendTest, ArgumentsAreReadByTypeAndPosition) {
  // The text is wrapped in std::string because a bare literal would be stored as a character
  // pointer and not be found under that type.
  MsgArgs args{true, 3, 2.5, std::string("text")};
  EXPECT_TRUE(ArgAt<bool>(args, 0));
  EXPECT_EQ(ArgAt<int>(args, 1), 3);
  EXPECT_EQ(ArgAt<double>(args, 2), 2.5);
  EXPECT_EQ(ArgAt<std::string>(args, 3), "text");
  // The stored type must match exactly: 2.5 is a double, and reading it as float is refused rather
  // than converted.
  EXPECT_THROW(ArgAt<float>(args, 2), std::bad_any_cast);
  // Four arguments occupy positions 0 to 3, so 4 is the first position out of range.
  EXPECT_THROW(ArgAt<int>(args, 4), std::out_of_range);
}

}  // namespace
}  // namespace rw
