#pragma once
// The editor's value prompt in a Windows editor window: the parameter's display texts as a
// pop-up menu with the current one checked, or a one-line edit box over the control's caption,
// in the control's text style and its text-entry colours. Enter commits what was typed, Escape
// drops it, and the box losing the keyboard (a press elsewhere, another window) commits it.
// Runs on the window's thread.
#include <memory>

#include <windows.h>

class IGraphics;

class EditorPromptWin
{
public:
  EditorPromptWin(IGraphics& graphics, HWND window, HINSTANCE module);
  ~EditorPromptWin();
  EditorPromptWin(const EditorPromptWin&) = delete;
  EditorPromptWin& operator=(const EditorPromptWin&) = delete;

  // Shows the prompt the editor waits for, if any. A menu is tracked here until the user picks an
  // item or dismisses it; alive tells afterwards whether the window still exists. An edit box
  // stays open and takes the keyboard.
  void OpenIfAsked(const std::weak_ptr<void>& alive);
  bool IsEditOpen() const { return mEdit != nullptr; }
  // Hands the typed text to the editor, or drops it; both close the box.
  void CommitEdit();
  void CancelEdit();
  // Closes a box whose prompt the editor no longer waits for.
  void Tick();
  // The window's part: the edit box's colours (null for any other control) and its notifications.
  HBRUSH EditColors(HDC dc, HWND control) const;
  void OnEditNotification(HWND control, int code);
  // The window goes: the prompt is dropped.
  void Close();

private:
  void OpenMenu(const std::weak_ptr<void>& alive);
  void OpenEdit();
  void DestroyEdit();
  static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

  IGraphics& mGui;
  HWND mWindow;
  HINSTANCE mModule;
  HWND mEdit = nullptr;
  WNDPROC mEditDefaultProc = nullptr;
  HFONT mFont = nullptr;
  HBRUSH mBackground = nullptr;
  COLORREF mBackgroundColor = 0;
  COLORREF mForeground = 0;
  HWND mPreviousFocus = nullptr;
  bool mClosingEdit = false;
  bool mMenuOpen = false; // a menu is running its loop
};
