#include "IPlugDigiView.h"

#include <atomic>
#include <new>

#include "IGraphics.h"
#include "IPlugProcess.h"

namespace
{
std::atomic<IPlugDigiView::OpenWindowFn> gOpenWindow{nullptr};
std::atomic<IPlugDigiView::CloseWindowFn> gCloseWindow{nullptr};
} // namespace

RtasCustomView* IPlugDigiView::Create()
{
  return new (std::nothrow) IPlugDigiView();
}

void IPlugDigiView::SetWindowSystem(OpenWindowFn open, CloseWindowFn close)
{
  gOpenWindow = open;
  gCloseWindow = close;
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
  IGraphics* editor = Editor();
  const OpenWindowFn open = gOpenWindow.load();
  if (!editor || !open || mWindow) return kRtasErrUnexpected;
  try
  {
    mWindow = open(editor, parentWindow);
  }
  catch (...)
  {
    mWindow = nullptr;
  }
  return mWindow ? kRtasNoError : kRtasErrUnexpected;
}

void IPlugDigiView::Close()
{
  if (!mWindow) return;
  if (const CloseWindowFn close = gCloseWindow.load())
  {
    try
    {
      close(Editor(), mWindow);
    }
    catch (...)
    {
    }
  }
  mWindow = nullptr;
}
