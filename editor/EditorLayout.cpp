// The editor section of the plug-in's constructor.
#include "KalvixLevrider.h"

void KalvixLevrider::BuildEditor()
{
  // The editor layout comes with the editor.
}
