#include "EditorPromptWin.h"

#include <vector>

#include "GdiText.h"
#include "IGraphics.h"
#include "IPlugBase.h"

namespace
{
constexpr int kMaxPromptChars = 32;
constexpr UINT kFirstItemId = 1;

COLORREF ToColorRef(const IColor& color)
{
  return RGB(color.R, color.G, color.B);
}

DWORD EditAlignment(int align)
{
  switch (align)
  {
    case IText::kAlignNear: return ES_LEFT;
    case IText::kAlignFar: return ES_RIGHT;
    default: return ES_CENTER;
  }
}

// Tells the host about a value the user picked or typed, as one gesture.
class HostGesture
{
public:
  HostGesture(IGraphics& gui, int paramIdx) : mPlug(gui.GetPlug()), mParamIdx(paramIdx)
  {
    if (mPlug) mPlug->BeginInformHostOfParamChange(mParamIdx);
  }
  ~HostGesture()
  {
    if (mPlug) mPlug->EndInformHostOfParamChange(mParamIdx);
  }
  HostGesture(const HostGesture&) = delete;
  HostGesture& operator=(const HostGesture&) = delete;

private:
  IPlugBase* mPlug;
  int mParamIdx;
};
} // namespace

EditorPromptWin::EditorPromptWin(IGraphics& graphics, HWND window, HINSTANCE module)
  : mGui(graphics), mWindow(window), mModule(module)
{
}

EditorPromptWin::~EditorPromptWin()
{
  Close();
}

void EditorPromptWin::OpenIfAsked(const std::weak_ptr<void>& alive)
{
  if (mEdit || !mGui.HasPendingPrompt()) return;
  if (mGui.GetPendingPrompt().mIsMenu) OpenMenu(alive);
  else OpenEdit();
}

void EditorPromptWin::OpenMenu(const std::weak_ptr<void>& alive)
{
  const IPrompt& pending = mGui.GetPendingPrompt();
  HMENU menu = CreatePopupMenu();
  if (!menu)
  {
    mGui.CancelPrompt();
    return;
  }
  for (size_t i = 0; i < pending.mItems.size(); ++i)
  {
    const UINT checked = static_cast<int>(i) == pending.mCheckedItem ? MF_CHECKED : MF_UNCHECKED;
    AppendMenuW(menu, MF_STRING | checked, kFirstItemId + i, Widen(pending.mItems[i].c_str()).c_str());
  }
  // Below the control's rectangle; the system moves it where the screen has room.
  POINT at{pending.mRECT.L, pending.mRECT.B};
  ClientToScreen(mWindow, &at);
  const int paramIdx = pending.mParamIdx;
  mMenuOpen = true;
  const UINT picked = static_cast<UINT>(TrackPopupMenu(
    menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0, mWindow,
    nullptr));
  DestroyMenu(menu);
  // The menu ran its own message loop: the host may have closed the editor meanwhile, and this
  // object may be gone with it.
  if (alive.expired()) return;
  mMenuOpen = false;
  if (!mGui.HasPendingPrompt()) return;
  if (picked >= kFirstItemId)
  {
    HostGesture gesture(mGui, paramIdx);
    mGui.AnswerPromptItem(static_cast<int>(picked - kFirstItemId));
  }
  else
  {
    mGui.CancelPrompt();
  }
}

void EditorPromptWin::OpenEdit()
{
  const IPrompt& pending = mGui.GetPendingPrompt();
  const IRECT r = mGui.PromptEditRect();
  mEdit = CreateWindowExW(0, L"EDIT", Widen(pending.mText.c_str()).c_str(),
                          WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL |
                            EditAlignment(pending.mTextStyle.mAlign),
                          r.L, r.T, r.W(), r.H(), mWindow, nullptr, mModule, nullptr);
  if (!mEdit)
  {
    mGui.CancelPrompt();
    return;
  }
  mFont = CreateTextFont(pending.mTextStyle.mFont, pending.mTextStyle.mSize, pending.mTextStyle.mStyle);
  mBackgroundColor = ToColorRef(pending.mTextStyle.mTextEntryBGColor);
  mBackground = CreateSolidBrush(mBackgroundColor);
  mForeground = ToColorRef(pending.mTextStyle.mTextEntryFGColor);
  if (mFont) SendMessageW(mEdit, WM_SETFONT, reinterpret_cast<WPARAM>(mFont), FALSE);
  SendMessageW(mEdit, EM_LIMITTEXT, kMaxPromptChars, 0);
  // The whole value selected, so that what the user types replaces it.
  SendMessageW(mEdit, EM_SETSEL, 0, -1);

  // Enter and Escape are ours; everything else is the edit control's.
  SetWindowLongPtrW(mEdit, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  mEditDefaultProc =
    reinterpret_cast<WNDPROC>(SetWindowLongPtrW(mEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));

  // The keys go to the box while it is open and back to whoever had them afterwards.
  mPreviousFocus = GetFocus();
  SetFocus(mEdit);
}

LRESULT CALLBACK EditorPromptWin::EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* self = reinterpret_cast<EditorPromptWin*>(GetWindowLongPtrW(edit, GWLP_USERDATA));
  if (!self || !self->mEditDefaultProc) return DefWindowProcW(edit, message, wParam, lParam);
  const WNDPROC defaultProc = self->mEditDefaultProc;
  try
  {
    switch (message)
    {
      case WM_GETDLGCODE:
        // Hosts that run dialog navigation over their windows must still let Enter and Escape through.
        return CallWindowProcW(defaultProc, edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
      case WM_KEYDOWN:
        if (wParam == VK_RETURN)
        {
          self->CommitEdit();
          return 0;
        }
        if (wParam == VK_ESCAPE)
        {
          self->CancelEdit();
          return 0;
        }
        break;
      case WM_CHAR:
        if (wParam == L'\r' || wParam == L'\n' || wParam == 0x1B) return 0; // no beep
        break;
      default: break;
    }
  }
  catch (...)
  {
    return 0;
  }
  return CallWindowProcW(defaultProc, edit, message, wParam, lParam);
}

void EditorPromptWin::CommitEdit()
{
  if (!mEdit || mClosingEdit) return;
  if (!mGui.HasPendingPrompt())
  {
    DestroyEdit();
    return;
  }
  const int n = GetWindowTextLengthW(mEdit);
  std::wstring typed(static_cast<size_t>(n > 0 ? n : 0) + 1, L'\0');
  GetWindowTextW(mEdit, &typed[0], n + 1);
  typed.resize(static_cast<size_t>(n > 0 ? n : 0));
  {
    HostGesture gesture(mGui, mGui.GetPendingPrompt().mParamIdx);
    mGui.AnswerPrompt(Narrow(typed.c_str()).c_str());
  }
  DestroyEdit();
}

void EditorPromptWin::CancelEdit()
{
  if (!mEdit || mClosingEdit) return;
  mGui.CancelPrompt();
  DestroyEdit();
}

void EditorPromptWin::Tick()
{
  if (mEdit && !mClosingEdit && !mGui.HasPendingPrompt()) DestroyEdit();
}

HBRUSH EditorPromptWin::EditColors(HDC dc, HWND control) const
{
  if (!mEdit || control != mEdit || !mBackground) return nullptr;
  SetTextColor(dc, mForeground);
  SetBkColor(dc, mBackgroundColor);
  return mBackground;
}

void EditorPromptWin::OnEditNotification(HWND control, int code)
{
  // Losing the keyboard ends the edit with what was typed, as a press elsewhere does.
  if (control == mEdit && code == EN_KILLFOCUS) CommitEdit();
}

void EditorPromptWin::DestroyEdit()
{
  if (!mEdit || mClosingEdit) return;
  mClosingEdit = true;
  HWND edit = mEdit;
  const bool hadFocus = GetFocus() == edit;
  if (hadFocus) SetFocus(mPreviousFocus && IsWindow(mPreviousFocus) ? mPreviousFocus : mWindow);
  SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mEditDefaultProc));
  SetWindowLongPtrW(edit, GWLP_USERDATA, 0);
  DestroyWindow(edit);
  mEdit = nullptr;
  mEditDefaultProc = nullptr;
  if (mFont) DeleteObject(mFont);
  mFont = nullptr;
  if (mBackground) DeleteObject(mBackground);
  mBackground = nullptr;
  mPreviousFocus = nullptr;
  mClosingEdit = false;
}

void EditorPromptWin::Close()
{
  // A menu in its loop would stay on the screen without its window.
  if (mMenuOpen) EndMenu();
  mMenuOpen = false;
  if (mGui.HasPendingPrompt()) mGui.CancelPrompt();
  DestroyEdit();
}
