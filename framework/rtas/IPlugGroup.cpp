#include "IPlugGroup.h"

#include "IPlugDigiView.h"

RtasResult IPlugGroup::Initialize()
{
  const RtasResult result = CEffectGroup::Initialize();
  if (result != kRtasNoError) return result;
  RegisterCustomView(IPlugDigiView::kClassName, &IPlugDigiView::Create);
  return kRtasNoError;
}

IPlugGroup::~IPlugGroup() = default;

int32_t RtasStemFormatOf(int nChannels)
{
  static const int32_t kStems[] = {kRtasStemMono, kRtasStemStereo, kRtasStemLCR, kRtasStemQuad,
                                   kRtasStem5_0,  kRtasStem5_1,    kRtasStem6_1, kRtasStem7_1};
  if (nChannels < 1 || nChannels > static_cast<int>(sizeof kStems / sizeof kStems[0])) return kRtasStemNone;
  return kStems[nChannels - 1];
}
