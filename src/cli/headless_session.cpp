// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "cli/headless_session.h"

#include "app/bar_definitions.h"
#include "app/chooser_codes.h"
#include "app/fixed_dialog_units.h"
#include "app/resource_tables.h"
#include "base/clock.h"
#include "base/json_writer.h"

// The host is given the addresses of this session's own members. With a seed, the function always
// returns that one value; without one, it is empty.
CHeadlessSession::CHeadlessSession(int width, int height, std::optional<std::uint32_t> seed)
    : app_(CAppHost{&frame, &panels, &insetBar, &timers, &sound, &clipboard, &dialogs, &waitCursor,
                    &shell, &graph},
           seed ? std::function<std::uint32_t()>([s = *seed] { return s; })
                : std::function<std::uint32_t()>()) {
  // The tick clock is put under manual control at 0, so it moves only when Tick advances it, and
  // runs with the same input see the same times.
  CTickClock::SetManual(0);
  BuildBars();
  // Timers fired through the timer set are routed through OnTimer, so the observer sees them just
  // as it sees ticks.
  timers.SetFire([this](int id) { OnTimer(id); });
  SizeInsetBar(width);
  app_.OnSize(width, height);
}

void CHeadlessSession::OnTimer(int id) {
  app_.OnTimer(id);
  if (timerObserver_) timerObserver_();
}

void CHeadlessSession::BuildBars() {
  DefineDialogBars(panels);
}

void CHeadlessSession::SizeInsetBar(int clientWidth) {
  const DialogTemplate* bar = FindBar(IDD_INSET_BAR);
  // The inset bar's height is its template's height converted from dialog units. A missing
  // template gives a height of 0.
  const int height = bar ? CFixedDialogUnits::For(*bar).Y(bar->cy) : 0;
  insetBar.SetSize(clientWidth, height);
}

// Start can be called more than once, but only the first call initialises the application and
// paints the window.
void CHeadlessSession::Start() {
  if (started_) return;
  started_ = true;
  app_.InitInstance();
  app_.OnPaint();  // the window is shown
}

// This returns the first shown bar holding the control, in the order of DialogBars, or 0 when no
// shown bar holds it.
int CHeadlessSession::ShownBarWith(int id) const {
  for (const DialogTemplate& bar : DialogBars()) {
    if (panels.IsBarShown(bar.barId) && panels.HasControl(bar.barId, id)) return bar.barId;
  }
  return 0;
}

// A panel button on a shown bar goes through that bar's Click first. When no shown bar holds the
// button, the command reaches the application directly. The return value only says whether the
// application knows the id.
bool CHeadlessSession::Command(int id) {
  if (!app_.IsCommand(id)) return false;
  if (CKineboxDoc::IsPanelButton(id)) {
    const int bar = ShownBarWith(id);
    if (bar && !panels.Click(bar, id)) return true;  // a disabled button takes no click
  }
  app_.OnCommand(id);
  return true;
}

const char* CHeadlessSession::CodeFor(int programId) {
  return ChooserCodeFor(programId);
}

bool CHeadlessSession::Key(const std::string& key) {
  return app_.OnKey(key);
}

// A program without a chooser code cannot be reached through the chooser, so nothing is sent and
// false is returned.
bool CHeadlessSession::Select(int programId) {
  const char* code = CodeFor(programId);
  if (!code) return false;
  dialogs.QueueChooser({std::string("#") + code});
  app_.OnCommand(ID_SELECT_NEW);
  return true;
}

// Each tick advances the clock by one animation period, then delivers the animation timer straight
// to OnTimer, not through the timer set; an n of 0 or less does nothing.
void CHeadlessSession::Tick(int n) {
  for (int i = 0; i < n; ++i) {
    CTickClock::Advance(CKineboxView::kAnimationPeriodMs);
    OnTimer(ID_TIMER_ANIMATION);
  }
}

void CHeadlessSession::FireTimer(int id, int n) {
  for (int i = 0; i < n; ++i) timers.Fire(id);
}

void CHeadlessSession::Wait(std::uint32_t ms) {
  timers.Advance(ms);
}

void CHeadlessSession::Click(int x, int y) {
  app_.OnLButtonDown(x, y);
}

// The inset bar is resized before the application so that its layout sees the new bar size; a
// repaint follows as after Start.
void CHeadlessSession::Resize(int width, int height) {
  SizeInsetBar(width);
  app_.OnSize(width, height);
  app_.OnPaint();
}

// Without a current program, program and title are null and the program's numbers are written as
// 0, so the keys are the same in every snapshot.
std::string CHeadlessSession::Snapshot() {
  const CKineboxDoc& doc = app_.Document();
  const CKineboxView& view = app_.View();
  const CProgram* current = doc.current;
  CJsonWriter j;
  j.BeginObject();
  if (current) {
    j.Key("program").Int(current->GetId());
    j.Key("title").String(current->GetTitle());
  } else {
    j.Key("program").Null();
    j.Key("title").Null();
  }
  j.Key("caption").String(app_.Caption());
  j.Key("speed").Int(current ? current->speed : 0);
  j.Key("temperature").Int(current ? current->temperature : 0);
  j.Key("pickMode").Int(current ? current->pickMode : 0);
  j.Key("flashFrames").Int(current ? current->flashFrames : 0);
  j.Key("square").BeginArray();
  j.Int(view.square.left).Int(view.square.top).Int(view.square.right).Int(view.square.bottom);
  j.EndArray();
  j.Key("rampMode").Int(view.rampMode);
  j.Key("history").BeginArray();
  for (const CProgram* p : doc.history) j.Int(p->GetId());
  j.EndArray();

  j.Key("options").BeginObject();
  j.Key("reverseContrast").Bool(doc.docReverseContrast);
  j.Key("spheres3d").Bool(!doc.docFlatSpheres);
  j.Key("sound").Bool(doc.docSoundOn);
  j.EndObject();

  j.Key("commands").BeginObject();
  // Each command id gets its checked and enabled state, keyed by the id.
  for (int id : AllCommandIds()) {
    const CCommandState state = app_.QueryCommand(id);
    j.Key(id).BeginObject();
    j.Key("checked").Bool(state.checked).Key("enabled").Bool(state.enabled);
    j.EndObject();
  }
  j.EndObject();

  // A panel id of 0 means no panel is shown: bars.panel becomes null and the controls and pictures
  // objects stay empty.
  const int panel = app_.Frame().ShownPanel();
  j.Key("bars").BeginObject();
  j.Key("toolbar").Bool(frame.IsToolBarShown());
  j.Key("thermometer").Bool(panels.IsBarShown(IDD_THERMOMETER));
  j.Key("inset").Bool(panels.IsBarShown(IDD_INSET_BAR));
  j.Key("panel");
  if (panel) {
    j.Int(panel);
  } else {
    j.Null();
  }
  j.EndObject();

  j.Key("panel").BeginObject();
  j.Key("controls").BeginObject();
  const DialogTemplate* tmpl = panel ? FindBar(panel) : nullptr;
  if (tmpl) {
    for (const ControlTemplate& c : tmpl->controls) {
      // Controls with a negative id are skipped, since they cannot be addressed by id.
      if (c.id < 0) continue;
      j.Key(c.id).BeginObject();
      j.Key("checked").Bool(panels.GetCheck(panel, c.id));
      j.Key("enabled").Bool(panels.IsEnabled(panel, c.id));
      j.Key("text").String(panels.GetText(panel, c.id));
      j.EndObject();
    }
  }
  j.EndObject();
  j.Key("pictures").BeginObject();
  if (tmpl) {
    for (const ControlTemplate& c : tmpl->controls) {
      if (c.id < 0 || c.kind != ControlKind::Picture) continue;
      j.Key(c.id).BeginArray();
      for (const std::string& text : panels.PictureTexts(panel, c.id)) j.String(text);
      j.EndArray();
    }
  }
  j.EndObject();
  j.EndObject();

  j.Key("timers").BeginArray();
  for (int id : timers.Running()) j.Int(id);
  j.EndArray();
  j.Key("sounds").BeginArray();
  for (const std::string& name : sound.TakePlayed()) j.String(name);
  j.EndArray();
  j.Key("urls").BeginArray();
  for (const std::string& url : shell.TakeOpened()) j.String(url);
  j.EndArray();
  j.Key("clipboard").BeginObject();
  j.Key("present").Bool(clipboard.Present());
  // For the clipboard, size is the width of its PNG, and 0 when the clipboard is empty.
  j.Key("size").Int(clipboard.Present() ? clipboard.Png().Width() : 0);
  j.EndObject();
  j.Key("closed").Bool(frame.Closed());

  j.Key("atoms").BeginArray();
  if (current) {
    // Each atom is written as [x, y, vx, vy, type].
    for (const auto& a : current->atoms) {
      j.BeginArray().Double(a->x).Double(a->y).Double(a->vx).Double(a->vy).Int(a->type);
      j.EndArray();
    }
  }
  j.EndArray();
  j.EndObject();
  return j.Str();
}
