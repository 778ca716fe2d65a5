/*
 * Sets each reachability value in turn and reads it back, then switches to the system's own
 * reading and checks that repeated reads agree.
 */
#include "engine/device/network.h"
#include "tests/engine/device/device_fixture.h"

namespace engine::testing_device {
namespace {

using DeviceNetwork = DeviceTest;

TEST_F(DeviceNetwork, TestSetsTheReachability) {
    struct Case {
        NetworkReachability r;
        bool reachable;
    };
    for (Case c : {Case{NetworkReachability::NotReachable, false},
                   Case{NetworkReachability::ReachableViaCarrierDataNetwork, true},
                   Case{NetworkReachability::ReachableViaLocalAreaNetwork, true}}) {
        Network::SetReachability(c.r);
        EXPECT_EQ(Network::Reachability(), c.r) << Network::Name(c.r);
        EXPECT_EQ(Network::IsReachable(), c.reachable) << Network::Name(c.r);
    }
    // One logged call for each of the three passes through the loop.
    EXPECT_EQ(Network::Calls().Count("SetReachability"), 3);
}

TEST_F(DeviceNetwork, SystemReadingIsStableWithinTheRecheckTime) {
    Network::UseSystem();
    NetworkReachability first = Network::Reachability();
    // Compared with the first reading because the machine running the test may be online or
    // offline.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Network::Reachability(), first);
}

}  // namespace
}  // namespace engine::testing_device
