// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "app/molarium_app.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "app/program_table.h"
#include "app/resource_tables.h"
#include "base/catalogue.h"
#include "framework/command_ids.h"

namespace {

// TRANSLATORS: a hint written over the empty scene; the menu item's words and its key as the
// Simulation menu shows them.
constexpr const char* kChooseHint = N_("Choose a simulation: Select New Simulation (Ctrl+O)");
// TRANSLATORS: a hint written over a scene that opened stopped; "Normal" is the Speed menu's item.
constexpr const char* kStoppedHint = N_("Stopped: press Normal (Ctrl+2) to start");

std::string SpeedWord(int speed) {
  switch (speed) {
    case 0:
      // TRANSLATORS: the speed in the screen reader's sentence about the scene.
      return Tr("stopped");
    case 5:
      return Tr("slow");
    case 25:
      return Tr("normal speed");
    case 100:
      return Tr("fast");
    default:
      return Fmt(Tr("speed {1}"), {std::to_string(speed)});
  }
}

std::string CountText(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
    return std::to_string(static_cast<long long>(v));
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3g", v);
  return buf;
}

// "free A 12, free B 9": the counts a program keeps, in the order its pictures show them.
std::string CountsOf(const CProgram& program) {
  CSeriesSink sink;
  program.CollectSeries(sink);
  std::string text;
  for (int i = 0; i < sink.Count(); ++i) {
    if (!text.empty()) text += ", ";
    text += std::string(Tr(sink[i].name)) + " " + CountText(sink[i].value);
  }
  return text;
}

}  // namespace

const CAppHost& CMolariumApp::Checked(const CAppHost& host) {
  if (!host.frame || !host.panels || !host.insetBar || !host.timers || !host.sound ||
      !host.clipboard || !host.dialogs || !host.waitCursor || !host.shell) {
    throw std::invalid_argument("CMolariumApp: every host service must be given");
  }
  return host;
}

CMolariumApp::CMolariumApp(const CAppHost& host, std::function<std::uint32_t()> seed)
    : host_(Checked(host)),
      frame_(*host_.frame, *host_.panels),
      doc_(CDocServices{host_.panels, host_.sound, host_.waitCursor, host_.insetBar, host_.dialogs,
                        host_.shell, std::move(seed)}),
      view_(doc_, frame_,
            CViewServices{host_.timers, host_.frame, host_.panels, host_.dialogs, host_.clipboard,
                          host_.waitCursor, host_.graph}) {
  doc_.Attach(&view_, &frame_);
  frame_.SetOnLayout([this] { view_.InvalidateBars(); });
}

void CMolariumApp::InitInstance() {
  frame_.OnCreate();
  doc_.OnNewDocument();
  view_.OnInitialUpdate();
  frame_.ShowInsetBar(false);
  view_.UpdateBars();
  OnIdle();
  FollowCurrent();
  UpdateSpoken(true);
}

bool CMolariumApp::OnCommand(int id) {
  // A menu or tool-bar command is checked against its update rule first, as a disabled item
  // may still be reached through a stale button or a script. Panel buttons come from their
  // controls, which cannot be clicked while disabled.
  if (!CKineboxDoc::IsPanelButton(id)) {
    bool known = false;
    const CCommandState state = QueryCommand(id, &known);
    if (known && !state.enabled) return true;
  }
  const CProgram* before = doc_.current;
  const bool handled =
      view_.OnCommand(id) || doc_.OnCommand(id) || frame_.OnCommand(id) || OnAppCommand(id);
  view_.UpdateBars();
  OnIdle();
  // A command that brought another program leaves its hint; any other means the user is under
  // way. (The chooser's own loop may have met the new program already.)
  if (doc_.current == before) hintDismissed_ = true;
  FollowCurrent();
  UpdateSpoken(false);
  return handled;
}

bool CMolariumApp::OnKey(const std::string& key) {
  if (key == kLeaveFullScreenKey) {
    if (!host_.frame->IsFullScreen()) return false;
    return OnCommand(ID_VIEW_FULL_SCREEN);
  }
  const int id = CommandForKey(key);
  return id != 0 && OnCommand(id);
}

void CMolariumApp::OnLanguageChanged() {
  frame_.OnLanguageChanged();
  view_.DrawThermometer();
  OnGraphResized();
  UpdateSpoken(true);
  OnPaint();
}

void CMolariumApp::OnTimer(int id) {
  view_.OnTimer(id);
  OnIdle();
  FollowCurrent();
  UpdateSpoken(false);
}

std::string CMolariumApp::SpokenTemperature() const {
  const CProgram* current = doc_.current;
  // TRANSLATORS: what the screen reader says of the thermometer.
  if (!current || current->GetId() == kPlaceholderId) return Tr("No temperature");
  return Fmt(Tr("Temperature {1} of 120"), {std::to_string(current->temperature)});
}

std::string CMolariumApp::SpokenCloseUps() const {
  const CProgram* current = doc_.current;
  if (!current || current->pickMode == PickNone) return Tr("No close-ups");
  if (current->pickMode == PickKey) {
    if (!current->keyAtom) return Tr("Particle key: click a particle in the scene to name it");
    std::string info = current->ParticleKeyText();
    for (std::size_t at = info.find('\n'); at != std::string::npos; at = info.find('\n', at)) {
      info.replace(at, 1, ", ");
    }
    // TRANSLATORS: {1} is the particle key's two lines joined by a comma.
    return Fmt(Tr("Particle key: {1}"), {info});
  }
  const std::size_t n = current->labelled.size();
  if (n == 0) {
    return Tr("Labelled particles: click particles in the scene to follow them in close-up");
  }
  // TRANSLATORS: {1} is the number of labelled particles, 1 to 8.
  return Fmt(NTr("Close-ups of {1} labelled particle, numbered 1 to {1}",
                 "Close-ups of {1} labelled particles, numbered 1 to {1}", n),
             {std::to_string(n)});
}

void CMolariumApp::UpdateSpoken(bool now) {
  if (!now && view_.Ticks() - spokenAt_ < kSpokenSceneTicks) return;
  const CProgram* current = doc_.current;
  std::string scene;
  std::string counts;
  if (!current || current->GetId() == kPlaceholderId) {
    scene = std::string(Tr("No simulation chosen.")) + " " + Tr(kChooseHint);
  } else {
    counts = CountsOf(*current);
    // TRANSLATORS: the screen reader's sentence about the scene: {1} the simulation, {2} its
    // speed ("normal speed"), {3} the temperature.
    scene = Fmt(Tr("{1}, {2}, temperature {3}"),
                {Tr(current->GetTitle()), SpeedWord(current->GetSpeed()),
                 std::to_string(current->temperature)}) +
            (counts.empty() ? "" : ", " + counts);
  }
  if (scene == spokenScene_ && counts == spokenCounts_) return;
  spokenScene_ = std::move(scene);
  spokenCounts_ = std::move(counts);
  spokenAt_ = view_.Ticks();
}

void CMolariumApp::FollowCurrent() {
  if (doc_.current == hintProgram_) return;
  hintProgram_ = doc_.current;
  hintFrom_ = view_.Ticks();
  hintDismissed_ = false;
  // Another simulation is told of at once; only its own changes wait their turn.
  UpdateSpoken(true);
}

std::string CMolariumApp::Hint() const {
  const CProgram* current = doc_.current;
  if (!current) return {};
  if (current->GetId() == kPlaceholderId) return Tr(kChooseHint);
  if (current != hintProgram_ || hintDismissed_ || current->GetSpeed() != 0) return {};
  if (view_.Ticks() - hintFrom_ >= kStoppedHintTicks) return {};
  return Tr(kStoppedHint);
}

void CMolariumApp::OnSize(int cx, int cy) {
  view_.OnSize(cx, cy);
}

void CMolariumApp::OnLButtonDown(int x, int y) {
  view_.OnLButtonDown(x, y);
}

void CMolariumApp::OnPaint() {
  view_.OnDraw();
}

void CMolariumApp::OnGraphResized() {
  view_.RepaintGraph();
}

CCommandState CMolariumApp::QueryCommand(int id, bool* handled) const {
  CCommandState state;
  const bool known = view_.OnUpdateCommand(id, state) || doc_.OnUpdateCommand(id, state) ||
                     frame_.OnUpdateCommand(id, state) || OnUpdateAppCommand(id, state);
  if (handled) *handled = known;
  return state;
}

bool CMolariumApp::IsCommand(int id) const {
  bool known = false;
  QueryCommand(id, &known);
  return known;
}

void CMolariumApp::OnFileNew() {
  doc_.OnNewDocument();
  view_.OnInitialUpdate();
  // Every program starts again: new temperatures and counts.
  view_.InvalidateBars();
}

void CMolariumApp::OnIdle() {
  frame_.OnIdle();
}

bool CMolariumApp::OnAppCommand(int id) {
  switch (id) {
    case ID_RESTART:
      OnFileNew();
      return true;
    case ID_APP_EXIT:
      host_.frame->Close();
      return true;
    default:
      return false;
  }
}

bool CMolariumApp::OnUpdateAppCommand(int id, CCommandState& state) const {
  (void)state;
  return id == ID_RESTART || id == ID_APP_EXIT;
}
