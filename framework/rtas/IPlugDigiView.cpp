#include "IPlugDigiView.h"

#include <new>

#include "IGraphics.h"
#include "IPlugProcess.h"

#if defined(_WIN32)
#include "IGraphicsWin.h"
#endif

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

#if defined(_WIN32)
// The editor's own window, a child of the host's; one view at a time shows it.
bool IPlugDigiView::OpenWindow(void* parentWindow)
{
  auto* editor = dynamic_cast<IGraphicsWin*>(Editor());
  return editor && editor->OpenWindow(static_cast<HWND>(parentWindow));
}

void IPlugDigiView::CloseWindow()
{
  if (auto* editor = dynamic_cast<IGraphicsWin*>(Editor())) editor->CloseWindow();
}
#else
// RTAS hosts run on Windows only: other builds have no window to show the editor in.
bool IPlugDigiView::OpenWindow(void* /*parentWindow*/)
{
  return false;
}

void IPlugDigiView::CloseWindow() {}
#endif
