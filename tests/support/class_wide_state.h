#pragma once

// The game's class-wide state, put back the way the program starts, in one place for every
// fixture: the loaded melody (`exg`), the class-wide events' subscriptions, the instrument
// buttons' shared choice (`ChoseLevels`) and the zones' counters.

#include <gtest/gtest.h>

namespace podium::testing {

// Only while no game screen is alive: live controllers would lose their subscriptions.
void reset_class_wide_state();

// A fixture base that starts every test from that state and leaves it so after the test's own
// members (its runtime with them) are gone.
template <class Base = ::testing::Test>
class FreshClassWideState : public Base {
 protected:
  FreshClassWideState() { reset_class_wide_state(); }
  ~FreshClassWideState() override { reset_class_wide_state(); }
};

}  // namespace podium::testing
