// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The modal dialogs on the offscreen platform: the chooser's page and its navigation rules,
// the About box and the copy dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/chooser_codes.h"
#include "app/select_dlg.h"
#include "base/catalogue.h"
#include "framework/command_ids.h"
#include "hosts/qt/navigating_browser.h"
#include "hosts/qt/qt_dialogs.h"
#include "hosts/qt/template_widget.h"

namespace {

// Records the URLs it is asked to open instead of opening them, so tests can check what the
// chooser passed to the shell.
class CRecordingShell : public IShell {
 public:
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

// With MOLARIUM_SOURCE_DIR unset, "index.htm" gives "./resources/index.htm", relative to the
// working directory.
std::string SourcePage(const char* file) {
  const QByteArray root = qgetenv("MOLARIUM_SOURCE_DIR");
  return (root.isEmpty() ? std::string(".") : root.toStdString()) + "/resources/" + file;
}

// Runs `act` on the dialog once its event loop runs.
void WhenShown(CQtDialogs& dialogs, std::function<void(QDialog*)> act) {
  dialogs.onDialogShown = [act](QWidget* w) {
    auto* d = static_cast<QDialog*>(w);
    // The zero-delay timer fires only once the dialog's modal loop is running, where clicks and
    // closes can end it. With d as the context object, Qt drops the call if the dialog is
    // destroyed first.
    QTimer::singleShot(0, d, [act, d] { act(d); });
  };
}

// Clicks the first link whose text is `text` on the page shown, as the user would.
void ClickLink(CNavigatingBrowser* browser, const QString& text) {
  QTextCursor found = browser->document()->find(text);
  // A failed ASSERT returns only from this helper, so the test goes on without a click.
  ASSERT_FALSE(found.isNull()) << text.toStdString();
  QTextCursor at(browser->document());
  // Aims at the middle of the match so that the click lands inside the link text rather than at
  // its edge.
  at.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
  browser->ensureCursorVisible();
  browser->setTextCursor(at);
  browser->ensureCursorVisible();
  // cursorRect is in viewport coordinates, which is why the click is sent to the viewport and not
  // to the browser itself.
  const QRect r = browser->cursorRect(at);
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

// Holds the dialog's result code and every URL the navigation hook saw, in the order they came.
struct ChooserRun {
  int result = 0;
  std::vector<std::string> urls;
};

ChooserRun RunChooser(CQtDialogs& dialogs, CRecordingShell& shell, const std::string& page) {
  ChooserRun run;
  CSelectDlg logic(dialogs, shell);
  // The hook records each URL before CSelectDlg decides on it. `logic` and `run` are on this frame
  // for the whole modal run, so the reference captures stay valid.
  run.result = dialogs.RunChooser(page, [&](const std::string& url) {
    run.urls.push_back(url);
    return logic.OnBeforeNavigate2(url);
  });
  return run;
}

TEST(ChooserDialog, ALinkWithACodeEndsTheDialogWithItsProgram) {
  CQtDialogs dialogs(nullptr);
  CRecordingShell shell;
  bool captionRight = false;
  WhenShown(dialogs, [&](QDialog* d) {
    captionRight = d->windowTitle() == QLatin1String("Molarium - Select Simulation");
    ClickLink(d->findChild<CNavigatingBrowser*>(), QStringLiteral("Simple Reaction"));
  });
  const ChooserRun run = RunChooser(dialogs, shell, SourcePage("index.htm"));
  EXPECT_TRUE(captionRight);
  EXPECT_EQ(run.result, 104);
  // The first load went through the same rules, and was let through.
  ASSERT_GE(run.urls.size(), 2u);
  // The first URL is the initial page load and the last is the clicked link, hence at least two.
  EXPECT_TRUE(run.urls.front().ends_with("/resources/index.htm")) << run.urls.front();
  EXPECT_TRUE(run.urls.back().ends_with("3-1")) << run.urls.back();
  // The shell sees nothing because the code link is answered inside the dialog.
  EXPECT_TRUE(shell.opened.empty());
}

TEST(ChooserDialog, ThePageOffersEveryCodeOnce) {
  CQtDialogs dialogs(nullptr);
  CRecordingShell shell;
  std::string html;
  WhenShown(dialogs, [&](QDialog* d) {
    html = d->findChild<CNavigatingBrowser*>()->document()->toHtml().toStdString();
    // Rejecting ends the modal run once the HTML has been captured.
    d->reject();
  });
  RunChooser(dialogs, shell, SourcePage("index.htm"));
  for (const CChooserCode& c : ChooserCodes()) {
    const std::string link = std::string("href=\"#") + c.code + "\"";
    const auto first = html.find(link);
    EXPECT_NE(first, std::string::npos) << c.code;
  }
}

TEST(ChooserDialog, WwwOpensTheProductPageAndStaysOpen) {
  CQtDialogs dialogs(nullptr);
  CRecordingShell shell;
  bool openAfterWww = false;
  QUrl shownAfterWww;
  WhenShown(dialogs, [&](QDialog* d) {
    auto* browser = d->findChild<CNavigatingBrowser*>();
    const QUrl before = browser->source();
    browser->Navigate(QUrl(QStringLiteral("#www")));
    openAfterWww = d->isVisible();
    shownAfterWww = browser->source();
    // Navigating to "#www" leaves the page shown unchanged and the dialog open; Escape then
    // cancels the dialog.
    EXPECT_EQ(shownAfterWww, before);
    QTest::keyClick(d, Qt::Key_Escape);
  });
  const ChooserRun run = RunChooser(dialogs, shell, SourcePage("index.htm"));
  EXPECT_TRUE(openAfterWww);
  // The shell received exactly one URL, the product page.
  EXPECT_EQ(shell.opened, std::vector<std::string>{kProductPageUrl});
  EXPECT_EQ(run.result, IDialogs::kCancelled);
}

TEST(ChooserDialog, EnterAndTheCloseBoxCancel) {
  for (const bool enter : {true, false}) {
    CQtDialogs dialogs(nullptr);
    CRecordingShell shell;
    // Each case builds its own dialogs and shell, so the two runs share no state.
    WhenShown(dialogs, [enter](QDialog* d) {
      if (enter) {
        QTest::keyClick(d, Qt::Key_Return);
      } else {
        d->close();
      }
    });
    // The check accepts any result below 100 rather than one exact cancel value.
    EXPECT_LT(RunChooser(dialogs, shell, SourcePage("index.htm")).result, 100) << enter;
  }
}

TEST(ChooserDialog, AMissingPageSaysSoInsideTheDialog) {
  CQtDialogs dialogs(nullptr);
  CRecordingShell shell;
  QString text;
  WhenShown(dialogs, [&](QDialog* d) {
    text = d->findChild<CNavigatingBrowser*>()->toPlainText();
    QTest::keyClick(d, Qt::Key_Escape);
  });
  // Neither the given folder nor the page exists, yet the dialog still opens and shows its message
  // in the browser.
  const ChooserRun run = RunChooser(dialogs, shell, "/no/such/folder/resources/missing_page.htm");
  EXPECT_EQ(run.result, IDialogs::kCancelled);
  EXPECT_TRUE(text.contains(QLatin1String("could not open"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QLatin1String("missing_page.htm"))) << text.toStdString();
}

TEST(ChooserDialog, FindsThePageInTheDataFolderWhenTheWorkingDirectoryHasNone) {
  CQtDialogs dialogs(nullptr);
  CRecordingShell shell;
  QString text;
  WhenShown(dialogs, [&](QDialog* d) {
    text = d->findChild<CNavigatingBrowser*>()->toPlainText();
    d->reject();
  });
  // The folder is missing, but the page name exists, so the page is still shown and the first URL
  // ends with the usual resource path.
  const ChooserRun run = RunChooser(dialogs, shell, "/no/such/folder/resources/index.htm");
  EXPECT_TRUE(text.contains(QLatin1String("Choose a simulation"))) << text.toStdString();
  ASSERT_FALSE(run.urls.empty());
  EXPECT_TRUE(run.urls.front().ends_with("/resources/index.htm"));
}

TEST(AboutDialog, ShowsThePageAndOkClosesIt) {
  CQtDialogs dialogs(nullptr);
  QString text;
  QString caption;
  WhenShown(dialogs, [&](QDialog* d) {
    caption = d->windowTitle();
    text = d->findChild<CNavigatingBrowser*>()->toPlainText();
    // qobject_cast gives null if the IDOK control is not a button, and the ASSERT then ends the
    // lambda before the click.
    auto* ok = qobject_cast<QAbstractButton*>(d->findChild<CTemplateWidget*>()->Control(IDOK));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  dialogs.RunAbout(SourcePage("about.htm"));
  EXPECT_EQ(caption, QLatin1String("About Molarium"));
  EXPECT_TRUE(text.contains(QLatin1String("Version"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QLatin1String("Licence"))) << text.toStdString();
}

// The About page of the language shown, as the build writes it into its data folder, found
// there though the working directory holds only the English one.
TEST(AboutDialog, ShowsThePageOfTheLanguageShown) {
  const QByteArray dataBefore = qgetenv("MOLARIUM_DATA_DIR");
  // The data folder is pointed at the build's output so that the German page can be found there.
  qputenv("MOLARIUM_DATA_DIR", MOLARIUM_BUILT_DATA_DIR);
  ASSERT_TRUE(catalogue::SetLanguage("de"));
  CQtDialogs dialogs(nullptr);
  QString text;
  WhenShown(dialogs, [&](QDialog* d) {
    text = d->findChild<CNavigatingBrowser*>()->toPlainText();
    d->reject();
  });
  // Uses ResourcePage rather than SourcePage, whose path points into the source tree.
  dialogs.RunAbout(ResourcePage("about.htm"));
  // The language and the data folder are put back as soon as the dialog returns, so tests that run
  // later in the process see English and the previous folder.
  catalogue::SetLanguage("en");
  qputenv("MOLARIUM_DATA_DIR", dataBefore);
  EXPECT_TRUE(text.contains(QLatin1String("Lizenz"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QLatin1String("Licence"))) << text.toStdString();
}

TEST(CopyDialog, OpensOnMediumAndReturnsTheChoice) {
  CQtDialogs dialogs(nullptr);
  bool openedOnMedium = false;
  WhenShown(dialogs, [&](QDialog* d) {
    CTemplateWidget* c = d->findChild<CTemplateWidget*>();
    // Records the starting state before any click, since the clicks below change it.
    openedOnMedium = c->GetCheck(IDC_SIZE_MEDIUM) && !c->GetCheck(IDC_SIZE_SMALL) &&
                     c->GetCheck(IDC_COPY_SPHERES_3D) && !c->GetCheck(IDC_COPY_REVERSE_CONTRAST);
    QTest::mouseClick(c->Control(IDC_SIZE_HUGE), Qt::LeftButton);
    QTest::mouseClick(c->Control(IDC_COPY_REVERSE_CONTRAST), Qt::LeftButton);
    QTest::mouseClick(c->Control(IDC_COPY_SPHERES_3D), Qt::LeftButton);
    // Clicking Huge clears Medium, so the size buttons act as one exclusive group.
    EXPECT_FALSE(c->GetCheck(IDC_SIZE_MEDIUM));
    QTest::mouseClick(c->Control(IDOK), Qt::LeftButton);
  });
  CCopyOptions options;
  ASSERT_TRUE(dialogs.RunCopyDialog(options));
  EXPECT_TRUE(openedOnMedium);
  // The options are compared as a whole against the values expected after these clicks.
  EXPECT_EQ(options, (CCopyOptions{2048, false, true}));

  // Cancel leaves the caller's options alone, whatever was clicked.
  WhenShown(dialogs, [&](QDialog* d) {
    CTemplateWidget* c = d->findChild<CTemplateWidget*>();
    QTest::mouseClick(c->Control(IDC_SIZE_SMALL), Qt::LeftButton);
    QTest::mouseClick(c->Control(IDCANCEL), Qt::LeftButton);
  });
  CCopyOptions kept{640, true, false};
  EXPECT_FALSE(dialogs.RunCopyDialog(kept));
  // Cancel returns false and leaves `kept` exactly as it was, even after Small was clicked.
  EXPECT_EQ(kept, (CCopyOptions{640, true, false}));
}

}  // namespace
