// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Arbitrary text through the script parser, a line at a time. Each line must either be
// refused with a CCliError that says why, or give an action whose arguments lie in the
// ranges the runner relies on. A crash, a sanitizer report, another exception or an action
// out of range is a finding.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/kinebox_view.h"
#include "cli/cli_error.h"
#include "cli/script_parser.h"
#include "framework/command_ids.h"

namespace {

void Expect(bool ok) {
  if (!ok) __builtin_trap();
}

bool Within(long long v, long long min, long long max) {
  return v >= min && v <= max;
}

void CheckAction(const CScriptAction& a) {
  switch (a.verb) {
    case CScriptAction::Choose:
      Expect(a.links.size() <= 64);
      for (const std::string& link : a.links) {
        Expect(link.size() > 1 && (link[0] == '#' || link.find("://") != std::string::npos));
      }
      break;
    case CScriptAction::Copy:
      if (a.copyChosen) Expect(CKineboxView::IsCopySize(a.copy.imageSize));
      break;
    case CScriptAction::Resize:
      Expect(Within(a.a, 0, 4096) && Within(a.b, 0, 4096));
      break;
    case CScriptAction::Command:
      Expect(Within(a.a, INT_MIN, INT_MAX));
      break;
    case CScriptAction::Select:
      Expect(Within(a.a, 0, 65535));
      break;
    case CScriptAction::Tick:
      Expect(Within(a.a, 0, 10'000'000));
      break;
    case CScriptAction::Timer:
      Expect(a.a == ID_TIMER_ANIMATION || a.a == ID_TIMER_COOL || a.a == ID_TIMER_HEAT ||
             a.a == ID_TIMER_RESUME);
      Expect(Within(a.b, 0, 10'000'000));
      break;
    case CScriptAction::Wait:
      Expect(Within(a.a, 0, UINT32_MAX));
      break;
    case CScriptAction::Temperature:
      Expect(Within(a.a, 1, 120));
      break;
    case CScriptAction::Click:
      Expect(Within(a.a, -1'000'000, 1'000'000) && Within(a.b, -1'000'000, 1'000'000));
      break;
    default:
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    try {
      CheckAction(ParseScriptLine(text.substr(start, end - start)));
    } catch (const CCliError& e) {
      Expect(e.what()[0] != '\0');
    }
    start = end + 1;
  }
  return 0;
}
