// The gain and level histories: wrap, ready flag, resizing.
#include <gtest/gtest.h>

#include <cstdint>

#include "GainBuffer.h"

TEST(GainHistory, FullCycleWrapsOnceAndPointsAtTheFirstValue)
{
  struct Case
  {
    int size;
  };
  for (const Case c : {Case{1}, Case{2}, Case{7}, Case{512}})
  {
    SCOPED_TRACE(c.size);
    GainBuffer buffer;
    buffer.SetBufferSize(c.size);
    int wraps = 0;
    for (int i = 0; i < c.size; ++i)
    {
      EXPECT_FALSE(buffer.mReady);
      buffer.WriteValue(10. + i);
      if (buffer.mReady && i < c.size - 1) ++wraps;
    }
    EXPECT_EQ(wraps, 0);
    EXPECT_TRUE(buffer.mReady);
    EXPECT_EQ(buffer.mPos, 0);
    EXPECT_EQ(buffer.mData[buffer.mPos], 10.);
  }
}

TEST(GainHistory, SizeOneWrapsOnEveryWrite)
{
  GainBuffer buffer;
  buffer.SetBufferSize(1);
  for (int i = 0; i < 3; ++i)
  {
    buffer.mReady = false;
    buffer.WriteValue(i);
    EXPECT_TRUE(buffer.mReady);
    EXPECT_EQ(buffer.mPos, 0);
    EXPECT_EQ(buffer.mData[0], i);
  }
}

TEST(GainHistory, ResizeToTheSameSizeDiscardsContentsButKeepsReady)
{
  GainBuffer buffer;
  buffer.SetBufferSize(3);
  for (int i = 0; i < 4; ++i) buffer.WriteValue(1. + i);
  ASSERT_TRUE(buffer.mReady);
  buffer.SetBufferSize(3);
  EXPECT_EQ(buffer.mPos, 0);
  EXPECT_TRUE(buffer.mOwnsData);
  EXPECT_TRUE(buffer.mReady);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(buffer.mData[i], 0.);
}

TEST(GainHistory, SizesBelowOneHoldOneValue)
{
  for (int n : {0, -5})
  {
    GainBuffer buffer;
    buffer.SetBufferSize(n);
    EXPECT_EQ(buffer.mSize, 1);
    buffer.WriteValue(4.);
    EXPECT_TRUE(buffer.mReady);
    EXPECT_EQ(buffer.mData[0], 4.);
  }
}

TEST(GainHistory, StorageIsAlignedToSixteenBytes)
{
  GainBuffer buffer;
  for (int n : {1, 3, 512, 4410, 1})
  {
    buffer.SetBufferSize(n);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.mData) % 16, 0u) << n;
  }
}
