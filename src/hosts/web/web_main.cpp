// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// The browser program: the application on the web host, driven by the page's script
// (molarium.js). The page calls the exported functions below for the window's events; the
// program answers through the host, which draws on the page's canvases and controls.
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/bar_definitions.h"
#include "app/chooser_codes.h"
#include "app/fixed_dialog_units.h"
#include "app/molarium_app.h"
#include "app/resource_tables.h"
#include "app/simulation_link.h"
#include "base/catalogue.h"
#include "base/clock.h"
#include "base/json_text.h"
#include "framework/command_ids.h"
#include "hosts/web/web_bridge.h"
#include "hosts/web/web_host.h"

namespace {

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Radio:
      return "radio";
    case ControlKind::PlainRadio:
      return "plainradio";
    case ControlKind::CheckBox:
      return "checkbox";
    case ControlKind::PushButton:
      return "button";
    case ControlKind::DefPushButton:
      return "defbutton";
    case ControlKind::Picture:
      return "picture";
    case ControlKind::Text:
      return "text";
    case ControlKind::EtchedLine:
      return "line";
    case ControlKind::BlackFrame:
      return "frame";
    case ControlKind::Browser:
      return "browser";
    case ControlKind::Group:
      return "group";
  }
  return "text";
}

// --- JSON of the resource tables ------------------------------------------------------------

std::string Quote(const std::string& s) {
  return JsonQuoted(s);
}

std::string Num(int v) {
  return std::to_string(v);
}

std::string MenuJson(const MenuItem& item) {
  std::string keys = "[";
  for (const std::string& k : item.keys) keys += (keys.size() > 1 ? "," : "") + Quote(k);
  keys += "]";
  std::string items = "[";
  for (const MenuItem& sub : item.items) items += (items.size() > 1 ? "," : "") + MenuJson(sub);
  items += "]";
  return "{\"text\":" + Quote(item.text) + ",\"id\":" + Num(item.id) + ",\"keys\":" + keys +
         ",\"separator\":" + (item.separator ? "true" : "false") + ",\"items\":" + items + "}";
}

std::string TemplateJson(const DialogTemplate& t) {
  const CFixedDialogUnits u = CFixedDialogUnits::For(t);
  std::string controls = "[";
  for (const ControlTemplate& c : t.controls) {
    PictureSize size = PictureSizeOf(c.bitmap);
    const bool picture = c.kind == ControlKind::Picture || c.kind == ControlKind::BlackFrame;
    int w = u.X(c.cx);
    int h = u.Y(c.cy);
    if (picture && !size.Empty()) {
      w = size.width;
      h = size.height;
    }
    std::string group = "[";
    if (c.kind == ControlKind::Radio || c.kind == ControlKind::PlainRadio) {
      for (int id : t.RadioGroupOf(c.id)) group += (group.size() > 1 ? "," : "") + Num(id);
    }
    group += "]";
    const char* setting = LinkSettingOf(t.barId, c.id);
    controls += (controls.size() > 1 ? "," : "") + std::string("{\"id\":") + Num(c.id) +
                ",\"setting\":" + Quote(setting ? setting : "") +
                ",\"caption\":" + Quote(c.caption) + ",\"kind\":\"" + KindName(c.kind) +
                "\",\"x\":" + Num(u.X(c.x)) + ",\"y\":" + Num(u.Y(c.y)) + ",\"w\":" + Num(w) +
                ",\"h\":" + Num(h) + ",\"group\":" + group +
                ",\"disabled\":" + (c.disabled ? "true" : "false") +
                ",\"leftText\":" + (c.leftText ? "true" : "false") + "}";
  }
  controls += "]";
  const char* dock = t.dock == DockSide::Left    ? "left"
                     : t.dock == DockSide::Right ? "right"
                     : t.dock == DockSide::Top   ? "top"
                                                 : "none";
  return "{\"id\":" + Num(t.barId ? t.barId : t.id) + ",\"name\":" + Quote(t.name) +
         ",\"caption\":" + Quote(t.caption) + ",\"font\":" + Quote(t.font) +
         ",\"w\":" + Num(u.X(t.cx)) + ",\"h\":" + Num(u.Y(t.cy)) + ",\"dock\":\"" + dock +
         "\",\"controls\":" + controls + "}";
}

// The tables in the current language: the page builds its menus, tool bar and panels from
// them.
std::string ResourcesJson() {
  std::string menu = "[";
  for (const MenuItem& m : ShownMenuBar()) menu += (menu.size() > 1 ? "," : "") + MenuJson(m);
  menu += "]";
  std::string tools = "[";
  for (const ToolButton& b : ShownToolBar()) {
    tools += (tools.size() > 1 ? "," : "") + std::string("{\"id\":") + Num(b.id) +
             ",\"glyph\":" + Num(b.glyph) + ",\"caption\":" + Quote(b.caption) +
             ",\"heading\":" + Quote(b.heading) + "}";
  }
  tools += "]";
  std::string bars = "[";
  for (const DialogTemplate& t : DialogBars())
    bars += (bars.size() > 1 ? "," : "") + TemplateJson(Shown(t));
  bars += "]";
  const DialogTemplate* copy = FindDialog(IDD_COPY);
  return "{\"menu\":" + menu + ",\"toolBar\":" + tools + ",\"bars\":" + bars +
         ",\"copyDialog\":" + (copy ? TemplateJson(Shown(*copy)) : "null") +
         ",\"language\":" + Quote(catalogue::CurrentLanguage()) +
         ",\"rightToLeft\":" + (catalogue::RightToLeft() ? "true" : "false") +
         ",\"animationTimer\":" + Num(ID_TIMER_ANIMATION) + ",\"insetBar\":" + Num(IDD_INSET_BAR) +
         ",\"thermometer\":" + Num(IDD_THERMOMETER) + ",\"copySizes\":{\"" + Num(IDC_SIZE_SMALL) +
         "\":320,\"" + Num(IDC_SIZE_MEDIUM) + "\":640,\"" + Num(IDC_SIZE_LARGE) + "\":1024,\"" +
         Num(IDC_SIZE_HUGE) + "\":2048},\"copySpheres3d\":" + Num(IDC_COPY_SPHERES_3D) +
         ",\"copyReverse\":" + Num(IDC_COPY_REVERSE_CONTRAST) +
         ",\"recordings\":" + Quote(MOLARIUM_RECORDINGS) + "}";
}

// --- The session ------------------------------------------------------------------------------

struct CWebSession {
  CWebFrame frame;
  CWebPanels panels;
  CWebInsetBar insetBar{panels, IDD_INSET_BAR};
  CWebTimers timers;
  CWebSound sound;
  CWebClipboard clipboard;
  CWebDialogs dialogs;
  CWebWaitCursor waitCursor;
  CWebShell shell;
  CWebGraphPanel graph;
  CMolariumApp app;
  int insetHeight = 0;
  double scale = 1.0;  // device pixels to a pixel of the page

  explicit CWebSession(std::function<std::uint32_t()> seed)
      : app(CAppHost{&frame, &panels, &insetBar, &timers, &sound, &clipboard, &dialogs, &waitCursor,
                     &shell, &graph},
            std::move(seed)) {
    DefineDialogBars(panels);
    if (const DialogTemplate* bar = FindBar(IDD_INSET_BAR)) {
      insetHeight = CFixedDialogUnits::For(*bar).Y(bar->cy);
    }
    frame.SetOnLayout([this] { app.OnPaint(); });
  }

  // The close-ups' bar as wide as the view, which the page gives in device pixels.
  void SizeInsetBar(int viewWidth) {
    insetBar.SetSize(static_cast<int>(std::lround(viewWidth / scale)), insetHeight, scale);
  }

  int ShownBarWith(int id) const {
    for (const DialogTemplate& bar : DialogBars()) {
      if (panels.IsBarShown(bar.barId) && panels.HasControl(bar.barId, id)) return bar.barId;
    }
    return 0;
  }
};

std::unique_ptr<CWebSession> session;
std::string resources;
// The simulation and settings the page's address asked for.
CSimulationLink link;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* mol_resources() {
  if (resources.empty()) resources = ResourcesJson();
  return resources.c_str();
}

// --- The language -------------------------------------------------------------------------------
// The page chooses the language (its own setting, ?lang=xx or the browser's) and asks the
// program for its texts in it; one catalogue serves the page and the program.

// The shipped languages, English first: [{"code":"de","name":"Deutsch","rtl":false}, ...].
EMSCRIPTEN_KEEPALIVE const char* mol_languages() {
  static std::string json;
  json = "[";
  for (const catalogue::Language& l : catalogue::Languages()) {
    json += (json.size() > 1 ? "," : "") + std::string("{\"code\":") + Quote(l.code) +
            ",\"name\":" + Quote(l.ownName) + ",\"rtl\":" + (l.rightToLeft ? "true" : "false") +
            "}";
  }
  json += "]";
  return json.c_str();
}

// The first shipped language of a comma-separated list in the browser's form ("de-AT,de,en"),
// or "en" when none is shipped.
EMSCRIPTEN_KEEPALIVE const char* mol_pick_language(const char* list) {
  static std::string picked;
  picked = "en";
  std::string_view rest(list ? list : "");
  while (!rest.empty()) {
    const std::string_view item = rest.substr(0, rest.find(','));
    rest = item.size() < rest.size() ? rest.substr(item.size() + 1) : std::string_view{};
    if (const std::string code = catalogue::Resolve(item); !code.empty()) {
      picked = code;
      break;
    }
  }
  return picked.c_str();
}

// Chooses the language of every text the program draws and gives the page. 1 when `code` is
// shipped; 0, changing nothing, when it is not. The page then reads mol_resources again and
// rebuilds its menus, tool bar and panels from them.
EMSCRIPTEN_KEEPALIVE int mol_set_language(const char* code) {
  if (!catalogue::SetLanguage(code ? code : "")) return 0;
  resources.clear();
  if (session) session->app.OnLanguageChanged();
  return 1;
}

EMSCRIPTEN_KEEPALIVE const char* mol_language() {
  static std::string code;
  code = catalogue::CurrentLanguage();
  return code.c_str();
}

// The translation of one of the page's own texts (its N_ strings) in the current language, or
// the text itself where the catalogue has none; `context` "" for a text without one.
EMSCRIPTEN_KEEPALIVE const char* mol_translate(const char* context, const char* msgid) {
  static std::string text;
  const std::string id(msgid ? msgid : "");
  text = context && *context ? std::string(C_(context, id.c_str())) : Tr(id);
  return text.c_str();
}

// `seed` < 0: the document seeds from the time. `manualClock`: the tick clock moves only with
// mol_tick, as in the command-line driver, so that a run can be repeated exactly.
EMSCRIPTEN_KEEPALIVE void mol_init(int width, int height, double seed, int manualClock) {
  if (manualClock) CTickClock::SetManual(0);
  std::function<std::uint32_t()> seeder;
  if (seed >= 0) seeder = [s = static_cast<std::uint32_t>(seed)] { return s; };
  session = std::make_unique<CWebSession>(std::move(seeder));
  session->SizeInsetBar(width);
  session->app.OnSize(width, height);
}

// The screen's density (the page's devicePixelRatio): the pictures beside the scene, the
// close-ups and the graph are drawn at its pixels. Before mol_start, or again whenever the
// zoom or the screen changes; then the pictures are drawn again.
EMSCRIPTEN_KEEPALIVE void mol_set_scale(double scale, int viewWidth) {
  if (!(scale > 0.0) || scale > 16.0) scale = 1.0;
  session->scale = scale;
  session->app.SetSceneScale(scale);
  session->panels.SetScale(scale);
  session->graph.SetScale(scale);
  session->SizeInsetBar(viewWidth);
}

// A bar the page shows at `zoom` times its size; the pictures are drawn again to match.
EMSCRIPTEN_KEEPALIVE void mol_set_bar_zoom(int bar, double zoom) {
  if (!(zoom > 0.0) || zoom > 8.0) zoom = 1.0;
  session->panels.SetZoom(bar, zoom);
}

EMSCRIPTEN_KEEPALIVE void mol_redraw_pictures() {
  session->app.View().DrawThermometer();
  session->app.Document().RefreshCounters();
  session->app.OnGraphResized();
  session->app.OnPaint();
}

EMSCRIPTEN_KEEPALIVE void mol_start() {
  session->app.InitInstance();
  session->app.OnPaint();
}

EMSCRIPTEN_KEEPALIVE void mol_resize(int width, int height) {
  session->SizeInsetBar(width);
  session->app.OnSize(width, height);
  session->app.OnPaint();
}

// A command from the menu or the tool bar; a button of a shown panel is clicked first.
EMSCRIPTEN_KEEPALIVE int mol_command(int id) {
  if (!session->app.IsCommand(id)) return 0;
  if (CKineboxDoc::IsPanelButton(id)) {
    const int bar = session->ShownBarWith(id);
    if (bar && !session->panels.ClickFromPage(bar, id)) return 1;
  }
  session->app.OnCommand(id);
  return 1;
}

EMSCRIPTEN_KEEPALIVE int mol_panel_click(int bar, int control) {
  if (!session->panels.ClickFromPage(bar, control)) return 0;
  session->app.OnCommand(control);
  return 1;
}

EMSCRIPTEN_KEEPALIVE int mol_key(const char* key) {
  return session->app.OnKey(key) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void mol_click(int x, int y) {
  session->app.OnLButtonDown(x, y);
}

EMSCRIPTEN_KEEPALIVE void mol_timer(int id) {
  session->app.OnTimer(id);
}

// `n` animation ticks under the hand-driven clock, as molarium-cli's ticks.
EMSCRIPTEN_KEEPALIVE void mol_tick(int n) {
  for (int i = 0; i < n; ++i) {
    CTickClock::Advance(CKineboxView::kAnimationPeriodMs);
    session->app.OnTimer(ID_TIMER_ANIMATION);
  }
}

// The same ticks, timed inside the module: milliseconds for all `n`, for the benchmarks.
// `show` 0: the pictures are not put on the page, which leaves Step and Draw alone.
EMSCRIPTEN_KEEPALIVE double mol_time_ticks(int n, int show) {
  web_bridge::SetShowing(show != 0);
  const double start = emscripten_get_now();
  mol_tick(n);
  const double ms = emscripten_get_now() - start;
  web_bridge::SetShowing(true);
  return ms;
}

// The current program's Step alone for `n` ticks, timed in milliseconds: the simulation's share
// of a tick, which the benchmark reports apart from the drawing and the canvas.
EMSCRIPTEN_KEEPALIVE double mol_time_steps(int n) {
  CProgram* current = session->app.Document().current;
  if (!current) return 0.0;
  const double start = emscripten_get_now();
  for (int i = 0; i < n; ++i) current->Step();
  return emscripten_get_now() - start;
}

// The view's ticks so far, however driven: a check counts them against the page's frames.
EMSCRIPTEN_KEEPALIVE double mol_ticks() {
  return static_cast<double>(session->app.View().Ticks());
}

// Bit 0: some part of the program handles the id; bit 1: enabled; bit 2: checked.
EMSCRIPTEN_KEEPALIVE int mol_query(int id) {
  bool handled = false;
  const CCommandState state = session->app.QueryCommand(id, &handled);
  return (handled ? 1 : 0) | (state.enabled ? 2 : 0) | (state.checked ? 4 : 0);
}

EMSCRIPTEN_KEEPALIVE void mol_graph_resize(int width, int height) {
  session->graph.Resize(width, height);
  session->app.OnGraphResized();
}

// The line the view shows to say what to do next (empty for none), valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* mol_hint() {
  static std::string hint;
  hint = session->app.Hint();
  return hint.c_str();
}

// The address's names, one "name\tvalue" a line; before mol_init. Returns "" or the message
// that says what is wrong and what is valid.
EMSCRIPTEN_KEEPALIVE const char* mol_read_link(const char* lines) {
  static std::string error;
  std::vector<std::pair<std::string, std::string>> pairs;
  std::string text = lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) pairs.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    at = end + 1;
  }
  link = CSimulationLink{};
  error = ReadSimulationLink(pairs, link);
  if (!error.empty()) link = CSimulationLink{};
  return error.c_str();
}

// What the address asked for: the chooser's code of its simulation ("" for none) and its
// seed (-1 for none).
EMSCRIPTEN_KEEPALIVE const char* mol_link_code() {
  const char* code = link.programId ? ChooserCodeFor(link.programId) : nullptr;
  return code ? code : "";
}

EMSCRIPTEN_KEEPALIVE double mol_link_seed() {
  return link.seed ? static_cast<double>(*link.seed) : -1.0;
}

// The address's settings, once its simulation is shown: each panel control as a click on the
// page would set it.
EMSCRIPTEN_KEEPALIVE void mol_apply_link() {
  ApplySimulationLink(session->app, link, [](int control) {
    const int bar = session->ShownBarWith(control);
    if (bar && session->panels.ClickFromPage(bar, control)) session->app.OnCommand(control);
  });
  session->app.OnPaint();
}

// The current simulation and its settings as an address's query ("" while none is shown),
// valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* mol_current_link() {
  static std::string query;
  query.clear();
  for (const auto& [name, value] : CurrentLink(session->app)) {
    query += (query.empty() ? "" : "&") + name + "=" + value;
  }
  return query.c_str();
}

// What a screen reader is told, valid until the next call: 0 the scene (the simulation, its
// speed, temperature and counts, which changes at most once every few seconds), 1 the counts
// alone, 2 the thermometer's reading, 3 what the close-ups show.
EMSCRIPTEN_KEEPALIVE const char* mol_spoken(int which) {
  static std::string text;
  text = which == 0   ? session->app.SpokenScene()
         : which == 1 ? session->app.SpokenCounts()
         : which == 2 ? session->app.SpokenTemperature()
                      : session->app.SpokenCloseUps();
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int mol_program() {
  const CProgram* current = session->app.Document().current;
  return current ? current->GetId() : 0;
}

}  // extern "C"

int main() {
  return 0;
}
