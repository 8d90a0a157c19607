// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "hosts/web/web_bridge.h"

#include <emscripten.h>

#include <cstddef>
#include <vector>

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

// clang-format off
EM_JS(void, js_show, (const char* target, const std::uint32_t* pixels, int w, int h, int x, int y), {
  Module.host.show(UTF8ToString(target), pixels, w, h, x, y);
});
// Each string crosses as a pointer into the module's memory and UTF8ToString copies it into a
// script string, so the caller's buffer only has to live for the call.
EM_JS(void, js_set_caption, (const char* caption), { Module.host.setCaption(UTF8ToString(caption)); });
EM_JS(void, js_show_tool_bar, (int shown), { Module.host.showToolBar(!!shown); });
EM_JS(void, js_show_bar, (int bar, int shown), { Module.host.showBar(bar, !!shown); });
// Flags cross the boundary as ints; `!!` turns each back into a script boolean.
EM_JS(void, js_set_control, (int bar, int control, int checked, int enabled, const char* text), {
  Module.host.setControl(bar, control, !!checked, !!enabled, UTF8ToString(text));
});
// The page later reports the timer's firing by calling the exported mol_timer with this same id.
EM_JS(void, js_set_timer, (int id, int period), { Module.host.setTimer(id, period); });
EM_JS(void, js_kill_timer, (int id), { Module.host.killTimer(id); });
EM_JS(void, js_play_sound, (const char* name), { Module.host.playSound(UTF8ToString(name)); });
// `pixels` is the buffer Rgba returns, already in R, G, B, A byte order.
EM_JS(void, js_set_clipboard, (const char* svg, const std::uint32_t* pixels, int w, int h), {
  Module.host.setClipboard(UTF8ToString(svg), pixels, w, h);
});
EM_JS(void, js_wait_cursor, (int on), { Module.host.waitCursor(!!on); });
EM_JS(void, js_open_url, (const char* url), { Module.host.openUrl(UTF8ToString(url)); });
EM_JS(void, js_set_full_screen, (int on), { Module.host.setFullScreen(!!on); });
EM_JS(void, js_show_graph, (int shown), { Module.host.showGraph(!!shown); });
EM_JS(void, js_close, (), { Module.host.close(); });
EM_JS(void, js_chooser_close, (), { Module.host.chooserClose(); });

// EM_ASYNC_JS suspends the program's stack until the page's promise resolves. The answer is copied
// into a block from _malloc, which the caller owns and must free, as ChooserNavigate does.
EM_ASYNC_JS(char*, js_chooser_navigate, (const char* url), {
  const next = await Module.host.chooserNavigate(UTF8ToString(url));
  const size = lengthBytesUTF8(next) + 1;
  const out = _malloc(size);
  stringToUTF8(next, out, size);
  return out;
});
EM_ASYNC_JS(void, js_about, (const char* url), { await Module.host.about(UTF8ToString(url)); });
// HEAP32 counts 4-byte words, so the byte address is shifted right by 2. `chosenFlags` is written
// only for a positive size, so on Cancel the caller's value stays as it was.
EM_ASYNC_JS(int, js_copy_dialog, (int size, int flags, int* chosenFlags), {
  const answer = await Module.host.copyDialog(size, flags);
  if (answer.size > 0) HEAP32[chosenFlags >> 2] = answer.flags;
  return answer.size;
});
// The program does not resume until the page's promise resolves.
EM_ASYNC_JS(void, js_message, (const char* text), { await Module.host.message(UTF8ToString(text)); });
// clang-format on

namespace {

// The program's pixels are 0xFFRRGGBB words, in memory B, G, R, A; a canvas takes R, G, B, A.
// Converting here, into a buffer kept from call to call, lets the page hand the canvas a view
// of the module's memory without touching each pixel in script.
// Four pixels at a time: the bytes of each swapped R for B, alpha set, as the loop below does
// one at a time.
const std::uint32_t* Rgba(const std::uint32_t* pixels, int width, int height) {
  // Kept from call to call and only ever grown, so the pointer returned stays valid only until the
  // next call, which may reallocate it; Show and SetClipboard share it.
  static std::vector<std::uint32_t> rgba;
  // Both factors are widened before multiplying, so the pixel count is not computed in int.
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (rgba.size() < n) rgba.resize(n);
  std::size_t i = 0;
#ifdef __wasm_simd128__
  // Alpha is forced to 0xFF in every pixel, whatever the source word holds there.
  const v128_t alpha = wasm_u32x4_splat(0xFF000000u);
  // Blocks of four; `i` carries over to the loop below, which finishes the rest. For n = 10 this
  // loop converts 0 to 7 and the loop below converts 8 and 9.
  for (; i + 4 <= n; i += 4) {
    const v128_t p = wasm_v128_load(pixels + i);
    // Within each 4-byte group bytes 0 and 2 change places and bytes 1 and 3 stay: 0xFF112233 in
    // memory is 33 22 11 FF and becomes 11 22 33 FF.
    const v128_t swapped =
        wasm_i8x16_shuffle(p, p, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    wasm_v128_store(rgba.data() + i, wasm_v128_or(swapped, alpha));
  }
#endif
  // Worked example: p = 0x00112233 gives 0xFF000000 | 0x2200 | 0x11 | 0x330000 = 0xFF332211, with
  // R and B exchanged and alpha set.
  for (; i < n; ++i) {
    const std::uint32_t p = pixels[i];
    rgba[i] = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
  }
  return rgba.data();
}

// Starts true; only Show consults it, so clipboard pictures are converted and passed on even while
// showing is off.
bool showing = true;

}  // namespace

namespace web_bridge {

void Show(const std::string& target, const std::uint32_t* pixels, int width, int height, int x,
          int y) {
  // With showing off, the conversion is skipped as well, so neither it nor the canvas counts in a
  // benchmark.
  if (!showing) return;
  js_show(target.c_str(), Rgba(pixels, width, height), width, height, x, y);
}
void SetShowing(bool on) {
  showing = on;
}
void SetCaption(const std::string& caption) {
  js_set_caption(caption.c_str());
}
void ShowToolBar(bool shown) {
  js_show_tool_bar(shown);
}
void ShowBar(int bar, bool shown) {
  js_show_bar(bar, shown);
}
void SetControl(int bar, int control, bool checked, bool enabled, const std::string& text) {
  js_set_control(bar, control, checked, enabled, text.c_str());
}
void SetTimer(int id, int periodMs) {
  js_set_timer(id, periodMs);
}
void KillTimer(int id) {
  js_kill_timer(id);
}
void PlaySound(const std::string& name) {
  js_play_sound(name.c_str());
}
void SetClipboard(const std::string& svg, const std::uint32_t* pixels, int width, int height) {
  // Converted into the same shared buffer that Show uses.
  js_set_clipboard(svg.c_str(), Rgba(pixels, width, height), width, height);
}
void WaitCursor(bool on) {
  js_wait_cursor(on);
}
void OpenUrl(const std::string& url) {
  js_open_url(url.c_str());
}
void SetFullScreen(bool on) {
  js_set_full_screen(on);
}
void ShowGraph(bool shown) {
  js_show_graph(shown);
}
void Close() {
  js_close();
}

std::string ChooserNavigate(const std::string& url) {
  char* next = js_chooser_navigate(url.c_str());
  // A null answer becomes "", the same as a dialog closed without a choice.
  std::string result = next ? next : "";
  // The block came from _malloc in js_chooser_navigate; std::free of a null pointer does nothing.
  std::free(next);
  return result;
}
void ChooserClose() {
  js_chooser_close();
}
void About(const std::string& url) {
  js_about(url.c_str());
}
int CopyDialog(int size, int flags, int* chosenFlags) {
  // `chosenFlags` is filled in only when the returned size is positive.
  return js_copy_dialog(size, flags, chosenFlags);
}
void Message(const std::string& text) {
  js_message(text.c_str());
}

}  // namespace web_bridge
