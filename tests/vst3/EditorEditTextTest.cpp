// An edit made in the editor reaches the host as the knob's position; the host's text for that
// position is the value the parameter now holds, as the editor shows it.
#include <gtest/gtest.h>

#include "HostObjects.h"
#include "KalvixLevrider.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

TEST(EditorEditTextTest, TheHostShowsTheValueTheEditSet)
{
  KalvixLevrider plug;
  auto* component = static_cast<IComponent*>(&plug);
  auto* controller = static_cast<IEditController*>(&plug);
  TestHost::HostApplication host;
  TestHost::ComponentHandler handler;
  ASSERT_EQ(component->initialize(&host), kResultOk);
  ASSERT_EQ(controller->setComponentHandler(&handler), kResultOk);

  for (int idx : {1, 3, 4, 10, 19})
  {
    for (double position : {0.0371, 0.17, 0.5, 0.731, 0.9999})
    {
      SCOPED_TRACE(testing::Message() << "parameter " << idx << " at " << position);
      plug.SetParameterFromGUI(idx, position);
      const std::vector<TestHost::Edit> edits = handler.Edits();
      ASSERT_FALSE(edits.empty());
      const ParamValue sent = edits.back().value; // what the host records and asks about
      char shown[IParam::kMaxTextLen] = {};
      plug.GetParam(idx)->FormatCurrentDisplay(shown);
      String128 text = {};
      ASSERT_EQ(controller->getParamStringByValue(static_cast<ParamID>(idx), sent, text), kResultOk);
      EXPECT_EQ(TestHost::ToAscii(text), shown);
      ASSERT_EQ(controller->getParamStringByValue(static_cast<ParamID>(idx), controller->getParamNormalized(idx), text),
                kResultOk);
      EXPECT_EQ(TestHost::ToAscii(text), shown);
    }
  }
  component->terminate();
}
