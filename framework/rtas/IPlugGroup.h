#pragma once
// The plug-in's group as the RTAS host sees it. The constructor and DefineEffectTypes are the
// plug-in's own (they carry its identity); the framework adds the custom view to the group's
// initialisation.
#include "CEffectGroup.h"

class IPlugGroup : public CEffectGroup
{
public:
  IPlugGroup();

  // The SDK's initialisation (which defines the effect types), then the editor's view class.
  RtasResult Initialize() override;

protected:
  ~IPlugGroup() override;
  void DefineEffectTypes() override;
};

// The RTAS stem format for a number of channels; kRtasStemNone for 0, negative or more than 8.
int32_t RtasStemFormatOf(int nChannels);
