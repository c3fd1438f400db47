#include "KalvixLevrider.h"

KalvixLevrider::KalvixLevrider(IPlugInstanceInfo instanceInfo)
  : IPlugFormatBase(PluginIdentity::kThisBuild)
{
  (void)instanceInfo;
  DeclareParameters();
  BuildEditor();
  MakeDefaultPreset("-", 1);
  InitEngineState();
}

KalvixLevrider::~KalvixLevrider() = default;

void KalvixLevrider::InitEngineState()
{
  // The gain engine's construction values come with the engine.
}

void KalvixLevrider::ResetProcessing() {}

void KalvixLevrider::HandleParamChange(int paramIdx, bool source)
{
  (void)paramIdx;
  (void)source;
}

void KalvixLevrider::ProcessAudioBlock(double** inputs, double** outputs, int nFrames)
{
  IPlugFormatBase::ProcessAudioBlock(inputs, outputs, nFrames);
}
