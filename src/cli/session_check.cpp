// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "cli/session_check.h"

#include <algorithm>
#include <cmath>

#include "app/program_table.h"
#include "app/resource_tables.h"
#include "cli/headless_session.h"
#include "framework/command_ids.h"

namespace {

// The temperature bounds match the range the script's temperature line accepts.
constexpr int kMaxLabels = 8;
constexpr int kMinTemperature = 1;
constexpr int kMaxTemperature = 120;

// --- Invariants ---------------------------------------------------------------------------------

bool Finite(const CAtom& a) {
  return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.vx) && std::isfinite(a.vy);
}

bool HoldsAtom(const CProgram& p, const CAtom* atom) {
  for (const auto& a : p.atoms) {
    if (a.get() == atom) return true;
  }
  return false;
}

std::string CheckProgram(const CProgram& p, const CKineboxDoc& doc) {
  // Each program's display and sound flags must equal the document's menu flags; the document
  // keeps a "flat" flag, so 3D spheres are in step exactly when that flag and spheres3d differ.
  if (p.reverseContrast != doc.docReverseContrast) {
    return "reverse contrast out of step with the menu";
  }
  if (p.spheres3d == doc.docFlatSpheres) return "3D spheres out of step with the menu";
  if (p.soundOn != doc.docSoundOn) return "sound effects out of step with the menu";
  if (p.temperature < kMinTemperature || p.temperature > kMaxTemperature) {
    return "temperature " + std::to_string(p.temperature) + " outside 1..120";
  }
  if (p.speed != 0 && p.speed != 5 && p.speed != 25 && p.speed != 100) {
    return "speed " + std::to_string(p.speed) + " is not 0, 5, 25 or 100";
  }
  if (p.pickMode != PickNone && p.pickMode != PickLabel && p.pickMode != PickKey) {
    return "pick mode " + std::to_string(p.pickMode) + " is none of the three";
  }
  if (p.flashFrames < 0) return "flash frames below zero";
  // A null key particle is allowed; a non-null one must point into this program's own particle
  // list, so a pointer left over from a removed particle is reported.
  if (p.keyAtom && !HoldsAtom(p, p.keyAtom)) return "the key particle is not one of its particles";
  if (static_cast<int>(p.labelled.size()) > kMaxLabels) return "more than eight labels";
  // Every labelled pointer must belong to the program, and no two may be equal; comparing each
  // entry with all earlier ones makes this quadratic, which stays small with at most eight labels.
  for (std::size_t i = 0; i < p.labelled.size(); ++i) {
    if (!HoldsAtom(p, p.labelled[i])) return "a labelled particle is not one of its particles";
    for (std::size_t j = 0; j < i; ++j) {
      if (p.labelled[j] == p.labelled[i]) return "a particle labelled twice";
    }
  }
  // Speeds are judged at the top of the temperature range here, which makes the per-event check
  // looser than a script's plausible line.
  return CheckProgramState(p, kMaxTemperature);
}

std::string CheckFrame(CHeadlessSession& s, const CProgram& current) {
  // A program with no table row gives panel 0, and then every right-docked bar must be hidden.
  const CProgramRow* row = FindProgramRow(current.GetId());
  const int panel = row ? row->panel : 0;
  for (const DialogTemplate& bar : DialogBars()) {
    if (bar.dock != DockSide::Right) continue;
    // Each right-docked bar must be shown exactly when it is the current program's panel; a bar
    // that is missing while it should show and one that shows while it should not get separate
    // messages.
    if (s.panels.IsBarShown(bar.barId) != (bar.barId == panel)) {
      return "panel " + std::to_string(bar.barId) +
             (bar.barId == panel ? " hidden while its program is current"
                                 : " shown while another program is current");
    }
  }
  // The inset bar must be shown exactly when the program is in label or key pick mode.
  if (s.panels.IsBarShown(IDD_INSET_BAR) != (current.pickMode != PickNone)) {
    return "the inset bar's visibility differs from the pick mode";
  }
  // For a program titled T the expected caption is "T - " followed by the frame's application
  // title.
  const std::string caption = current.GetTitle() + " - " + CMainFrame::kAppTitle;
  if (s.App().Caption() != caption) return "caption '" + s.App().Caption() + "'";
  if (s.App().Document().GetTitle() != current.GetTitle()) return "document title differs";
  // Radio buttons of one group exclude each other.
  if (const DialogTemplate* bar = panel ? FindBar(panel) : nullptr) {
    for (const ControlTemplate& c : bar->controls) {
      if (c.kind != ControlKind::Radio || !c.groupStart) continue;
      int checked = 0;
      for (int id : bar->RadioGroupOf(c.id)) checked += s.panels.GetCheck(panel, id) ? 1 : 0;
      if (checked > 1)
        return "two radio buttons of one group checked on panel " + std::to_string(panel);
    }
  }
  return {};
}

std::string CheckView(CHeadlessSession& s) {
  const CKineboxView& view = s.App().View();
  const int ramp = view.rampMode;
  if (ramp != CKineboxView::kRampNone && ramp != CKineboxView::kRampCooling &&
      ramp != CKineboxView::kRampHeating) {
    return "ramp mode " + std::to_string(ramp);
  }
  // Each ramp timer must run exactly when the view is in its ramp mode, so a cooling ramp with the
  // heat timer still running fails as well.
  if (s.timers.IsRunning(ID_TIMER_COOL) != (ramp == CKineboxView::kRampCooling) ||
      s.timers.IsRunning(ID_TIMER_HEAT) != (ramp == CKineboxView::kRampHeating)) {
    return "the ramp timers differ from the ramp mode";
  }
  // At least one of the tick timer and the resume timer must always be running; when neither runs,
  // nothing left would restart the animation.
  if (!s.timers.IsRunning(ID_TIMER_ANIMATION) && !s.timers.IsRunning(ID_TIMER_RESUME)) {
    return "the animation has stopped for good: neither the tick nor the resume timer runs";
  }
  const RECT& q = view.square;
  const bool empty = q.Width() <= 0 || q.Height() <= 0;
  // A zero square passes the shape test, since 0 equals 0 and is even; a 600 x 600 square passes
  // and a 601 x 601 one fails.
  if (q.Width() != q.Height() || q.Width() % 2 != 0) return "the scene is not an even square";
  // An empty square must have an empty off-screen bitmap, and any other square needs a bitmap of
  // exactly its size.
  if (empty ? !view.offscreen.Empty()
            : view.offscreen.Width() != q.Width() || view.offscreen.Height() != q.Height()) {
    return "the off-screen bitmap differs from the square";
  }
  // A non-zero depth means a wait cursor was shown and not taken down again during the event.
  if (s.waitCursor.Depth() != 0) return "the wait cursor is still showing";
  return {};
}

}  // namespace

std::string CheckProgramState(const CProgram& p, int temperature) {
  // Missing and non-finite particles are checked first, so the program's own checks see only
  // present particles with finite values.
  for (const auto& a : p.atoms) {
    if (!a) return "an empty entry among its particles";
    if (!Finite(*a)) return "a particle position or velocity is not finite";
  }
  std::string broken = p.CheckInvariants();
  // Plausibility is checked only when the invariants hold, and the first failure found is what
  // gets returned.
  if (broken.empty()) broken = p.CheckPlausibility(temperature);
  return broken;
}

// Descriptions for the report only; they must be kept in step with the checks above by hand.
std::vector<std::string> CheckedInvariants() {
  return {
      "a current program is set, one of the document's",
      "history: programs of the document, no two equal neighbours, the last one current",
      "caption and title are the current program's; its panel alone is shown; the inset bar "
      "shows exactly while it picks",
      "no two radio buttons of a group checked",
      "ramp mode agrees with the ramp timers; the tick or the resume timer always runs",
      "the scene is an even square with an off-screen bitmap of its size; no wait cursor left",
      "every program: reverse contrast, 3D spheres and sound in step with the menu",
      "every program: temperature in 1..120, speed 0, 5, 25 or 100, a known pick mode",
      "every program: the key particle null or one of its particles; labels its particles, "
      "unique, at most 8",
      "every program: every particle's position and velocity finite",
      "every program: its own invariants (counters against particles, tables against atoms)",
      "every program: what a class sees stays physical (particles in their containers, speeds "
      "near the rms speed of the others of their kind, molecules whole, "
      "lattices in place)",
  };
}

std::string CheckSession(CHeadlessSession& s) {
  // A session that has not started yet passes, so a check line placed before the first action does
  // not fail.
  if (!s.Started()) return {};
  const CKineboxDoc& doc = s.App().Document();
  const CProgram* current = doc.current;
  if (!current) return "no current program";
  const auto isProgram = [&doc](const CProgram* p) {
    return std::find(doc.programs.begin(), doc.programs.end(), p) != doc.programs.end();
  };
  if (!isProgram(current)) return "the current program is not one of the document's";
  // Only neighbouring entries must differ, so one program may appear in the history more than
  // once; an empty history passes.
  for (std::size_t i = 0; i < doc.history.size(); ++i) {
    if (!isProgram(doc.history[i])) return "history holds something that is no program";
    if (i > 0 && doc.history[i] == doc.history[i - 1]) {
      return "history holds " + doc.history[i]->GetTitle() + " twice in a row";
    }
  }
  if (!doc.history.empty() && doc.history.back() != current) {
    return "the last program in history is not the current one";
  }
  // Every program the document holds is checked, not only the current one, and a failure is
  // prefixed with that program's title.
  for (const CProgram* p : doc.programs) {
    const std::string broken = CheckProgram(*p, doc);
    if (!broken.empty()) return p->GetTitle() + ": " + broken;
  }
  // Frame and view checks come after the programs, and the first failure in this order is the one
  // reported.
  std::string broken = CheckFrame(s, *current);
  if (broken.empty()) broken = CheckView(s);
  return broken;
}
