#pragma once
// Hands the module's handle to the editor, which loads its window and its images from that
// module (Windows); other platforms find the images without it.
void SetEditorModule(void* moduleHandle);
