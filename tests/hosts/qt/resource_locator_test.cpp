// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Where the desktop program finds its pages: the working directory's copy, then the folder the
// environment names, then the XDG data folders a package installs into; and a clear page, not
// a blank one, when none holds them.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <vector>

#include "hosts/qt/navigating_browser.h"
#include "hosts/qt/resource_locator.h"

namespace {

// Sets environment variables for one test and restores them after it.
class CEnvironment {
 public:
  void Set(const char* name, const QString& value) {
    saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    qputenv(name, value.toLocal8Bit());
  }
  ~CEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      it->wasSet ? qputenv(it->name, it->value) : qunsetenv(it->name);
  }

 private:
  struct Saved {
    const char* name;
    QByteArray value;
    bool wasSet;
  };
  std::vector<Saved> saved_;
};

// A page at <root>/resources/<file> whose text names the root.
QString WritePage(const QString& root, const char* file) {
  QDir(root).mkpath(QStringLiteral("resources"));
  const QString path = QDir(root).filePath(QStringLiteral("resources/") + QLatin1String(file));
  QFile out(path);
  EXPECT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(root.toUtf8());
  return path;
}

class ResourceLocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(work_.isValid());
    cwd_ = work_.filePath(QStringLiteral("cwd"));
    QDir().mkpath(cwd_);
    // Nothing of this machine's own folders may answer.
    env_.Set("XDG_DATA_HOME", work_.filePath(QStringLiteral("home")));
    env_.Set("XDG_DATA_DIRS",
             work_.filePath(QStringLiteral("a")) + ':' + work_.filePath(QStringLiteral("b")));
    env_.Set("MOLARIUM_DATA_DIR", work_.filePath(QStringLiteral("env")));
    oldCwd_ = QDir::currentPath();
    QDir::setCurrent(cwd_);
  }
  void TearDown() override { QDir::setCurrent(oldCwd_); }

  QString Ask(const char* file) const {
    return CResourceLocator::Resolve(
        QDir(cwd_).filePath(QStringLiteral("resources/") + QLatin1String(file)));
  }

  QTemporaryDir work_;
  CEnvironment env_;
  QString cwd_;
  QString oldCwd_;
};

TEST_F(ResourceLocatorTest, TheMostPreferredFolderHoldingThePageAnswers) {
  const QString installedB = WritePage(work_.filePath(QStringLiteral("b/molarium")), "index.htm");
  EXPECT_EQ(Ask("index.htm"), installedB);
  const QString installedA = WritePage(work_.filePath(QStringLiteral("a/molarium")), "index.htm");
  EXPECT_EQ(Ask("index.htm"), installedA);
  const QString home = WritePage(work_.filePath(QStringLiteral("home/molarium")), "index.htm");
  EXPECT_EQ(Ask("index.htm"), home);
  const QString named = WritePage(work_.filePath(QStringLiteral("env")), "index.htm");
  EXPECT_EQ(Ask("index.htm"), named);
  const QString local = WritePage(cwd_, "index.htm");
  EXPECT_EQ(Ask("index.htm"), local);
  // Each page is looked for on its own: the About page only where it is.
  const QString about = WritePage(work_.filePath(QStringLiteral("b/molarium")), "about.htm");
  EXPECT_EQ(Ask("about.htm"), about);
}

TEST_F(ResourceLocatorTest, ThePlacesLookedInAreTheOnesTheEnvironmentNames) {
  const QStringList roots = CResourceLocator::Roots();
  const QStringList expected = {QDir::currentPath(), work_.filePath(QStringLiteral("env")),
                                work_.filePath(QStringLiteral("home/molarium")),
                                work_.filePath(QStringLiteral("a/molarium")),
                                work_.filePath(QStringLiteral("b/molarium"))};
  ASSERT_GE(roots.size(), expected.size());
  EXPECT_EQ(roots.mid(0, expected.size()), expected);
  // Last, share/molarium beside the executable's folder, for an installation unpacked anywhere.
  EXPECT_TRUE(roots.last().endsWith(QLatin1String("/share/molarium")))
      << roots.last().toStdString();
}

// A page in the language shown is found wherever it is installed; where no folder holds that
// language's page, the English one stands in rather than a missing page.
TEST_F(ResourceLocatorTest, APageInALanguageFallsBackToTheEnglishOne) {
  const QString english = WritePage(work_.filePath(QStringLiteral("b/molarium")), "index.htm");
  EXPECT_EQ(Ask("index.de.htm").toStdString(), english.toStdString());
  EXPECT_EQ(Ask("index.pt_BR.htm").toStdString(), english.toStdString());
  const QString german = WritePage(work_.filePath(QStringLiteral("env")), "index.de.htm");
  EXPECT_EQ(Ask("index.de.htm").toStdString(), german.toStdString());
  EXPECT_EQ(Ask("index.htm").toStdString(), english.toStdString());
}

TEST_F(ResourceLocatorTest, AMissingPageIsReportedWithTheFoldersLookedIn) {
  const QString asked = QDir(cwd_).filePath(QStringLiteral("resources/index.htm"));
  EXPECT_EQ(CResourceLocator::Resolve(asked), asked);

  CNavigatingBrowser browser;
  browser.Navigate(QUrl::fromLocalFile(asked));
  const QString shown = browser.toPlainText();
  EXPECT_TRUE(shown.contains(QLatin1String("Page not found")));
  EXPECT_TRUE(shown.contains(asked));
  EXPECT_TRUE(shown.contains(work_.filePath(QStringLiteral("a/molarium/resources"))));
  EXPECT_TRUE(shown.contains(QLatin1String("MOLARIUM_DATA_DIR")));
}

}  // namespace
