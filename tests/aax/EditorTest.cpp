// The editor object as an AAX host drives it: created through its callback, bound to its
// instance, sized, and put into a native view.
#include <gtest/gtest.h>

#include "AaxTestHost.h"

using namespace AaxHost;

TEST(EditorTest, TheEditorKnowsItsInstanceAndItsSize)
{
  Instance plug;
  ASSERT_TRUE(plug.Ok());
  Editor editor(plug);
  ASSERT_NE(editor.gui, nullptr);
  ASSERT_EQ(editor.initResult, AAX_SUCCESS);
  AAX_Point size;
  ASSERT_EQ(editor.gui->GetViewSize(&size), AAX_SUCCESS);
  EXPECT_EQ(size.horz, 480.f);
  EXPECT_EQ(size.vert, 520.f);
  EXPECT_EQ(editor.gui->TimerWakeup(), AAX_SUCCESS);
  EXPECT_EQ(editor.gui->ParameterUpdated("1"), AAX_SUCCESS);
  EXPECT_EQ(editor.gui->GetViewSize(nullptr), AAX_ERROR_NULL_OBJECT);
}

TEST(EditorTest, AViewOfAKindThisModuleCannotShowIsRefused)
{
  Instance plug;
  ASSERT_TRUE(plug.Ok());
  Editor editor(plug);
  ASSERT_EQ(editor.initResult, AAX_SUCCESS);
  int nativeView = 0;
  EXPECT_EQ(editor.gui->SetViewContainer(AAX_eViewContainer_Type_NSView, &nativeView), AAX_ERROR_INVALID_VIEW_TYPE);
  EXPECT_EQ(editor.gui->SetViewContainer(AAX_eViewContainer_Type_NULL, nullptr), AAX_SUCCESS);
  EXPECT_EQ(editor.gui->TimerWakeup(), AAX_SUCCESS);
}

TEST(EditorTest, AnEditorWithoutItsInstanceHasNoSize)
{
  Instance plug;
  ASSERT_TRUE(plug.Ok());
  plug.controller->effect = nullptr; // the host's controller knows no effect parameters
  Editor editor(plug);
  ASSERT_EQ(editor.initResult, AAX_SUCCESS);
  AAX_Point size;
  ASSERT_EQ(editor.gui->GetViewSize(&size), AAX_SUCCESS);
  EXPECT_EQ(size.horz, 0.f);
  int nativeView = 0;
  EXPECT_EQ(editor.gui->SetViewContainer(AAX_eViewContainer_Type_HWND, &nativeView), AAX_ERROR_INVALID_VIEW_TYPE);
  EXPECT_EQ(editor.gui->Initialize(nullptr), AAX_ERROR_NULL_OBJECT);
}
