// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The pictures the window shows besides the scene, at the screen's density: the close-ups and
// the particle key's label on the inset bar, and the chooser's thumbnails. Run at scale
// factors 1, 1.25, 1.5 and 2 (see CMakeLists.txt); at each, what the window shows must be,
// device pixel for device pixel, the picture drawn directly at that scale, not a smaller one
// enlarged.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "app/molarium_app.h"
#include "app/thermometer_picture.h"
#include "framework/command_ids.h"
#include "gfx/raster_dc.h"
#include "gfx/scaled_dc.h"
#include "hosts/headless/headless_panels.h"
#include "hosts/qt/inset_bar_widget.h"
#include "hosts/qt/main_window.h"
#include "hosts/qt/navigating_browser.h"
#include "hosts/qt/picture_control.h"
#include "hosts/qt/qt_dialogs.h"
#include "hosts/qt/qt_host.h"
#include "hosts/qt/template_widget.h"
#include "ui_shots.h"

#include "window_session.h"

namespace {

// An inset bar that draws into a bitmap of its own at `scale`, as the window's would.
class CDirectInsetBar : public IInsetBar {
 public:
  CDirectInsetBar(int width, int height, double scale, COLORREF ground)
      : bitmap_(width, height, ground), dc_(bitmap_, scale) {}
  CDC* GetDC() override { return &dc_; }
  void ReleaseDC() override {}
  const CBitmap& Bitmap() const { return bitmap_; }

 private:
  CBitmap bitmap_;
  CScaledDC dc_;
};

class SharpPicturesTest : public ::testing::Test, protected CWindowSession {
 protected:
  void SetUp() override { StartWindow(); }
};

// The key's close-up and its label, and the numbered close-ups of Label Particles.
TEST_F(SharpPicturesTest, InsetCloseUpsAndTheKeyLabelAreDrawnAtTheScreensDensity) {
  struct CCase {
    const char* name;
    int program;
    int command;
  };
  const CCase cases[] = {
      {"the particle key of Radioactive Decay", 103, ID_PARTICLE_KEY},
      {"the labels of Simple Reaction", 104, ID_LABEL_PARTICLES},
  };
  // Room for the key box and a few close-ups whatever the screen (offscreen, the screen at
  // scale 2 is only 400 x 300).
  Window().showNormal();
  Window().resize(1100, 800);
  QApplication::processEvents();
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.name);
    App().Document().SelectProgram(c.program);
    Window().MenuAction(c.command)->trigger();
    QApplication::processEvents();
    CProgram& program = *App().Document().current;
    ASSERT_FALSE(program.atoms.empty());
    // Atoms from the middle of the list, so close-ups show some of the scene and some edge.
    program.keyAtom = program.atoms[program.atoms.size() / 2].get();
    program.labelled.clear();
    for (std::size_t i = 0; i < 3 && i < program.atoms.size(); ++i) {
      program.labelled.push_back(program.atoms[i * program.atoms.size() / 3].get());
    }
    CInsetBarWidget& bar = Window().InsetBar();
    ASSERT_TRUE(bar.isVisible());
    // One frame, then the bar as shown before any other can come.
    App().View().Tick();
    const double scale = bar.devicePixelRatioF();
    const QImage shown = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QColor ground = bar.palette().color(QPalette::Window);
    CDirectInsetBar direct(CScaledDC::DeviceLength(bar.width(), scale),
                           CScaledDC::DeviceLength(bar.height(), scale), scale,
                           RGB(ground.red(), ground.green(), ground.blue()));
    CProgramHost* original = &program.Host();
    CProgramHost host = *original;
    host.insetBar = &direct;
    program.SetHost(&host);
    CRasterDC scene(App().View().offscreen);
    program.DrawInsetBar(scene, App().View().square);
    program.SetHost(original);
    EXPECT_EQ(DeviceDifference(shown, direct.Bitmap()), 0)
        << "the inset bar is not its pictures drawn at scale " << scale;
    SaveShot(QStringLiteral("inset-bar-%1-scale-%2").arg(c.program).arg(scale), shown);
    Window().MenuAction(c.command)->trigger();
  }
}

QImage ImageOf(const CBitmap& b) {
  return QImage(reinterpret_cast<const uchar*>(b.Data()), b.Width(), b.Height(), b.Width() * 4,
                QImage::Format_RGB32)
      .copy();
}

// On a screen of twice the density the thermometer and a counter picture are not their
// desktop pictures enlarged: the letters, the bulb and the digits are drawn anew.
TEST_F(SharpPicturesTest, TheThermometerAndCountersAreNotDesktopPicturesEnlarged) {
  App().Document().SelectProgram(103);  // Radioactive Decay: a counter picture
  QApplication::processEvents();
  const double scale = Window().devicePixelRatioF();

  CPictureControl* thermometer = Window().Bar(IDD_THERMOMETER)->Picture(IDC_THERMOMETER);
  ASSERT_NE(thermometer, nullptr);
  App().View().DrawThermometer();
  App().Document().RefreshCounters();
  const QImage shownThermometer = thermometer->grab(thermometer->contentsRect())
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32);
  CBitmap desktop = ThermometerPicture(1.0);
  CRasterDC greyed(desktop);
  const int gap = (120 - App().Document().current->temperature) * kThermometerScaleRows / 120;
  greyed.FillSolidRect(kThermometerColumnX, kThermometerScaleTop, kThermometerColumnWidth, gap,
                       0xC0C0C0);
  greyed.FillSolidRect(kThermometerColumnX, kThermometerScaleTop, 1, gap, 0x808080);
  const QImage desktopThermometer = ImageOf(desktop);

  CPictureControl* counter = Window().Bar(IDD_DECAY)->Picture(IDC_DECAY_COUNT);
  ASSERT_NE(counter, nullptr);
  const QImage shownCounter =
      counter->grab(counter->contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
  const QImage desktopCounter = ImageOf(CountersDrawnHeadless(Current(), 190, 64, 1.0));

  struct CCase {
    const char* name;
    QImage shown;
    QImage desktop;
  };
  for (const CCase& c : {CCase{"thermometer", shownThermometer, desktopThermometer},
                         CCase{"decay-counter", shownCounter, desktopCounter}}) {
    SCOPED_TRACE(c.name);
    const QImage enlarged =
        c.desktop.scaled(c.shown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (scale == 1.0) {
      EXPECT_EQ(c.shown, c.desktop);
    } else if (scale >= 2.0) {
      EXPECT_NE(c.shown, enlarged) << "the desktop picture enlarged";
      SaveShot(
          QStringLiteral("%1-scale-%2-enlarged-vs-drawn").arg(QLatin1String(c.name)).arg(scale),
          CloseUp(c.desktop, c.shown, std::min(c.shown.height(), 240), 3));
    }
  }
}

// The chooser page's pictures come from their "@2x" files on a screen of twice the density
// or more, drawn one file pixel to one device pixel; elsewhere from the plain files.
TEST(ChooserPictures, ThePictureForTheScreensDensityIsShown) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QDir(dir.path()).mkdir(QStringLiteral("pictures"));
  // Plain: red all over. Sharp: a checkerboard of single blue and green pixels, which no
  // enlargement of a smaller picture gives.
  QImage plain(24, 24, QImage::Format_RGB32);
  plain.fill(qRgb(255, 0, 0));
  QImage sharp(48, 48, QImage::Format_RGB32);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x)
      sharp.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 255) : qRgb(0, 255, 0));
  }
  ASSERT_TRUE(plain.save(dir.filePath(QStringLiteral("pictures/a.png"))));
  ASSERT_TRUE(sharp.save(dir.filePath(QStringLiteral("pictures/a@2x.png"))));
  QFile page(dir.filePath(QStringLiteral("page.htm")));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write(
      "<html><body><img src=\"pictures/a.png\" srcset=\"pictures/a.png 1x, pictures/a@2x.png "
      "2x\" width=\"24\" height=\"24\"></body></html>");
  page.close();

  CNavigatingBrowser browser;
  browser.resize(200, 120);
  browser.show();
  browser.Navigate(QUrl::fromLocalFile(page.fileName()));
  QApplication::processEvents();
  const double scale = browser.devicePixelRatioF();
  const QImage shown = browser.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int red = 0;
  int blue = 0;
  int green = 0;
  int blueBesideGreen = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb p = shown.pixel(x, y) & 0xFFFFFF;
      red += p == 0xFF0000;
      green += p == 0x00FF00;
      if (p == 0x0000FF) {
        ++blue;
        blueBesideGreen += x + 1 < shown.width() && (shown.pixel(x + 1, y) & 0xFFFFFF) == 0x00FF00;
      }
    }
  }
  if (scale >= 2.0) {
    EXPECT_EQ(red, 0) << "the plain picture is shown enlarged at scale " << scale;
    EXPECT_EQ(blue, 48 * 48 / 2);
    EXPECT_EQ(green, 48 * 48 / 2);
    EXPECT_GE(blueBesideGreen, 48 * 48 / 2 - 48)
        << "the sharp picture is not drawn pixel for pixel";
  } else if (scale == 1.0) {
    EXPECT_EQ(red, 24 * 24);
    EXPECT_EQ(blue + green, 0);
  } else {
    // Between densities the sharp picture is reduced to fit: whichever, the place is filled.
    EXPECT_GT(red + blue + green, 0);
  }
}

}  // namespace
