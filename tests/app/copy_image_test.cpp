// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Copy Image to Clipboard: the dialog's starting values, what reaches the clipboard, and that
// the window's options, images and animation come back however the copy ends.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/molarium_app.h"
#include "hosts/headless/headless_dialogs.h"
#include "hosts/headless/headless_frame.h"
#include "hosts/headless/headless_inset_bar.h"
#include "hosts/headless/headless_panels.h"
#include "hosts/headless/headless_services.h"
#include "hosts/headless/headless_timers.h"
#include "session_fixture.h"

namespace {

using CopyImageTest = SessionTest;

// A snapshot of the four flags a copy may change for its own picture: the document's reverse
// contrast and flat spheres, and the current program's reverse contrast and 3D spheres. The
// defaulted equality lets each test compare the whole set before and after a copy.
struct CFlags {
  bool docReverse, docFlat, reverse, spheres;
  friend bool operator==(const CFlags&, const CFlags&) = default;
};

// Reads through doc.current, so a program must already be current when this is called.
CFlags FlagsOf(const CKineboxDoc& doc) {
  return {doc.docReverseContrast, doc.docFlatSpheres, doc.current->reverseContrast,
          doc.current->spheres3d};
}

TEST_F(CopyImageTest, CancelChangesNothingButPausesTheAnimation) {
  StartOn(kA);
  s.Wait(100);
  const CFlags before = FlagsOf(Doc());
  const int cursors = s.waitCursor.Begins();
  // Clearing first means only the timer calls the copy itself makes are compared below.
  s.timers.ClearCalls();
  // An empty answer plays the user cancelling the dialog.
  s.dialogs.QueueCopy(std::nullopt);
  s.Command(ID_COPY_IMAGE);
  EXPECT_EQ(s.dialogs.CopyRuns(), 1);
  EXPECT_EQ(s.dialogs.CopyOpenedWith().back(), (CCopyOptions{640, true, false}));
  EXPECT_FALSE(s.clipboard.Present());
  EXPECT_EQ(FlagsOf(Doc()), before);
  EXPECT_EQ(s.waitCursor.Begins(), cursors);
  // The animation timer is called first with 0, pausing it while the dialog is open, then with the
  // normal period once it closes. The wait cursor is never begun, since nothing is copied.
  EXPECT_EQ(s.timers.Calls(),
            (std::vector<CHeadlessTimers::CCall>{
                {ID_TIMER_ANIMATION, 0}, {ID_TIMER_ANIMATION, CKineboxView::kAnimationPeriodMs}}));
}

// Both view options are toggled first, and both booleans of the dialog's starting values flip
// against the 640, true, false seen after a plain start. The dialog starts from the view, not from
// fixed values.
TEST_F(CopyImageTest, TheDialogOpensOnTheViewsOptions) {
  StartOn(kA);
  s.Command(ID_REVERSE_CONTRAST);
  s.Command(ID_SPHERES_3D);
  s.Command(ID_COPY_IMAGE);
  EXPECT_EQ(s.dialogs.CopyOpenedWith().back(), (CCopyOptions{640, false, true}));
}

// Answering with the starting options changes no flag. The copy is still made at the 320 asked
// for, in both the PNG and the SVG, under a wait cursor whose begins and ends balance back to
// depth 0.
TEST_F(CopyImageTest, SameOptionsToggleNoFlagAndCopyAtTheChosenSize) {
  StartOn(kA);
  const CFlags before = FlagsOf(Doc());
  const int cursors = s.waitCursor.Begins();
  s.dialogs.QueueCopy(CCopyOptions{320, true, false});
  s.Command(ID_COPY_IMAGE);
  ASSERT_TRUE(s.clipboard.Present());
  EXPECT_EQ(s.clipboard.Png().Width(), 320);
  EXPECT_EQ(s.clipboard.Png().Height(), 320);
  EXPECT_NE(s.clipboard.Svg().find("width=\"320\""), std::string::npos);
  EXPECT_EQ(FlagsOf(Doc()), before);
  EXPECT_GT(s.waitCursor.Begins(), cursors);
  EXPECT_EQ(s.waitCursor.Depth(), 0);
  EXPECT_TRUE(s.timers.IsRunning(ID_TIMER_ANIMATION));
}

TEST_F(CopyImageTest, ReverseContrastForTheCopyOnly) {
  StartOn(kA);
  s.Command(ID_SPEED_STOP);
  const CFlags before = FlagsOf(Doc());
  s.dialogs.QueueCopy(CCopyOptions{640, false, true});
  s.Command(ID_COPY_IMAGE);
  ASSERT_TRUE(s.clipboard.Present());
  EXPECT_EQ(s.clipboard.Png().At(0, 0), 0xFFFFFFu) << "white background in the copy";
  EXPECT_NE(s.clipboard.Svg().find("#ffffff"), std::string::npos);
  EXPECT_EQ(FlagsOf(Doc()), before);
  s.Tick();
  // One tick redraws the window's own image, which must still have the black background.
  EXPECT_EQ(View().offscreen.At(0, 0), 0x000000u) << "the window keeps its black background";
}

// A clipboard that fails, to see the copy clean up after itself.
class CFailingClipboard : public IClipboard {
 public:
  // Fails on every call, after the dialog has been answered, so the copy's clean-up runs on the
  // exception path.
  void SetPicture(const std::string&, const CBitmap&) override {
    throw std::runtime_error("clipboard busy");
  }
};

TEST(CopyImageFailure, FlagsImagesCursorAndTimerComeBackWhenTheCopyThrows) {
  CHeadlessFrame frame;
  CHeadlessPanels panels;
  CHeadlessInsetBar insetBar(panels, IDD_INSET_BAR);
  CHeadlessTimers timers;
  CHeadlessSound sound;
  CFailingClipboard clipboard;
  CHeadlessDialogs dialogs;
  CHeadlessWaitCursor waitCursor;
  CHeadlessShell shell;
  // Built by hand so the failing clipboard goes into the host. The fixed 7u and the 400 by 400
  // size match the fresh session below, so both draw the same particles.
  CMolariumApp app(CAppHost{&frame, &panels, &insetBar, &timers, &sound, &clipboard, &dialogs,
                            &waitCursor, &shell},
                   [] { return 7u; });
  // Fired timers reach the app, so the Fire below steps and draws it as the fresh session's Tick
  // does.
  timers.SetFire([&](int id) { app.OnTimer(id); });
  app.OnSize(400, 400);
  dialogs.QueueChooser({std::string("#") + ChooserCodeFor(101)});
  app.InitInstance();
  CKineboxDoc& doc = app.Document();
  ASSERT_EQ(doc.current->GetId(), 101);
  app.OnCommand(ID_SPEED_STOP);
  const CFlags before = FlagsOf(doc);

  dialogs.QueueCopy(CCopyOptions{320, false, true});
  EXPECT_THROW(app.OnCommand(ID_COPY_IMAGE), std::runtime_error);
  EXPECT_EQ(FlagsOf(doc), before);
  // The exception leaves OnCommand, yet the cursor has been ended and the animation runs again.
  EXPECT_EQ(waitCursor.Depth(), 0);
  EXPECT_TRUE(timers.IsRunning(ID_TIMER_ANIMATION));
  // The images are the window's again: the next frame matches a fresh session's.
  CHeadlessSession fresh(400, 400, 7u);
  fresh.dialogs.QueueChooser({std::string("#") + ChooserCodeFor(101)});
  fresh.Start();
  fresh.Command(ID_SPEED_STOP);
  timers.Fire(ID_TIMER_ANIMATION);
  fresh.Tick();
  const CBitmap& mine = app.View().offscreen;
  const CBitmap& theirs = fresh.App().View().offscreen;
  ASSERT_EQ(mine.Width(), theirs.Width());
  EXPECT_TRUE(std::equal(mine.Data(), mine.Data() + mine.Width() * mine.Height(), theirs.Data()));
}

}  // namespace
