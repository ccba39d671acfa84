#pragma once

#include "platform/sim/SimPlatform.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace deze::test {

// The base of tests that run on the simulated desktop: a temporary home and a fresh sim
// platform rooted in it, on a manual clock.
class SimFixture : public ::testing::Test {
protected:
    TempHome home;
    sim::SimPlatform sim { home.path() };

    platform::Platform& platform() { return sim.platform(); }
    void advance(double seconds) { sim.clock.advanceSeconds(seconds); }
};

} // namespace deze::test
