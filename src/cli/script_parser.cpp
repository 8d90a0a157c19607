// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "cli/script_parser.h"

#include <climits>
#include <sstream>

#include "app/kinebox_view.h"
#include "app/resource_tables.h"
#include "cli/cli_error.h"
#include "framework/command_ids.h"

namespace {

// Upper bounds for script arguments; a tick or timer count above ten million is rejected while the
// line is parsed, before anything runs.
constexpr long long kMaxCount = 10'000'000;
// One day in milliseconds, the longest single wait a line may ask for.
constexpr long long kMaxWaitMs = 24LL * 60 * 60 * 1000;
constexpr long long kMaxClient = 4096;
// Click coordinates may lie outside the client area, even negative, but are kept within this
// bound.
constexpr long long kMaxCoordinate = 1'000'000;

std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  return tokens;
}

// The verb itself is not an argument, so t.size() - 1 is compared; t always holds at least the
// verb here, because blank lines return before any verb is checked.
void Arity(const std::vector<std::string>& t, std::size_t min, std::size_t max) {
  if (t.size() - 1 < min || t.size() - 1 > max) {
    throw CCliError(
        "'" + t[0] + "' takes " +
        (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
        " argument" + (max == 1 ? "" : "s"));
  }
}

// Only the view's four timers may be fired by hand; other ids are refused while the line is parsed
// instead of being passed to the session.
bool IsViewTimer(long long id) {
  return id == ID_TIMER_ANIMATION || id == ID_TIMER_COOL || id == ID_TIMER_HEAT ||
         id == ID_TIMER_RESUME;
}

}  // namespace

// Splits on whitespace, so extra spaces and tabs between tokens do not matter.
CScriptAction ParseScriptLine(const std::string& line) {
  CScriptAction a;
  const std::vector<std::string> t = Tokens(line);
  // A line whose first token starts with "#" is a comment even without a space after it; the
  // returned action keeps verb None.
  if (t.empty() || t[0].starts_with("#")) return a;
  const std::string& verb = t[0];

  if (verb == "choose") {
    Arity(t, 1, 64);
    a.verb = CScriptAction::Choose;
    // "choose cancel" leaves links empty, and that empty list is what tells the queued chooser to
    // close without a choice.
    if (t.size() == 2 && t[1] == "cancel") return a;
    for (std::size_t i = 1; i < t.size(); ++i) {
      // A bare code such as 3-1 becomes the anchor "#3-1"; any token that holds "://" is kept
      // whole as a URL.
      a.links.push_back(t[i].find("://") != std::string::npos ? t[i] : "#" + t[i]);
    }
  } else if (verb == "copy") {
    a.verb = CScriptAction::Copy;
    // The cancel form is checked before Arity, since it has one argument where a real answer has
    // three; copyChosen stays false for it.
    if (t.size() == 2 && t[1] == "cancel") return a;
    Arity(t, 3, 3);
    // The wide first range only checks that the number is readable; IsCopySize then limits it to
    // the sizes the view offers.
    const long long size = ParseInteger(t[1], 0, 1'000'000, "copy size");
    if (!CKineboxView::IsCopySize(static_cast<int>(size)))
      throw CCliError("copy size must be 320, 640, 1024 or 2048");
    a.copyChosen = true;
    a.copy.imageSize = static_cast<int>(size);
    a.copy.spheres3d = ParseInteger(t[2], 0, 1, "copy 3D spheres") != 0;
    a.copy.reverseContrast = ParseInteger(t[3], 0, 1, "copy reverse contrast") != 0;
  } else if (verb == "resize") {
    Arity(t, 2, 2);
    a.verb = CScriptAction::Resize;
    a.a = ParseInteger(t[1], 0, kMaxClient, "width");
    a.b = ParseInteger(t[2], 0, kMaxClient, "height");
  } else if (verb == "command") {
    Arity(t, 1, 1);
    a.verb = CScriptAction::Command;
    // Any int is accepted here; whether anything handles the id is found out only when the runner
    // sends it.
    a.a = ParseInteger(t[1], INT_MIN, INT_MAX, "command id");
  } else if (verb == "select") {
    Arity(t, 1, 1);
    a.verb = CScriptAction::Select;
    a.a = ParseInteger(t[1], 0, 65535, "program id");
  } else if (verb == "tick") {
    Arity(t, 0, 1);
    a.verb = CScriptAction::Tick;
    // A bare "tick" means one tick; "tick 0" is allowed and does nothing.
    a.a = t.size() > 1 ? ParseInteger(t[1], 0, kMaxCount, "tick count") : 1;
  } else if (verb == "timer") {
    Arity(t, 1, 2);
    a.verb = CScriptAction::Timer;
    a.a = ParseInteger(t[1], 0, 65535, "timer id");
    // The id is range-checked first, so a malformed or huge number gets the range message and not
    // this one.
    if (!IsViewTimer(a.a)) throw CCliError("unknown timer id " + t[1]);
    a.b = t.size() > 2 ? ParseInteger(t[2], 0, kMaxCount, "timer count") : 1;
  } else if (verb == "wait") {
    Arity(t, 1, 1);
    a.verb = CScriptAction::Wait;
    a.a = ParseInteger(t[1], 0, kMaxWaitMs, "milliseconds");
  } else if (verb == "click") {
    Arity(t, 2, 2);
    a.verb = CScriptAction::Click;
    a.a = ParseInteger(t[1], -kMaxCoordinate, kMaxCoordinate, "x");
    a.b = ParseInteger(t[2], -kMaxCoordinate, kMaxCoordinate, "y");
  } else if (verb == "snapshot") {
    Arity(t, 0, 0);
    a.verb = CScriptAction::Snapshot;
  } else if (verb == "check") {
    Arity(t, 0, 0);
    a.verb = CScriptAction::Check;
  } else if (verb == "temperature") {
    Arity(t, 1, 1);
    a.verb = CScriptAction::Temperature;
    a.a = ParseInteger(t[1], 1, 120, "temperature");
  } else if (verb == "plausible") {
    Arity(t, 0, 0);
    a.verb = CScriptAction::Plausible;
  } else if (verb == "key") {
    Arity(t, 1, 1);
    a.verb = CScriptAction::Key;
    a.key = t[1];
    // A misspelt key would otherwise do nothing without a word.
    if (a.key != kLeaveFullScreenKey && CommandForKey(a.key) == 0) {
      throw CCliError("unknown key '" + a.key + "'");
    }
  } else {
    throw CCliError("unknown action '" + verb + "'");
  }
  return a;
}
