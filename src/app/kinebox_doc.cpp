// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "app/kinebox_doc.h"

#include <ctime>

#include "app/kinebox_view.h"
#include "app/main_frame.h"
#include "app/program_table.h"
#include "app/resource_tables.h"
#include "app/select_dlg.h"
#include "base/rand.h"
#include "framework/command_ids.h"

namespace {

// Only the Radio, CheckBox and PushButton kinds count as buttons; every other control kind,
// including PlainRadio and DefPushButton, gives false.
bool IsButton(const ControlTemplate& c) {
  return c.kind == ControlKind::Radio || c.kind == ControlKind::CheckBox ||
         c.kind == ControlKind::PushButton;
}

// A panel of 0 means no panel, so no lookup is made. An unknown bar or control id also gives
// false.
bool PanelHolds(int panel, int controlId) {
  const DialogTemplate* bar = panel ? FindBar(panel) : nullptr;
  const ControlTemplate* c = bar ? bar->FindControl(controlId) : nullptr;
  return c && IsButton(*c);
}

// A program with no registry row gets panel 0, which PanelHolds treats as holding nothing.
int PanelOf(const CProgram& program) {
  const CProgramRow* row = FindProgramRow(program.GetId());
  return row ? row->panel : 0;
}

}  // namespace

// The host is filled in before any program receives its address. requestRepaint captures this
// document and reaches the view only once Attach has set it.
CKineboxDoc::CKineboxDoc(CDocServices services) : services_(std::move(services)) {
  programHost_.panels = services_.panels;
  programHost_.sound = services_.sound;
  programHost_.waitCursor = services_.waitCursor;
  programHost_.insetBar = services_.insetBar;
  programHost_.requestRepaint = [this] {
    if (view_) view_->InvalidateBars();
  };
  // Ids with no registry row are skipped. Only ids of ProgramsOrder that were constructed reach
  // `programs`, and selection searches only that list.
  for (int id : ConstructionOrder()) {
    if (const CProgramRow* row = FindProgramRow(id)) {
      owned_.push_back(row->Create());
      owned_.back()->SetHost(&programHost_);
    }
  }
  for (int id : ProgramsOrder()) {
    if (CProgram* p = FindProgram(id)) programs.push_back(p);
  }
}

// The non-owning lists are emptied first, so no raw pointer outlives its program. Popping from the
// back fixes the destruction order, which a vector's own destructor does not promise.
CKineboxDoc::~CKineboxDoc() {
  history.clear();
  programs.clear();
  current = nullptr;
  while (!owned_.empty()) owned_.pop_back();
}

void CKineboxDoc::Attach(CKineboxView* view, CMainFrame* frame) {
  view_ = view;
  frame_ = frame;
}

CProgram* CKineboxDoc::FindProgram(int id) const {
  for (const auto& p : owned_) {
    if (p->GetId() == id) return p.get();
  }
  return nullptr;
}

void CKineboxDoc::SetTitle(const std::string& title) {
  title_ = title;
  if (frame_) frame_->OnUpdateFrameTitle(title_);
}

// Programs are reset after SRand, so a fixed seed from services_.seed makes their resets repeat
// from run to run.
bool CKineboxDoc::OnNewDocument() {
  if (!current) current = FindProgram(kPlaceholderId);
  SetTitle(current ? current->GetTitle() : std::string());
  SRand(services_.seed ? services_.seed() : static_cast<std::uint32_t>(std::time(nullptr)));
  for (CProgram* p : programs) p->Reset();
  series.Restart(current);
  return true;
}

// When the program is already current, the function returns early, so reselecting it adds no
// history entry.
void CKineboxDoc::SelectProgram(int id) {
  if (current && current->GetId() == id) return;
  CProgram* found = nullptr;
  for (CProgram* p : programs) {
    if (p->GetId() == id) {
      found = p;
      break;
    }
  }
  if (!found) return;
  current = found;
  ShowCurrent();
  history.push_back(current);
}

// Expects `current` to be non-null, since it is dereferenced without a check.
void CKineboxDoc::ShowCurrent() {
  // Another program's temperature and counts: the bars are painted again whether or not the
  // layout changes.
  if (view_) view_->InvalidateBars();
  current->SyncControls();
  series.Restart(current);
  if (frame_) {
    frame_->ShowControlsFor(current->GetId());
    frame_->ShowInsetBar(current->pickMode != PickNone);
  }
  SetTitle(current->GetTitle());
}

void CKineboxDoc::PrepareImagesAll(CDC& dc, const RECT& square) {
  for (CProgram* p : programs) p->PrepareImages(dc, square);
}

void CKineboxDoc::RefreshCounters() {
  if (current) current->RefreshCounters();
}

// Speed 0 stops the current program while the chooser is open. A result under 100 selects nothing.
void CKineboxDoc::OnSelectNewSimulation() {
  CSelectDlg dlg(*services_.dialogs, *services_.shell);
  OnSpeed(0);
  const int result = dlg.DoModal();
  if (view_) view_->InvalidateBars();  // the chooser covered the window
  if (result >= 100) {
    SelectProgram(result);
    if (view_) view_->PauseAnimation();
  }
}

// The back of history is the current program. For example, [A, B] becomes [A] and A is shown.
// Going back pushes nothing, so repeated use walks further back until one entry is left.
void CKineboxDoc::OnSelectPreviousSimulation() {
  if (history.size() < 2) return;
  history.pop_back();
  current = history.back();
  ShowCurrent();
}

void CKineboxDoc::OnSpeed(int speed) {
  if (current) current->SetSpeed(speed);
  if (view_) view_->PauseAnimation();
}

// Every program receives the document's value, so all of them agree after each toggle.
void CKineboxDoc::OnSoundEffects() {
  docSoundOn = !docSoundOn;
  for (CProgram* p : programs) p->soundOn = docSoundOn;
}

// Each program's flag is flipped rather than copied from docReverseContrast, matching the view's
// copy, which flips and restores only the current program's flag. The images are rebuilt because
// they depend on the contrast.
void CKineboxDoc::OnReverseContrast() {
  docReverseContrast = !docReverseContrast;
  for (CProgram* p : programs) p->reverseContrast = !p->reverseContrast;
  if (view_) {
    view_->PauseAnimation();
    view_->PrepareImagesForView();
  }
}

void CKineboxDoc::OnSpheres3d() {
  docFlatSpheres = !docFlatSpheres;
  for (CProgram* p : programs) p->spheres3d = !p->spheres3d;
  if (view_) view_->PauseAnimation();
}

void CKineboxDoc::OnParticleKey() {
  if (!current) return;
  current->ToggleKeyMode();
  if (frame_) frame_->ShowInsetBar(current->pickMode != PickNone);
}

void CKineboxDoc::OnLabelParticles() {
  if (!current) return;
  current->ToggleLabelMode();
  if (frame_) frame_->ShowInsetBar(current->pickMode != PickNone);
}

void CKineboxDoc::OnAppAbout() {
  services_.dialogs->RunAbout(ResourcePage("about.htm"));
  if (view_) view_->InvalidateBars();
}

void CKineboxDoc::OnLinkToWebsite() {
  services_.shell->OpenUrl(kMakerSiteUrl);
}

// Only bars docked on the right count as control panels.
bool CKineboxDoc::IsPanelButton(int id) {
  for (const DialogTemplate& bar : DialogBars()) {
    if (bar.dock == DockSide::Right && PanelHolds(bar.barId, id)) return true;
  }
  return false;
}

// For example, a control on a bar shared by two programs gives owners 2, so it goes to the current
// program. One owner gives false, and a control on no panel gives 0.
bool CKineboxDoc::GoesToCurrent(int controlId) {
  // A control that more than one program has on its panel (a panel several programs share,
  // or an id two panels share) cannot name its program: the current one is meant.
  std::size_t owners = 0;
  for (const DialogTemplate& bar : DialogBars()) {
    if (PanelHolds(bar.barId, controlId)) owners += ProgramsWithPanel(bar.barId).size();
  }
  return owners > 1;
}

// When the current program's panel does not hold the control, the click is dropped but still
// reported as handled. In the other branch at most one program can match, since owners is at most
// 1.
bool CKineboxDoc::OnPanelCommand(int controlId) {
  if (!IsPanelButton(controlId)) return false;
  // A panel button may reset its program, which sets its temperature and counts again.
  if (view_) view_->InvalidateBars();
  if (GoesToCurrent(controlId)) {
    if (current && PanelHolds(PanelOf(*current), controlId)) current->OnPanelCommand(controlId);
    return true;
  }
  for (CProgram* p : programs) {
    if (PanelHolds(PanelOf(*p), controlId)) p->OnPanelCommand(controlId);
  }
  return true;
}

// Fixed commands are tried first, then direct selections, then panel buttons, so a
// direct-selection id that is also a panel control id is taken as a selection. The speeds used are
// 0, 5, 25 and 100.
bool CKineboxDoc::OnCommand(int id) {
  switch (id) {
    case ID_SELECT_NEW:
      OnSelectNewSimulation();
      return true;
    case ID_SELECT_PREVIOUS:
      OnSelectPreviousSimulation();
      return true;
    case ID_SPEED_STOP:
      OnSpeed(0);
      return true;
    case ID_SPEED_SLOW:
      OnSpeed(5);
      return true;
    case ID_SPEED_NORMAL:
      OnSpeed(25);
      return true;
    case ID_SPEED_FAST:
      OnSpeed(100);
      return true;
    case ID_SOUND_EFFECTS:
      OnSoundEffects();
      return true;
    case ID_REVERSE_CONTRAST:
      OnReverseContrast();
      return true;
    case ID_SPHERES_3D:
      OnSpheres3d();
      return true;
    case ID_PARTICLE_KEY:
      OnParticleKey();
      return true;
    case ID_LABEL_PARTICLES:
      OnLabelParticles();
      return true;
    case ID_APP_ABOUT:
      OnAppAbout();
      return true;
    case ID_LINK_TO_WEBSITE:
      OnLinkToWebsite();
      return true;
    default:
      break;
  }
  for (const DirectSelection& d : kDirectSelections) {
    if (d.command == id) {
      SelectProgram(d.programId);
      if (view_) view_->PauseAnimation();
      return true;
    }
  }
  return OnPanelCommand(id);
}

// Returning true claims the command; unset fields keep CCommandState's defaults (enabled,
// unchecked).
bool CKineboxDoc::OnUpdateCommand(int id, CCommandState& state) const {
  const auto speedIs = [this](int s) { return current && current->GetSpeed() == s; };
  const auto pickIs = [this](int m) { return current && current->pickMode == m; };
  switch (id) {
    case ID_SELECT_NEW:
    case ID_APP_ABOUT:
    case ID_LINK_TO_WEBSITE:
      return true;
    case ID_SELECT_PREVIOUS:
      state.enabled = history.size() > 1;
      return true;
    case ID_SPEED_STOP:
      state.checked = speedIs(0);
      return true;
    case ID_SPEED_SLOW:
      state.checked = speedIs(5);
      return true;
    case ID_SPEED_NORMAL:
      state.checked = speedIs(25);
      return true;
    case ID_SPEED_FAST:
      state.checked = speedIs(100);
      return true;
    // A non-empty reason disables and unchecks the item but leaves docSoundOn as it is.
    case ID_SOUND_EFFECTS:
      state.checked = docSoundOn;
      // The setting is kept for a machine with sound; here it can only be off.
      state.why = services_.sound ? services_.sound->Unavailable() : std::string();
      if (!state.why.empty()) {
        state.enabled = false;
        state.checked = false;
      }
      return true;
    case ID_REVERSE_CONTRAST:
      state.checked = docReverseContrast;
      return true;
    // The check shows 3D spheres, the inverse of docFlatSpheres.
    case ID_SPHERES_3D:
      state.checked = !docFlatSpheres;
      return true;
    case ID_PARTICLE_KEY:
      state.checked = pickIs(PickKey);
      return true;
    case ID_LABEL_PARTICLES:
      state.checked = pickIs(PickLabel);
      return true;
    default:
      break;
  }
  // A direct-selection item is checked while its program is current.
  for (const DirectSelection& d : kDirectSelections) {
    if (d.command == id) {
      state.checked = current && current->GetId() == d.programId;
      return true;
    }
  }
  // Panel buttons are claimed with the default state, enabled and unchecked.
  return IsPanelButton(id);
}
