// Inside the plug-in, with every allocation counted: rendering allocates nothing, and a
// construction that fails leaves the host with null and nothing behind.
#include <gtest/gtest.h>

#include <cmath>

#include "AaxTestHost.h"
#include "CountingAllocator.h"
#include "KalvixLevrider.h"
#include "LocalRegistration.h"

using namespace AaxHost;
using namespace CountingAllocator;

TEST(AllocationTest, RenderingAllocatesNothing)
{
  const LocalRegistration reg;
  for (int component : {0, 1})
  {
    Instance plug(component, 44100., reg.Effect());
    ASSERT_TRUE(plug.Ok());
    for (int n : {1, 64, 4096, 4097, 20000})
    {
      std::vector<std::vector<float>> buffers(4, std::vector<float>(static_cast<size_t>(n)));
      for (size_t c = 0; c < buffers.size(); ++c)
        for (int i = 0; i < n; ++i) buffers[c][static_cast<size_t>(i)] = static_cast<float>(0.3 * std::sin(0.01 * i * (c + 1)));
      std::vector<float*> in = {buffers[0].data()};
      if (component == 1) in.push_back(buffers[1].data());
      const int32_t sideChain = static_cast<int32_t>(in.size());
      in.push_back(buffers[2].data());
      std::vector<float*> out = {buffers[3].data()};
      if (component == 1) out.push_back(buffers[1].data()); // in place
      RenderContext context(plug, in, sideChain, out, n);

      for (const char* bypass : {"0", "1"})
      {
        plug.Update("Master Bypass", bypass[0] == '1' ? 1. : 0.);
        for (double automation : {0., 0.5, 1.}) // Ignore, Read, Write
        {
          plug.Update("14", automation);
          const long long before = gAllocations.load();
          context.Run();
          EXPECT_EQ(gAllocations.load(), before) << component << " " << n << " " << bypass << " " << automation;
        }
      }
    }
  }
}

TEST(AllocationTest, AFailedConstructionGivesTheHostNullAndLeavesNothingBehind)
{
  const LocalRegistration reg;
  auto create = reinterpret_cast<AAX_CreateEffectParametersProc>(reg.Effect()->ProcPtr(kAAX_ProcPtrID_Create_EffectParameters));
  ASSERT_NE(create, nullptr);
  create()->Release(); // first use creates the lock and any lazy statics
  const long long first = gAllocations.load();
  create()->Release();
  const long long perConstruction = gAllocations.load() - first;
  ASSERT_GT(perConstruction, 4);

  int refused = 0;
  for (long long failAt = 1; failAt <= perConstruction; ++failAt)
  {
    const long long before = gLiveBytes.load();
    gFailAt = gAllocations.load() + failAt;
    AAX_IACFEffectParameters* made = create();
    gFailAt = -1;
    if (made)
      made->Release();
    else
      ++refused;
    EXPECT_EQ(gLiveBytes.load() - before, 0) << "allocation " << failAt;
  }
  EXPECT_GT(refused, perConstruction / 2);
  // The creation lock is free again.
  AAX_IACFEffectParameters* made = create();
  ASSERT_NE(made, nullptr);
  made->Release();
}
