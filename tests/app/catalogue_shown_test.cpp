// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Every word the program shows goes through the catalogue. The build makes a pseudo-language
// from the template extracted from the sources as they are (po/CMakeLists.txt): each message
// is translated as itself in "⟦" and "⟧". Shown in it, every program is run in the headless
// host with text-recording surfaces, and no word may stand outside the brackets: a string
// shown but not marked for the catalogue (or marked but not looked up) shows up bare.
//
// What counts as a word: a run of two or more ASCII letters. Numbers, symbols, formulas'
// single letters and the one-letter buttons ("X", "2x2", "+", "5%") carry no language and are
// not looked up.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_table.h"
#include "app/resource_tables.h"
#include "app/series_graph.h"
#include "app/simulation_link.h"
#include "app/thermometer_picture.h"
#include "base/catalogue.h"
#include "cli/headless_session.h"
#include "framework/command_ids.h"
#include "gfx/raster_dc.h"
#include "gfx/text_recording_dc.h"

namespace {

constexpr const char* kPseudo = "qps";  // a code for local use: no language of its own

// The parts of `text` outside every ⟦ ⟧ (which nest where a message holds another).
std::string Outside(const std::string& text) {
  static const std::string open = "⟦";
  static const std::string close = "⟧";
  std::string out;
  int depth = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, open.size(), open) == 0) {
      ++depth;
      i += open.size();
    } else if (text.compare(i, close.size(), close) == 0) {
      depth = std::max(depth - 1, 0);
      i += close.size();
    } else {
      if (depth == 0) out += text[i];
      ++i;
    }
  }
  return out;
}

// The first word of `text` that stands outside the brackets, or "" when there is none.
std::string BareWord(const std::string& text) {
  const std::string outside = Outside(text);
  std::string run;
  for (char c : outside + ' ') {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      run += c;
    } else {
      if (run.size() >= 2) return run;
      run.clear();
    }
  }
  return {};
}

// Every text drawn, in order, whatever is drawn over it later: the thermometer's letters
// stand so close that each cell touches the next.
class CAllTextsDC : public CRasterDC {
 public:
  using CRasterDC::CRasterDC;
  std::string joined;

 protected:
  void DoText(int x, int y, std::string_view line) override {
    joined += line;
    CRasterDC::DoText(x, y, line);
  }
};

class CatalogueShown : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream in(MOLARIUM_PSEUDO_MO, std::ios::binary);
    ASSERT_TRUE(in) << MOLARIUM_PSEUDO_MO;
    static const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                                  std::istreambuf_iterator<char>()};
    std::string error;
    ASSERT_TRUE(catalogue::AddCatalogue(kPseudo, bytes.data(), bytes.size(), &error)) << error;
  }
  void SetUp() override { ASSERT_TRUE(catalogue::SetLanguage(kPseudo)); }
  void TearDown() override { catalogue::SetLanguage("en"); }

  // Records a failure for every text with a bare word, saying where it was shown.
  void ExpectLookedUp(const std::string& text, const std::string& where) {
    const std::string bare = BareWord(text);
    EXPECT_EQ(bare, "") << where << ": \"" << text << "\" shows \"" << bare
                        << "\" without the catalogue";
  }
  void ExpectMenu(const std::vector<MenuItem>& items) {
    for (const MenuItem& m : items) {
      ExpectLookedUp(m.text, "menu");
      ExpectMenu(m.items);
    }
  }
  void ExpectTemplate(const DialogTemplate& t) {
    const DialogTemplate shown = Shown(t);
    ExpectLookedUp(shown.name, "name of template " + std::to_string(t.id));
    ExpectLookedUp(shown.caption, "caption of template " + std::to_string(t.id));
    for (const ControlTemplate& c : shown.controls) {
      ExpectLookedUp(c.caption,
                     "control " + std::to_string(c.id) + " of template " + std::to_string(t.id));
    }
  }
};

TEST_F(CatalogueShown, MenusToolBarPanelsAndDialogsAsTheHostsBuildThem) {
  ExpectMenu(ShownMenuBar());
  for (const ToolButton& b : ShownToolBar()) {
    ExpectLookedUp(b.caption, "tool bar");
    ExpectLookedUp(b.heading, "tool bar heading");
  }
  for (const DialogTemplate& t : DialogBars()) ExpectTemplate(t);
  for (const DialogTemplate& t : Dialogs()) ExpectTemplate(t);
  // The English tables are untouched: they are what a session's state records.
  EXPECT_EQ(MenuBar().front().text, "&Simulation");
}

TEST_F(CatalogueShown, EveryProgramsSceneKeyPanelCaptionAndSpokenWords) {
  CHeadlessSession s(1024, 768, 4242u);
  s.dialogs.QueueChooser({});
  s.Start();
  // The blank start: the caption and the hint that say what to do.
  ExpectLookedUp(s.frame.Caption(), "caption of the blank start");
  ExpectLookedUp(s.App().Hint(), "hint of the blank start");
  ExpectLookedUp(s.App().SpokenScene(), "spoken scene of the blank start");

  int programs = 0;
  std::size_t sceneTexts = 0;
  for (const CProgramRow& row : ProgramTable()) {
    if (!row.code) continue;
    ++programs;
    const std::string name = row.title;
    ASSERT_TRUE(s.Select(row.id)) << name;
    // Every program's own pictures: the scene with its labels, the close-ups, the counters.
    s.Command(ID_SPEED_NORMAL);
    s.Tick(5);
    const CBitmap* scene = s.frame.LastScene();
    ASSERT_NE(scene, nullptr) << name;
    CTextRecordingDC recorded(scene->Width(), scene->Height(), 0);
    s.App().View().RecordNextTick(&recorded);
    s.Tick();
    for (const CTextRecordingDC::CText& t : recorded.Cells()) {
      ExpectLookedUp(t.text, name + ", scene");
      ++sceneTexts;
    }
    ExpectLookedUp(s.frame.Caption(), name + ", window caption");
    ExpectLookedUp(s.App().Hint(), name + ", hint");
    ExpectLookedUp(s.App().SpokenScene(), name + ", spoken scene");
    ExpectLookedUp(s.App().SpokenTemperature(), name + ", spoken temperature");

    // The panel as the host shows it.
    if (const DialogTemplate* panel = PanelForProgram(row.id)) {
      for (int id : s.panels.Controls(panel->barId)) {
        ExpectLookedUp(s.panels.ShownText(panel->barId, id),
                       name + ", panel control " + std::to_string(id));
        for (const std::string& text : s.panels.PictureTexts(panel->barId, id)) {
          ExpectLookedUp(text, name + ", counter picture");
        }
      }
    }

    // The particle key of every particle, and what a screen reader says of it.
    CProgram& p = *s.App().Document().current;
    s.Command(ID_PARTICLE_KEY);
    ExpectLookedUp(s.App().SpokenCloseUps(), name + ", key before a click");
    for (const auto& atom : p.atoms) {
      p.keyAtom = atom.get();
      ExpectLookedUp(p.ParticleKeyText(), name + ", particle key");
    }
    if (!p.atoms.empty()) ExpectLookedUp(s.App().SpokenCloseUps(), name + ", spoken key");
    p.keyAtom = nullptr;
    s.Command(ID_LABEL_PARTICLES);
    ExpectLookedUp(s.App().SpokenCloseUps(), name + ", labels");
    s.Command(ID_LABEL_PARTICLES);
  }
  EXPECT_EQ(programs, 28);
  // The scenes with words (Electron Structure's name, the timers' numbers) were recorded.
  EXPECT_GT(sceneTexts, 0u);
}

TEST_F(CatalogueShown, ThermometerGraphAndCsvHeader) {
  // The thermometer's letters are drawn one under the other: together they are one message.
  CAllTextsDC thermometer(kThermometerWidth, kThermometerHeight, 0);
  PaintThermometer(thermometer);
  EXPECT_EQ(thermometer.joined, "⟦temperature⟧");

  CHeadlessSession s(1024, 768, 77u);
  s.dialogs.QueueChooser({std::string("#") + CHeadlessSession::CodeFor(104)});
  s.Start();
  s.Command(ID_SPEED_NORMAL);
  s.Tick(30);
  const CSeriesRecorder& series = s.App().Document().series;
  CTextRecordingDC graph(960, 540, 0);
  PaintSeriesGraph(graph, series, CGraphStyle{});
  ASSERT_FALSE(graph.Cells().empty());
  for (const CTextRecordingDC::CText& t : graph.Cells()) ExpectLookedUp(t.text, "graph");

  const std::string shown = series.Csv(CsvHeader::Shown);
  ExpectLookedUp(shown.substr(0, shown.find('\n')), "CSV header");
  const std::string machine = series.Csv(CsvHeader::Machine);
  EXPECT_EQ(machine.substr(0, machine.find('\n')), "time,temperature,red,blue,green,yellow");
}

TEST_F(CatalogueShown, MessagesAboutALink) {
  for (const std::vector<std::pair<std::string, std::string>>& pairs :
       std::vector<std::vector<std::pair<std::string, std::string>>>{
           {{"simulation", "9-9"}},
           {{"simulation", "3-1"}, {"speed", "quick"}},
           {{"simulation", "3-1"}, {"temperature", "500"}},
           {{"simulation", "3-1"}, {"seed", "-1"}},
           {{"simulation", "3-1"}, {"colour", "red"}},
           {{"simulation", "3-1"}, {"concentration", "huge"}},
           {{"barrier", "low"}},
       }) {
    CSimulationLink link;
    const std::string error = ReadSimulationLink(pairs, link);
    ASSERT_FALSE(error.empty());
    // The words a link holds (setting names, values, codes) are quoted into the message as
    // the link has them; the message around them is looked up.
    EXPECT_EQ(error.rfind("⟦", 0), 0u) << error;
  }
}

}  // namespace
