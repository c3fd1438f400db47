#include "IPlugDigiView.h"

#include <new>

#include "IGraphics.h"
#include "IPlugProcess.h"

RtasCustomView* IPlugDigiView::Create()
{
  return new (std::nothrow) IPlugDigiView();
}

IPlugDigiView::~IPlugDigiView()
{
  Close();
}

IGraphics* IPlugDigiView::Editor() const
{
  return mProcess && mProcess->GetPlug() ? mProcess->GetPlug()->GetGUI() : nullptr;
}

RtasResult IPlugDigiView::SetProcess(CEffectProcess* process)
{
  Close();
  mProcess = dynamic_cast<IPlugProcess*>(process);
  return Editor() ? kRtasNoError : kRtasErrUnexpected;
}

void IPlugDigiView::GetSize(int32_t* width, int32_t* height)
{
  const IGraphics* editor = Editor();
  if (width) *width = editor ? editor->Width() : 0;
  if (height) *height = editor ? editor->Height() : 0;
}

RtasResult IPlugDigiView::Open(void* parentWindow)
{
  if (mOpen || !Editor() || !parentWindow) return kRtasErrUnexpected;
  try
  {
    mOpen = OpenWindow(parentWindow);
  }
  catch (...)
  {
    mOpen = false;
  }
  return mOpen ? kRtasNoError : kRtasErrUnexpected;
}

void IPlugDigiView::Close()
{
  if (!mOpen) return;
  mOpen = false;
  try
  {
    CloseWindow();
  }
  catch (...)
  {
  }
}

// This build has no editor window of its own.
bool IPlugDigiView::OpenWindow(void* /*parentWindow*/)
{
  return false;
}

void IPlugDigiView::CloseWindow() {}
