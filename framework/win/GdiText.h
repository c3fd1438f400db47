#pragma once
// What the Windows editor's text shares, on the surface and in the value prompt: UTF-8 and the
// system's UTF-16 both ways, and the GDI font of a text style.
#include <windows.h>

#include <string>

std::wstring Widen(const char* utf8);
std::string Narrow(const wchar_t* text);

// The font for a family, pixel size and style (0 normal, 1 bold, 2 italic), antialiased; a
// negative height asks for the em size in pixels, as the other platforms' sizes are. Null when GDI
// makes none; the caller deletes it.
HFONT CreateTextFont(const char* family, int pixelSize, int style);
