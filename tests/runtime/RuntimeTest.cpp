// Counted references, the checked cast, the event check and the shared random source.
#include <gtest/gtest.h>

#include <set>

#include "platform/Platform.h"
#include "platform/testing/Seams.h"

namespace {

using namespace platform;

// The constructor adds one and the overriding destructor takes one back, so alive shows exactly
// when the last Ref lets an object go.
struct Base : Object {
  static inline int alive = 0;
  Base() { ++alive; }
  ~Base() override { --alive; }
};
struct Derived : Base {};
// Other derives only from Object, so it is the class the cast to Base must refuse.
struct Other : Object {};

// b still holds the object when c leaves by the exception and when a is cleared, so the count
// stays 1; only leaving the outer block brings it to 0.
TEST(RefTest, CountsCopiesAndReleasesOnEveryWayOut) {
  {
    Ref<Base> a = New<Derived>();
    Ref<Base> b = a;
    EXPECT_EQ(Base::alive, 1);
    try {
      Ref<Base> c = b;
      throw std::runtime_error("leave the scope by an exception");
    } catch (const std::runtime_error&) {
    }
    a = nullptr;
    EXPECT_EQ(Base::alive, 1);
  }
  EXPECT_EQ(Base::alive, 0);
}

// Reaching a member through an empty Ref must throw NilObjectException, and its message must name
// Base.
TEST(RefTest, NilRaisesWhereItIsUsed) {
  Ref<Base> nil;
  EXPECT_FALSE(nil);
  try {
    (void)nil->alive;
    FAIL() << "no exception";
  } catch (const NilObjectException& e) {
    EXPECT_NE(std::string(e.what()).find("Base"), std::string::npos) << e.what();
  }
}

TEST(RuntimeCheckCastTest, PassesTheClassAndNilAndRefusesOthers) {
  Ref<Object> derived = New<Derived>();
  EXPECT_EQ(RuntimeCheckCast<Base>(derived).get(), derived.get());
  // An empty Ref passes through as empty instead of throwing.
  EXPECT_FALSE(RuntimeCheckCast<Base>(Ref<Object>()));
  EXPECT_THROW(RuntimeCheckCast<Base>(Ref<Object>(New<Other>())), IllegalCastException);
}

struct Listed : Object {
  Event<Ref<Listed>> Ping{"Ping"};
  const ClassInfo* ClassRecord() const override {
    static const ClassInfo info{"Space.Listed", "Listed", nullptr, {}, {}, {"Layout"}};
    return &info;
  }
  // Ping counts as handled only while a handler is bound, so the check on Ping turns true only
  // after RuntimeAddEventHandler.
  bool HasEventHandler(const std::string& e) const override {
    return e == Ping.Name() && Ping.IsBound();
  }
  void OnPing(Ref<Listed>) { ++pings; }
  int pings = 0;
};

TEST(EventCheckTest, ImplementedByTheClassOrByABoundHandler) {
  Ref<Listed> o = New<Listed>();
  EXPECT_TRUE(_RuntimeIsEventHandled(*o, "Listed", "Layout", true));
  EXPECT_FALSE(_RuntimeIsEventHandled(*o, "Space.Listed", "Layout", true));  // short name only
  EXPECT_FALSE(_RuntimeIsEventHandled(*o, "Listed", "Ping", true));
  RuntimeAddEventHandler(o->Ping, RuntimeCreateDelegate(o.get(), &Listed::OnPing));
  EXPECT_TRUE(_RuntimeIsEventHandled(*o, "Listed", "Ping", true));
  o->Ping.Raise(o);
  EXPECT_EQ(o->pings, 1);
}

// With seed 7, 2000 draws from 1 to 6 must hit every face and nothing else; Random must return one
// shared object, and a reversed range must throw.
TEST(RandomTest, InRangeGivesEveryValueOfTheRangeAndNoOther) {
  platform::testing::SeedRandom(7);
  std::set<std::int64_t> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(System::Random()->InRange(1, 6));
  EXPECT_EQ(seen, (std::set<std::int64_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(System::Random().get(), System::Random().get());
  EXPECT_THROW(System::Random()->InRange(5, 1), InvalidArgumentException);
}

TEST(RandomTest, ScriptedDrawsComeFirst) {
  platform::testing::ScriptRandom({4, 2});
  EXPECT_EQ(System::Random()->InRange(1, 5), 4);
  EXPECT_EQ(System::Random()->InRange(1, 5), 2);
}

}  // namespace
