// The framework's AAX binding seen from inside the plug-in: the one reset at initialisation, the
// side-chain channel in both reference roles, host updates reaching the engine and the editor,
// the restored chunk refreshing the editor, and Write mode sent from the editor's fader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "AAX_CEffectGUI_IPLUG.h"
#include "AaxTestHost.h"
#include "EngineModel.h"
#include "IControl.h"
#include "IGraphics.h"
#include "LocalRegistration.h"

using namespace AaxHost;

namespace
{
KalvixLevrider& PlugOf(Instance& instance)
{
  return *dynamic_cast<KalvixLevrider*>(instance.effect);
}

const LocalRegistration& Local()
{
  static const LocalRegistration registration;
  return registration;
}

std::vector<float> Noise(int n, unsigned seed, double amp)
{
  std::vector<float> s(static_cast<size_t>(n));
  for (float& v : s)
  {
    seed = seed * 1664525u + 1013904223u;
    v = static_cast<float>(amp * (static_cast<double>(seed >> 8) / 8388608. - 1.));
  }
  return s;
}

std::vector<double> Widen(const std::vector<float>& s) { return std::vector<double>(s.begin(), s.end()); }

// The values of the controls bound to a parameter.
std::vector<double> ControlValues(KalvixLevrider& plug, int paramIdx)
{
  std::vector<double> values;
  IGraphics* gui = plug.GetGUI();
  for (int i = 0; gui && i < gui->NControls(); ++i)
    if (gui->GetControl(i)->ParamIdx() == paramIdx) values.push_back(gui->GetControl(i)->GetValue());
  return values;
}
} // namespace

TEST(BindingTest, ProcessingIsResetOnceWithTheHostsRateAtTheEndOfInitialisation)
{
  ASSERT_NE(Local().Effect(), nullptr);
  for (const double rate : {48000., 11025.})
  {
    Instance instance(1, rate, Local().Effect());
    ASSERT_TRUE(instance.Ok());
    KalvixLevrider& plug = PlugOf(instance);
    KalvixLevriderTestAccess a(plug);
    EXPECT_EQ(plug.GetSampleRate(), rate);
    EXPECT_EQ(a.GainHistory().mSize, static_cast<int>(rate * 0.1));
    EXPECT_EQ(plug.GetHost(), 2); // "ProTools"

    // Later calls do not reset it again: the histories run on.
    std::vector<std::vector<float>> out(2, std::vector<float>(700));
    const std::vector<float> left = Noise(700, 1, 0.5), right = Noise(700, 2, 0.5), sc = Noise(700, 3, 0.2);
    instance.Render({left, right}, &sc, out, 700);
    std::vector<unsigned char> chunk = instance.SaveChunk();
    ASSERT_EQ(instance.effect->SetChunk(AAX_FourCC('K', 'z', 'l', 'r'), AsChunk(chunk)), AAX_SUCCESS);
    instance.Update("2", 0.4);
    EXPECT_EQ(a.GainHistory().mPos, 700);
  }
  // Before initialisation the construction's values hold, and the host is named already.
  AAX_IEffectParameters* made = EffectDescription::CreateEffectParameters();
  ASSERT_NE(made, nullptr);
  KalvixLevrider& fresh = *dynamic_cast<KalvixLevrider*>(made);
  EXPECT_EQ(KalvixLevriderTestAccess(fresh).GainHistory().mSize, 512);
  EXPECT_EQ(fresh.GetHost(), 2);
  made->Release();
}

TEST(BindingTest, WhatTheCreateCallbacksReturnIsTheHostsInterface)
{
  // Hosts read the callbacks' results as interface pointers.
  AAX_IEffectParameters* params = EffectDescription::CreateEffectParameters();
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(static_cast<void*>(static_cast<AAX_IACFEffectParameters_V2*>(params)), static_cast<void*>(params));
  params->Release();
  AAX_IEffectGUI* gui = EffectDescription::CreateEffectGUI();
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(static_cast<void*>(static_cast<AAX_IACFEffectGUI*>(gui)), static_cast<void*>(gui));
  gui->Release();
}

TEST(BindingTest, ABlockLongerThanARenderPartSoundsLikeOneBlockOfThePlugIn)
{
  // The binding renders in parts of its own buffers' length; the plug-in still hears the host's
  // block as one (its filters glide across the whole block).
  constexpr int kFrames = 9000;
  Instance host(1, 48000., Local().Effect()), direct(1, 48000., Local().Effect());
  ASSERT_TRUE(host.Ok() && direct.Ok());
  const std::vector<float> left = Noise(kFrames, 1, 0.5), right = Noise(kFrames, 2, 0.4), sc = Noise(kFrames, 3, 0.2);
  std::vector<std::vector<float>> out(2, std::vector<float>(kFrames));
  host.Render({left, right}, &sc, out, kFrames);

  std::vector<double> in0 = Widen(left), in1 = Widen(right), in2 = Widen(sc), out0(kFrames), out1(kFrames);
  double* inputs[3] = {in0.data(), in1.data(), in2.data()};
  double* outputs[2] = {out0.data(), out1.data()};
  PlugOf(direct).ProcessAudioBlock(inputs, outputs, kFrames);
  for (size_t i = 0; i < kFrames; ++i)
  {
    ASSERT_EQ(out[0][i], static_cast<float>(out0[i])) << i;
    ASSERT_EQ(out[1][i], static_cast<float>(out1[i])) << i;
  }
}

class EngineRoleTest : public ::testing::TestWithParam<int>
{
};

TEST_P(EngineRoleTest, TheOneSideChainChannelServesBothReferenceRoles)
{
  const int component = GetParam();
  Instance instance(component, 48000., Local().Effect());
  ASSERT_TRUE(instance.Ok());
  KalvixLevrider& plug = PlugOf(instance);
  ASSERT_EQ(instance.Update("5", 0.3), AAX_SUCCESS);  // "Ref. LPF"
  ASSERT_EQ(instance.Update("2", 0.01), AAX_SUCCESS); // "Ref. Attack"
  ASSERT_EQ(instance.Update("13", 1.), AAX_SUCCESS);  // Peak
  EngineModel model(plug);

  unsigned seed = 7;
  for (int n : {512, 1, 4800, 333, 6000})
  {
    SCOPED_TRACE(n);
    const std::vector<float> left = Noise(n, seed++, 0.7), right = Noise(n, seed++, 0.4), sc = Noise(n, seed++, 0.3);
    std::vector<std::vector<float>> programme = {left};
    if (component == 1) programme.push_back(right);
    std::vector<std::vector<float>> out(programme.size(), std::vector<float>(static_cast<size_t>(n)));
    instance.Render(programme, &sc, out, n);

    std::vector<double> in0 = Widen(left), in1(static_cast<size_t>(n), 0.), ref = Widen(sc);
    if (component == 1) in1 = Widen(right);
    std::vector<double> out0(static_cast<size_t>(n)), out1(static_cast<size_t>(n));
    model.Process(in0.data(), in1.data(), ref.data(), ref.data(), out0.data(), out1.data(), n);
    for (int i = 0; i < n; ++i)
    {
      ASSERT_EQ(out[0][static_cast<size_t>(i)], static_cast<float>(out0[static_cast<size_t>(i)])) << i;
      if (component == 1)
      {
        ASSERT_EQ(out[1][static_cast<size_t>(i)], static_cast<float>(out1[static_cast<size_t>(i)])) << i;
      }
    }
  }
  EXPECT_GT(model.reports, 0);
  EXPECT_EQ(KalvixLevriderTestAccess(plug).Gain(), model.gain);
}

INSTANTIATE_TEST_SUITE_P(Layouts, EngineRoleTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 0 ? "Mono" : "Stereo"; });

TEST(BindingTest, AHostUpdateReachesTheEngineAndTheEditorControls)
{
  Instance instance(1, 48000., Local().Effect());
  ASSERT_TRUE(instance.Ok());
  KalvixLevrider& plug = PlugOf(instance);
  ASSERT_EQ(instance.Update("6", 0.75), AAX_SUCCESS); // "Gain/Level" +15 dB
  EXPECT_DOUBLE_EQ(KalvixLevriderTestAccess(plug).Level(), std::exp(15. * 0.1151292546497));
  const std::vector<double> values = ControlValues(plug, kGainLevel);
  ASSERT_FALSE(values.empty());
  for (double v : values) EXPECT_EQ(v, 0.75);
}

TEST(BindingTest, ARestoredChunkRefreshesTheEditor)
{
  Instance source(1, 48000., Local().Effect()), target(1, 48000., Local().Effect());
  ASSERT_TRUE(source.Ok() && target.Ok());
  ASSERT_EQ(source.Update("2", 0.5), AAX_SUCCESS); // "Ref. Attack"
  std::vector<unsigned char> chunk = source.SaveChunk();
  ASSERT_EQ(target.effect->SetChunk(AAX_FourCC('K', 'z', 'l', 'r'), AsChunk(chunk)), AAX_SUCCESS);
  const double expected = PlugOf(target).GetParam(kRefAttack)->GetNormalized();
  EXPECT_NEAR(expected, 0.5, 1e-3);
  const std::vector<double> values = ControlValues(PlugOf(target), kRefAttack);
  ASSERT_FALSE(values.empty());
  for (double v : values) EXPECT_EQ(v, expected);
}

namespace
{
// The editor's window for the tests: each tick paints what changed, as a window's timer would.
class PaintingWindow : public IAAXEditorWindow
{
public:
  explicit PaintingWindow(IGraphics& graphics) : mGraphics(graphics) { ++sOpen; }
  ~PaintingWindow() override { --sOpen; }
  void Tick() override { mGraphics.OnTimer(); }
  static int sOpen;

private:
  IGraphics& mGraphics;
};
int PaintingWindow::sOpen = 0;

std::unique_ptr<IAAXEditorWindow> OpenPaintingWindow(IGraphics& graphics, int32_t viewType, void* nativeView)
{
  if (viewType != AAX_eViewContainer_Type_HWND || !nativeView) return nullptr;
  return std::make_unique<PaintingWindow>(graphics);
}
} // namespace

TEST(BindingTest, WriteModeReachesTheHostFromTheFaderWhileTheEditorIsShown)
{
  AAX_CEffectGUI_IPLUG::SetWindowFactory(&OpenPaintingWindow);
  Instance instance(1, 48000., Local().Effect());
  ASSERT_TRUE(instance.Ok());
  Editor editor(instance, Local().Effect());
  ASSERT_EQ(editor.initResult, AAX_SUCCESS);
  ASSERT_EQ(instance.Update("14", 1.), AAX_SUCCESS); // "Automation": Write

  const int n = 4800 * 3;
  const std::vector<float> left = Noise(n, 11, 0.6), right = Noise(n, 12, 0.6), sc = Noise(n, 13, 0.1);
  std::vector<std::vector<float>> out(2, std::vector<float>(static_cast<size_t>(n)));

  // Closed: the engine reports, nothing is painted, nothing is sent.
  instance.Render({left, right}, &sc, out, n);
  EXPECT_EQ(editor.gui->TimerWakeup(), AAX_SUCCESS);
  EXPECT_TRUE(instance.controller->Requests("set").empty());

  int nativeView = 0;
  ASSERT_EQ(editor.gui->SetViewContainer(AAX_eViewContainer_Type_HWND, &nativeView), AAX_SUCCESS);
  EXPECT_EQ(PaintingWindow::sOpen, 1);
  instance.Render({left, right}, &sc, out, n);
  EXPECT_EQ(editor.gui->TimerWakeup(), AAX_SUCCESS);
  const std::vector<AutomationRequest> sets = instance.controller->Requests("set");
  ASSERT_FALSE(sets.empty());
  EXPECT_EQ(sets.back().id, "19");
  EXPECT_EQ(sets.back().value, instance.Get("19"));
  // A plain value change: no gesture around it.
  EXPECT_TRUE(instance.controller->Requests("touch").empty());

  ASSERT_EQ(editor.gui->SetViewContainer(AAX_eViewContainer_Type_NULL, nullptr), AAX_SUCCESS);
  EXPECT_EQ(PaintingWindow::sOpen, 0);
  AAX_CEffectGUI_IPLUG::SetWindowFactory(nullptr);
}
