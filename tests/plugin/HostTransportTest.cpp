#include "plugin/HostTransport.h"

#include <gtest/gtest.h>

namespace
{
// The Standalone program runs a transport of its own and hands it over as a play head, so
// no play head at all means nothing plays, in every format.
TEST (HostTransport, WithoutAPlayHeadItIsStopped)
{
    HostTransport hosted;
    EXPECT_FALSE (hosted.update (nullptr, 512, 44100.0).playing);
    EXPECT_FALSE (hosted.update (nullptr, 512, 44100.0).playing);
}
} // namespace
