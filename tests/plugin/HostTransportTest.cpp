#include "plugin/HostTransport.h"

#include <gtest/gtest.h>

namespace
{
TEST (HostTransport, WithoutAPlayHeadItIsStoppedUnlessFreeRunning)
{
    HostTransport hosted;
    EXPECT_FALSE (hosted.update (nullptr, 512, 44100.0).playing);

    // The Standalone program has no host: it plays from quarter note 0 at 120 BPM.
    HostTransport standalone;
    standalone.setFreeRunningWithoutPlayHead (true);
    const auto first = standalone.update (nullptr, 441, 44100.0);
    const auto second = standalone.update (nullptr, 441, 44100.0);
    EXPECT_TRUE (first.playing);
    EXPECT_DOUBLE_EQ (first.ppq, 0.0);
    EXPECT_DOUBLE_EQ (second.ppq, 0.02);
    EXPECT_EQ (second.tempo, 120.0f);
}
} // namespace
