// The controls the host automates: Master Bypass, then one per parameter (index + 2) as a list,
// a discrete or a continuous control; host changes reach the parameters and their handling.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CreatePluginInstance.h"
#include "KalvixLevrider.h"
#include "RtasHost.h"

using namespace RtasTestHost;

namespace
{
class RtasControlTest : public OpenModuleTest
{
protected:
  void SetUp() override
  {
    OpenModuleTest::SetUp();
    ASSERT_TRUE(plug.Ok());
  }
  Instance plug{Type(1)};
};
} // namespace

TEST_F(RtasControlTest, ControlOneIsMasterBypass)
{
  const RtasControl* bypass = plug.process->Control(1);
  ASSERT_NE(bypass, nullptr);
  EXPECT_EQ(bypass->Names(), "Master Bypass\nMastrByp\nMByp\nByp");
  EXPECT_EQ(bypass->Kind(), RtasControl::kOnOff);
  EXPECT_EQ(bypass->ConvertControlToDiscrete(bypass->Value()), 0);
}

TEST_F(RtasControlTest, EveryParameterIsAnAutomatableControlAtIndexPlusTwo)
{
  std::unique_ptr<KalvixLevrider> reference(CreatePluginInstance());
  ASSERT_EQ(plug.process->NumControls(), reference->NParams() + 1);
  for (int i = 0; i < reference->NParams(); ++i)
  {
    SCOPED_TRACE(i);
    const IParam& param = *reference->GetParam(i);
    const RtasControl* control = plug.process->Control(i + 2);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Names(), param.GetName());
    EXPECT_TRUE(control->IsAutomatable());
    switch (param.Type())
    {
      case IParam::kTypeBool:
      case IParam::kTypeEnum:
        ASSERT_EQ(control->Kind(), RtasControl::kList);
        ASSERT_EQ(control->NumEntries(), param.DisplayTextCount());
        for (int v = 0; v < param.DisplayTextCount(); ++v) EXPECT_EQ(control->Entry(v), param.GetDisplayText(v));
        break;
      case IParam::kTypeInt: EXPECT_EQ(control->Kind(), RtasControl::kDiscrete); break;
      default: EXPECT_EQ(control->Kind(), RtasControl::kContinuous); break;
    }
    EXPECT_EQ(control->Min(), param.GetMin());
    EXPECT_EQ(control->Max(), param.GetMax());
    // Each control starts at its parameter's default.
    const double start = control->IsStepped() ? control->ConvertControlToDiscrete(control->Value())
                                              : control->ConvertControlToContinuous(control->Value());
    EXPECT_NEAR(start, param.GetDefault(), 1e-6 * (param.GetMax() - param.GetMin()));
  }
  // The host's list for "Automation" is "Ignore", "Read", "Write" at positions 0, 1, 2.
  const RtasControl* automation = plug.process->Control(13 + 2);
  ASSERT_EQ(automation->NumEntries(), 3);
  EXPECT_EQ(automation->Entry(0), "Ignore");
  EXPECT_EQ(automation->Entry(1), "Read");
  EXPECT_EQ(automation->Entry(2), "Write");
}

TEST_F(RtasControlTest, HostChangesSetTheParameters)
{
  struct Case
  {
    int param;
    double set;      // a position or a number, by the control's kind
    double expected; // the parameter's value
  };
  const Case cases[] = {
    {13, 1, 1},           // "Automation": "Read"
    {0, 1, 1},            // "Reference source": "Internal"
    {11, 1, 1},           // "Reverse gain": on
    {8, 6, 6},            // "Max Gain", discrete
    {9, -20, -12},        // "Min Gain" below its range: its minimum
    {1, 1234.5, 1234.5},  // "Ref. Attack", continuous
    {3, 765, 765},        // "Ref. HPF", shape 2
    {5, -3.5, -3.5},      // "Gain/Level"
    {19, -61, -60},       // "Gate Level" below its range
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.param);
    ASSERT_EQ(plug.SetControl(c.param + 2, c.set), kRtasNoError);
    EXPECT_NEAR(plug.Values()[static_cast<size_t>(c.param)], c.expected, 1e-6);
  }
}

TEST_F(RtasControlTest, HostChangesRunTheChangeHandling)
{
  // With "Min Max Gain Link" on, a new "Max Gain" mirrors into "Min Gain".
  ASSERT_EQ(plug.SetControl(16 + 2, 1), kRtasNoError);
  ASSERT_EQ(plug.SetControl(8 + 2, 6), kRtasNoError);
  EXPECT_EQ(plug.Values()[9], -6.);
  // The mirrored value is the plug-in's own handling: the host is not told of it.
  for (const HostControls::Event& event : plug.host.events) EXPECT_NE(event.what, 'c');
}

TEST_F(RtasControlTest, ControlsOutsideTheListAreRefused)
{
  const std::vector<double> before = plug.Values();
  for (int32_t control : {0, 22, -1, 1000}) EXPECT_NE(plug.process->SetControlValue(control, 0), kRtasNoError) << control;
  EXPECT_EQ(plug.Values(), before);
}
