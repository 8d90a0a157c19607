// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "cli/soak_events.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/chooser_codes.h"
#include "app/program_table.h"
#include "app/resource_tables.h"
#include "cli/headless_session.h"
#include "framework/command_ids.h"

namespace {

bool IsButton(ControlKind kind) {
  return kind == ControlKind::Radio || kind == ControlKind::CheckBox ||
         kind == ControlKind::PushButton;
}

}  // namespace

CSoakEventSource::CSoakEventSource(std::uint32_t seed, int firstProgram, int width, int height)
    : firstProgram_(firstProgram), width_(width), height_(height) {
  rand_.Seed(seed);
}

int CSoakEventSource::Below(int n) {
  // Two draws give 30 bits.
  const int hi = rand_.Next();
  const int lo = rand_.Next();
  const std::uint32_t v = (static_cast<std::uint32_t>(hi) << 15) | static_cast<std::uint32_t>(lo);
  return n <= 1 ? 0 : static_cast<int>(v % static_cast<std::uint32_t>(n));
}

std::string CSoakEventSource::ChooserAnswer() {
  const auto codes = ChooserCodes();
  const auto code = [&] {
    return std::string(codes[static_cast<std::size_t>(Below(static_cast<int>(codes.size())))].code);
  };
  const int r = Below(100);
  if (r < 70) return "choose " + code();
  if (r < 80) return "choose cancel";
  if (r < 87) return Below(2) ? "choose www" : "choose www " + code();
  if (r < 94) {
    // Links that end in no code, some of them close to one.
    static const char* const kNear[] = {"1-10", "1-0",  "6-1", "3-",  "-1",  "x1-1y",
                                        "0-0",  "www1", "5-5", "htm", "W-W", "2-99"};
    std::string line = std::string("choose ") + kNear[Below(static_cast<int>(std::size(kNear)))];
    if (Below(3) == 0) line.append(" ").append(code());
    return line;
  }
  return Below(2) ? "choose https://example.org/index.htm#" + code()
                  : "choose file:///tmp/resources/www";
}

void CSoakEventSource::Command(CHeadlessSession& s, CSoakEvent& e) {
  const CProgram* current = s.App().Document().current;
  const bool placeholder = !current || current->GetId() == kPlaceholderId;
  const int r = Below(100);
  int id = 0;
  if (r < 5) {
    // A pupil holding a temperature button down: up to the top or the bottom of the scale.
    const int step = Below(2) ? ID_TEMP_STEP_UP : ID_TEMP_STEP_DOWN;
    for (int n = 5 + Below(20); n > 0; --n) e.push_back("command " + std::to_string(step));
    return;
  }
  if (r < 9) {
    id = ID_SELECT_NEW;
  } else if (r < 12) {
    id = ID_COPY_IMAGE;
  } else if (r < 13) {
    id = kDirectSelections[static_cast<std::size_t>(
                               Below(static_cast<int>(kDirectSelections.size())))]
             .command;
  } else if (r < 14) {
    id = ID_RESTART;  // rarely: it resets every simulation
  } else {
    static const std::vector<int> kIds = [] {
      std::vector<int> ids;
      for (int c : AllCommandIds()) {
        if (c != ID_APP_EXIT && c != ID_SELECT_NEW && c != ID_COPY_IMAGE && c != ID_RESTART) {
          ids.push_back(c);
        }
      }
      return ids;
    }();
    id = kIds[static_cast<std::size_t>(Below(static_cast<int>(kIds.size())))];
  }
  const bool opensChooser = id == ID_SELECT_NEW || (id == ID_RESTART && placeholder);
  if (opensChooser && !s.dialogs.HasQueuedChooser() && Below(10) < 9) {
    e.push_back(ChooserAnswer());
  }
  if (id == ID_COPY_IMAGE && !s.dialogs.HasQueuedCopy()) {
    if (Below(100) < 15) {
      e.push_back("copy cancel");
    } else {
      // Mostly the small sizes: the huge one rebuilds every image at 2048 pixels.
      const int k = Below(100);
      const int size = k < 55 ? 320 : k < 90 ? 640 : k < 98 ? 1024 : 2048;
      const int spheres3d = Below(2);
      const int reverse = Below(2);
      e.push_back("copy " + std::to_string(size) + " " + std::to_string(spheres3d) + " " +
                  std::to_string(reverse));
    }
  }
  e.push_back("command " + std::to_string(id));
  const bool selects = id == ID_SELECT_NEW || (r >= 12 && r < 13);
  if (selects && Below(3) == 0) {
    // The class watches the new simulation fast and at one end of the scale, the hot end
    // more often, through the events that follow.
    e.push_back("command " + std::to_string(ID_SPEED_FAST));
    const int step = Below(3) ? ID_TEMP_STEP_UP : ID_TEMP_STEP_DOWN;
    for (int n = 0; n < 24; ++n) e.push_back("command " + std::to_string(step));
  }
}

bool CSoakEventSource::PanelButton(CHeadlessSession& s, CSoakEvent& e) {
  const int panel = s.App().Frame().ShownPanel();
  const DialogTemplate* bar = panel ? FindBar(panel) : nullptr;
  if (!bar) return false;
  std::vector<int> ids;
  for (const ControlTemplate& c : bar->controls) {
    if (c.id >= 0 && IsButton(c.kind) && s.panels.IsEnabled(panel, c.id)) ids.push_back(c.id);
  }
  if (ids.empty()) return false;
  e.push_back("command " +
              std::to_string(ids[static_cast<std::size_t>(Below(static_cast<int>(ids.size())))]));
  return true;
}

void CSoakEventSource::Click(CHeadlessSession& s, CSoakEvent& e) {
  const RECT q = s.App().View().square;
  const int w = q.Width();
  const int h = q.Height();
  const CProgram* current = s.App().Document().current;
  const int r = Below(100);
  long long x = 0;
  long long y = 0;
  if (w <= 0 || h <= 0 || r >= 80) {
    // Anywhere in the window, or far outside it.
    if (Below(10) == 0) {
      x = Below(2'000'001) - 1'000'000;
      y = Below(2'000'001) - 1'000'000;
    } else {
      x = Below(width_ + 41) - 20;
      y = Below(height_ + 41) - 20;
    }
  } else if (r < 40 && current && !current->atoms.empty()) {
    // On or next to a particle, so that the key and the labels find something.
    const CAtom& a =
        *current->atoms[static_cast<std::size_t>(Below(static_cast<int>(current->atoms.size())))];
    x = q.left + ScenePixel(a.x, w) + Below(7) - 3;
    y = q.top + ScenePixel(a.y, w) + Below(7) - 3;
  } else if (r < 65) {
    x = q.left + Below(w);
    y = q.top + Below(h);
  } else {
    // The edges: left and top lines are inside the square, right and bottom lines outside.
    const int along = Below(w);
    const long long edges[][2] = {{q.left, q.top + along},     {q.left + along, q.top},
                                  {q.right, q.top + along},    {q.left + along, q.bottom},
                                  {q.right - 1, q.bottom - 1}, {q.left, q.top},
                                  {q.right, q.bottom},         {q.left - 1, q.top - 1}};
    const auto& edge = edges[Below(8)];
    x = edge[0];
    y = edge[1];
  }
  x = std::clamp<long long>(x, -1'000'000, 1'000'000);
  y = std::clamp<long long>(y, -1'000'000, 1'000'000);
  e.push_back("click " + std::to_string(x) + " " + std::to_string(y));
}

void CSoakEventSource::Resize(CSoakEvent& e) {
  const int r = Below(100);
  int w = 0;
  int h = 0;
  if (r < 12) {
    // Below 16 pixels on a side the scene has no square at all.
    if (Below(4) == 0) {
      w = Below(16), h = Below(16);
    } else if (Below(2)) {
      w = Below(16), h = Below(600);
    } else {
      w = Below(600), h = Below(16);
    }
  } else if (r < 97) {
    w = 200 + Below(1200);
    h = 150 + Below(850);
  } else {
    // Very large, for a few events only: every tick draws millions of pixels.
    if (Below(10) == 0) {
      w = 4096, h = 2000 + Below(2097);
    } else {
      w = 1600 + Below(1000), h = 1600 + Below(1000);
    }
    largeLeft_ = 1 + Below(4);
  }
  width_ = w;
  height_ = h;
  e.push_back("resize " + std::to_string(w) + " " + std::to_string(h));
}

void CSoakEventSource::Tick(CSoakEvent& e) {
  // While the window is very large a tick costs a hundred ordinary ones: a few only then.
  const int n = largeLeft_ > 0 ? 1 + Below(3) : Below(10) < 8 ? 1 + Below(4) : 5 + Below(36);
  e.push_back(n == 1 ? "tick" : "tick " + std::to_string(n));
}

void CSoakEventSource::Wait(CSoakEvent& e) {
  // Short waits end the 50 ms pauses; about a second fires a ramp step; long ones run ramps
  // to their ends; now and then the class watches one simulation for a minute or two.
  const int r = largeLeft_ > 0 ? 0 : Below(1000);
  const int ms = r < 700   ? 1 + Below(100)
                 : r < 970 ? 900 + Below(1201)
                 : r < 990 ? 2100 + Below(2901)
                 : r < 999 ? 5000 + Below(15001)
                           : 30000 + Below(90001);
  e.push_back("wait " + std::to_string(ms));
}

CSoakEvent CSoakEventSource::Next(CHeadlessSession& s) {
  CSoakEvent e;
  if (++count_ == 1) {
    // Start-up: the chooser opens before the window is shown.
    const char* code = firstProgram_ ? ChooserCodeFor(firstProgram_) : nullptr;
    e.push_back(code ? std::string("choose ") + code : ChooserAnswer());
    e.push_back("tick");
    return e;
  }
  if (largeLeft_ > 0 && --largeLeft_ == 0) {
    width_ = 200 + Below(1200);
    height_ = 150 + Below(850);
    e.push_back("resize " + std::to_string(width_) + " " + std::to_string(height_));
    return e;
  }
  if (Below(5000) == 0) {
    e.push_back("command " + std::to_string(ID_APP_EXIT));
    return e;
  }
  const int r = Below(1000);
  if (r < 230) {
    Command(s, e);
  } else if (r < 250) {
    e.push_back("command " + std::to_string(Below(2) ? ID_PARTICLE_KEY : ID_LABEL_PARTICLES));
  } else if (r < 500) {
    if (!PanelButton(s, e)) Command(s, e);
  } else if (r < 650) {
    Click(s, e);
  } else if (r < 850) {
    Tick(e);
  } else if (r < 950) {
    Wait(e);
  } else {
    Resize(e);
  }
  return e;
}
