// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

// Child processes for soak and sweep: each run happens in a forked child, so that a crash,
// a hang or a sanitizer's report ends that run only and the parent can say which one it was.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string_view>

// The parent's side of a forked child.
struct CChildProcess {
  pid_t pid = -1;
  int messages = -1;  // the read end of the pipe the child writes its messages to
  int errors = -1;    // the read end of the child's standard error, or -1 when not captured
};

// How the child leaves once its work is done.
enum class CChildExit {
  Normal,     // through exit(), so that the leak checker looks at the session's remains
  Immediate,  // through _exit(), running no exit handlers
};

// Forks a child that never outlives this process. The child runs `work` with the write end
// of its message pipe and exits with the status `work` returns. With `captureErrors` its
// standard error comes back through a second pipe. `who` names the caller in an error.
CChildProcess ForkChild(const std::function<int(int messageFd)>& work, bool captureErrors,
                        CChildExit exit, const char* who);

// Writes all of `text` to `fd`; stops quietly when the reader has gone.
void WriteAll(int fd, std::string_view text);

// Waits for the child to end, through interruptions, and returns its wait status.
int WaitForChild(pid_t pid);
