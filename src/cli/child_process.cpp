// SPDX-FileCopyrightText: 2026 The Molarium developers
//
// SPDX-License-Identifier: MIT

#include "cli/child_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

CChildProcess ForkChild(const std::function<int(int messageFd)>& work, bool captureErrors,
                        CChildExit exit, const char* who) {
  int msg[2];
  int err[2] = {-1, -1};
  if (::pipe(msg) != 0 || (captureErrors && ::pipe(err) != 0)) {
    throw std::runtime_error(std::string(who) + ": pipe failed");
  }
  // What is buffered would otherwise be written twice, once by each process.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error(std::string(who) + ": fork failed");
  if (pid == 0) {
    // A child never outlives its parent: were the parent killed (a test's time limit,
    // Ctrl+C), the child would otherwise run on to the end of its work.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(1);
    ::close(msg[0]);
    if (captureErrors) {
      ::close(err[0]);
      ::dup2(err[1], 2);
      ::close(err[1]);
    }
    const int code = work(msg[1]);
    if (exit == CChildExit::Immediate) ::_exit(code);
    std::fflush(nullptr);
    std::exit(code);
  }
  ::close(msg[1]);
  if (captureErrors) ::close(err[1]);
  return {pid, msg[0], err[0]};
}

void WriteAll(int fd, std::string_view text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the parent has gone; nothing to tell anyone
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

int WaitForChild(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}
