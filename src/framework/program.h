// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// CProgram: the base of every simulation. It owns the particles, holds the options the
// menus change, picks particles on a click and draws what every scene shares (background,
// flash, markers, inset bar). A simulation overrides the virtual operations it needs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/catalogue.h"
#include "framework/atom.h"
#include "framework/host.h"
#include "framework/series.h"
#include "gfx/gdi.h"

class CScaledDC;

enum PickMode { PickNone = 0, PickLabel = 1, PickKey = 2 };

// The pixel of a unit coordinate on a scene side of `size` pixels, truncated towards zero.
// A coordinate far outside the scene (or not a number) gives a pixel far outside too, held
// to +-1000000, so that the conversion is always defined and any drawing there is clipped.
inline int ScenePixel(double unit, int size) {
  constexpr double kFar = 1000000.0;
  const double v = unit * size;
  if (!(v > -kFar)) return -1000000;
  if (v > kFar) return 1000000;
  return static_cast<int>(v);
}

// What a program may reach of its surroundings. The document fills one in and hands it to
// every program; a program with no host (a unit test) gets a host where every service is
// absent, and then plays no sound, shows no panel and draws no inset bar.
struct CProgramHost {
  IPanels* panels = nullptr;
  ISound* sound = nullptr;
  IWaitCursor* waitCursor = nullptr;
  IInsetBar* insetBar = nullptr;
  // Asks the view to repaint the thermometer and counters on its next timer message.
  std::function<void()> requestRepaint;
};

class CProgram {
 public:
  CProgram();
  virtual ~CProgram();
  CProgram(const CProgram&) = delete;
  CProgram& operator=(const CProgram&) = delete;

  // --- The virtual operations -------------------------------------------------------------
  // Paints the whole scene at origin (0, 0); only the square's width and height are used.
  virtual void Draw(CDC& dc, const RECT& square) { (void)dc, (void)square; }
  // One animation tick: `speed` sub-steps, plus what the simulation does once a tick.
  virtual void Step() {}
  // Rebuilds the simulation from its current options.
  virtual void Reset() {}
  // Writes the program's fields into its panel's controls.
  virtual void SyncControls() {}
  // Rebuilds the sphere images for the square's size and the current contrast.
  virtual void PrepareImages(CDC& dc, const RECT& square) { (void)dc, (void)square; }
  // Molecule Count panel: only the molecular gases act on it.
  virtual void SetMoleculeCount(int n) { (void)n; }
  // Two lines, "NAME\ndescription", for keyAtom, in English: the particle key looks up each
  // line in the catalogue when it shows them.
  // The key's two lines as the key shows them, in the current language.
  std::string ParticleKeyText() const { return TrLines(GetParticleInfo()); }
  virtual std::string GetParticleInfo() const {
    // TRANSLATORS: the particle key names a clicked particle in two lines: a heading in
    // capitals (what the particle is) and a description (what it is part of), centred in a box
    // 420 pixels wide in a 30-pixel bold type: about 20 capitals or 28 small letters a line.
    return N_("unknown particle") "\n" N_("no info available");
  }

  // A click on a control of this program's panel. Returns false if the id is not one of
  // its controls. The automatic check of a radio button or check box has already happened.
  virtual bool OnPanelCommand(int controlId) {
    (void)controlId;
    return false;
  }
  // Repaints the counters on the panel's picture controls (only programs that have them).
  virtual void RefreshCounters() {}
  // Checks the program's own invariants (counters agree with particles, ...). Returns an
  // empty string when they hold, else what is wrong.
  virtual std::string CheckInvariants() const { return {}; }
  // Checks what a class must see: particles in their containers, speeds near the rms of the
  // others of their kind as the run stands, molecules whole, lattices and electrodes in place.
  // A box too small to have an rms of its own is judged against the thermostat's target at
  // `judgedTemperature` (the sweep passes the program's own; the soak, which changes
  // temperatures at random, the hottest). Empty when all is plausible, else what a pupil would
  // see wrong.
  virtual std::string CheckPlausibility(int judgedTemperature) const {
    (void)judgedTemperature;
    return {};
  }

  // The counts the program keeps, in the order its key or counters show them, for the graph of
  // counts over time. The temperature is not among them: every program has it, and the
  // recorder takes it itself. Programs that keep no counts add nothing.
  virtual void CollectSeries(CSeriesSink& sink) const { (void)sink; }

  // The id and title of the program's entry in the registry, which names every program it
  // makes; 0 and empty for a program made otherwise (a unit test's) until it names it.
  int GetId() const { return id_; }
  const std::string& GetTitle() const { return title_; }
  void SetIdentity(int id, std::string title);

  void SetSpeed(int s) { speed = s; }
  int GetSpeed() const { return speed; }

  // --- Particles ----------------------------------------------------------------------------
  // Removes and deletes atoms[index], dropping it from the key and the labels. An index out
  // of range throws std::out_of_range.
  void RemoveAtom(int index);
  // Every particle goes: the program is about to set itself up afresh.
  void ClearAtoms();
  // How many times the particles were cleared: it moves on with every fresh start, whether
  // Restart, an option or the molecule count caused it, so the graph can start again with it.
  std::uint64_t Starts() const { return starts_; }
  // Appends a particle and returns it.
  CAtom* AddAtom(int type);
  CAtom& Atom(int index);  // bounds-checked
  const CAtom& Atom(int index) const;
  int AtomCount() const { return static_cast<int>(atoms.size()); }

  // --- Picking ------------------------------------------------------------------------------
  void Pick(double x, double y);
  void ToggleLabelMode();
  void ToggleKeyMode();

  // --- Sound --------------------------------------------------------------------------------
  void PlayEffect(int number);
  // The recording name of a sound number, or null for numbers that have none.
  static const char* EffectName(int number);

  // --- Overlays -----------------------------------------------------------------------------
  // Selects the contrast pen and fills the scene; returns the pen selected before.
  const CPen* DrawBackground(CDC& dc, const RECT& square);
  // The reaction flash: an orange disc of the given radius at (flashX, flashY), while
  // flashFrames lasts; counts flashFrames down. Pass -1 for the usual radius, a tenth of the
  // scene width. Leaves flashBrush and the null pen selected and the background colour red.
  void DrawFlash(CDC& dc, const RECT& square, int radius = -1);
  // Brackets around the key particle or the labelled ones, with the label numbers.
  void DrawMarkers(CDC& dc, const RECT& square);
  // Paints the host's inset bar from the finished scene (nothing without a bar or a pick mode).
  void DrawInsetBar(CDC& sceneDc, const RECT& square);
  // Inset `index` of the bar: the 80 x 80 scene window around `atom`, grey where there is no
  // scene.
  void DrawInset(CDC& barDc, const CDC& sceneDc, const CAtom* atom, int index, const RECT& square);

  // --- Host ---------------------------------------------------------------------------------
  // Null restores the host where every service is absent.
  void SetHost(CProgramHost* host);
  CProgramHost& Host() const { return *host_; }

  // --- Base fields --------------------------------------------------------------------------
  int speed = 25;
  int temperature = 1;
  bool reverseContrast = false;
  bool spheres3d = true;
  bool soundOn = true;
  int flashFrames = 0;
  int pickMode = PickNone;
  CAtom* keyAtom = nullptr;
  std::vector<CAtom*> labelled;
  CBrush flashBrush{0x0080FF};
  double flashX = 0.0;
  double flashY = 0.0;
  CFont overlayFont{30, FW_BOLD, "Arial"};
  CBrush redBrush{0x0000FF};
  CBrush blueBrush{0xFF0000};
  CBrush greenBrush{0x00FF00};
  CBrush yellowBrush{0x00FFFF};
  CBrush cyanBrush{0xFFFF00};
  CBrush blackBrush{0x000000};
  CBrush whiteBrush{0xFFFFFF};
  CPen whitePen{PS_SOLID, 0, 0xFFFFFF};
  CPen blackPen{PS_SOLID, 0, 0x000000};
  std::vector<std::unique_ptr<CAtom>> atoms;
  CBitmap insetBitmap;
  bool insetBitmapPending = true;

 private:
  CProgramHost* host_;
  int id_ = 0;
  std::string title_;
  std::uint64_t starts_ = 0;
  // The memory surface over insetBitmap, made with it on the first key-mode paint.
  std::unique_ptr<CScaledDC> insetDc_;
};
