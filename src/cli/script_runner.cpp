#include "cli/script_runner.h"

#include <climits>
#include <sstream>
#include <vector>

#include "app/command_ids.h"
#include "app/program_table.h"
#include "cli/cli_error.h"

namespace {

constexpr long long kMaxCount = 10'000'000;
constexpr long long kMaxWaitMs = 24LL * 60 * 60 * 1000;
constexpr long long kMaxClient = 4096;
constexpr long long kMaxCoordinate = 1'000'000;

std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  return tokens;
}

void Arity(const std::vector<std::string>& t, std::size_t min, std::size_t max) {
  if (t.size() - 1 < min || t.size() - 1 > max) {
    throw CCliError(
        "'" + t[0] + "' takes " +
        (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
        " argument" + (max == 1 ? "" : "s"));
  }
}

bool IsViewTimer(long long id) {
  return id == ID_TIMER_ANIMATION || id == ID_TIMER_COOL || id == ID_TIMER_HEAT ||
         id == ID_TIMER_RESUME;
}

}  // namespace

void CScriptRunner::Run(std::istream& in, const std::string& name) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    try {
      if (!RunLine(line)) return;
    } catch (const CCliError& e) {
      throw CCliError(name + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  if (in.bad()) throw CCliError(name + ": read error");
  session_.Start();
}

bool CScriptRunner::RunLine(const std::string& line) {
  const std::vector<std::string> t = Tokens(line);
  if (t.empty() || t[0].starts_with("#")) return true;
  const std::string& verb = t[0];

  // Answers and the window's size may come before the program starts.
  if (verb == "choose") {
    Arity(t, 1, 64);
    if (t.size() == 2 && t[1] == "cancel") {
      session_.dialogs.QueueChooser({});
    } else {
      std::vector<std::string> links;
      for (std::size_t i = 1; i < t.size(); ++i) {
        links.push_back(t[i].find("://") != std::string::npos ? t[i] : "#" + t[i]);
      }
      session_.dialogs.QueueChooser(std::move(links));
    }
    return true;
  }
  if (verb == "copy") {
    if (t.size() == 2 && t[1] == "cancel") {
      session_.dialogs.QueueCopy(std::nullopt);
      return true;
    }
    Arity(t, 3, 3);
    const long long size = ParseInteger(t[1], 0, 1'000'000, "copy size");
    if (!CKineboxView::IsCopySize(static_cast<int>(size)))
      throw CCliError("copy size must be 320, 640, 1024 or 2048");
    CCopyOptions options;
    options.imageSize = static_cast<int>(size);
    options.spheres3d = ParseInteger(t[2], 0, 1, "copy 3D spheres") != 0;
    options.reverseContrast = ParseInteger(t[3], 0, 1, "copy reverse contrast") != 0;
    session_.dialogs.QueueCopy(options);
    return true;
  }
  if (verb == "resize") {
    Arity(t, 2, 2);
    const int w = static_cast<int>(ParseInteger(t[1], 0, kMaxClient, "width"));
    const int h = static_cast<int>(ParseInteger(t[2], 0, kMaxClient, "height"));
    session_.Resize(w, h);
    return true;
  }

  // Everything else happens in the running program.
  const auto start = [this] { session_.Start(); };
  if (verb == "command") {
    Arity(t, 1, 1);
    const int id = static_cast<int>(ParseInteger(t[1], INT_MIN, INT_MAX, "command id"));
    start();
    if (!session_.Command(id)) throw CCliError("unknown command id " + t[1]);
  } else if (verb == "select") {
    Arity(t, 1, 1);
    const int id = static_cast<int>(ParseInteger(t[1], 0, 65535, "program id"));
    if (!FindProgramRow(id)) throw CCliError("unknown program id " + t[1]);
    if (!CHeadlessSession::CodeFor(id)) {
      throw CCliError("program " + t[1] + " has no chooser code");
    }
    start();
    session_.Select(id);
  } else if (verb == "tick") {
    Arity(t, 0, 1);
    const long long n = t.size() > 1 ? ParseInteger(t[1], 0, kMaxCount, "tick count") : 1;
    start();
    session_.Tick(static_cast<int>(n));
  } else if (verb == "timer") {
    Arity(t, 1, 2);
    const long long id = ParseInteger(t[1], 0, 65535, "timer id");
    if (!IsViewTimer(id)) throw CCliError("unknown timer id " + t[1]);
    const long long n = t.size() > 2 ? ParseInteger(t[2], 0, kMaxCount, "timer count") : 1;
    start();
    session_.FireTimer(static_cast<int>(id), static_cast<int>(n));
  } else if (verb == "wait") {
    Arity(t, 1, 1);
    const long long ms = ParseInteger(t[1], 0, kMaxWaitMs, "milliseconds");
    start();
    session_.Wait(static_cast<std::uint32_t>(ms));
  } else if (verb == "click") {
    Arity(t, 2, 2);
    const int x = static_cast<int>(ParseInteger(t[1], -kMaxCoordinate, kMaxCoordinate, "x"));
    const int y = static_cast<int>(ParseInteger(t[2], -kMaxCoordinate, kMaxCoordinate, "y"));
    start();
    session_.Click(x, y);
  } else if (verb == "snapshot") {
    Arity(t, 0, 0);
    start();
    out_ << session_.Snapshot() << '\n' << std::flush;
  } else {
    throw CCliError("unknown action '" + verb + "'");
  }
  return !session_.frame.Closed();
}
