#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Molarium developers
#
# SPDX-License-Identifier: MIT

"""The real window as a screen reader finds it: the desktop program on its own X server (Xvfb)
and session bus, its accessibility tree read through AT-SPI. The tool bar's buttons must be
named with their keys, the thermometer must read its temperature, and the scene must describe
the simulation, its speed, temperature and counts.

    atspi_tree_test.py PATH_TO_MOLARIUM

Every process it starts (the X server, the bus, the program, and whatever the bus starts for
accessibility) has ended when it returns: it adopts its orphaned descendants and waits for
them."""

import ctypes
import os
import re
import signal
import subprocess
import sys
import time

SIMULATION = "3-1"  # Simple Reaction: a panel with counts
TITLE = "Simple Reaction"
TOOL_BUTTONS = [
    "Select New Simulation (Ctrl+O)", "Restart Simulation (F5)", "Stop (Ctrl+0)",
    "Slow (Ctrl+1)", "Normal (Ctrl+2)", "Fast (Ctrl+3)", "Step Up (PgUp)",
    "Step Down (PgDown)", "Heat Up Slowly (Ctrl+PgUp)", "Cool Down Slowly (Ctrl+PgDown)",
    "Show Particle Key (Ctrl+K)", "Label Particles (Ctrl+L)",
]
# Polls of the tree before giving up on something that never comes; each poll is one walk.
POLLS = 300
PR_SET_CHILD_SUBREAPER = 36

failures = []


def fail(message):
    failures.append(message)
    print("FAIL " + message, flush=True)


def read_line_from(fd):
    """One line written by a child on the pipe `fd` (a display number, a bus address)."""
    data = b""
    while not data.endswith(b"\n"):
        chunk = os.read(fd, 256)
        if not chunk:
            break
        data += chunk
    os.close(fd)
    return data.decode().strip()


def start_with_pipe(argv, option_for_fd, env=None):
    """Starts argv with a pipe's write end passed as `option_for_fd`(fd); returns the process
    and the line it writes there."""
    r, w = os.pipe()
    proc = subprocess.Popen(argv + [option_for_fd(w)], pass_fds=(w,), env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    return proc, read_line_from(r)


def walk(node, out, depth=0):
    if node is None or depth > 40:
        return
    try:
        out.append((node.getRoleName(), node.name or "", node.description or ""))
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i), out, depth + 1)
    except Exception:  # a node that went away while it was read: the next poll reads again
        pass


def check_tree(pyatspi, program):
    desktop = pyatspi.Registry.getDesktop(0)
    app = None
    for polls in range(POLLS):
        if program.poll() is not None:
            fail("the program ended before its tree could be read (status %s)"
                 % program.returncode)
            return
        for i in range(desktop.childCount):
            child = desktop.getChildAtIndex(i)
            if child is not None and (child.name or "").lower() == "molarium":
                app = child
        if app is not None:
            nodes = []
            walk(app, nodes)
            scene = [d for (_, n, d) in nodes if n == "Scene"]
            if scene and scene[0].startswith(TITLE):
                break
        time.sleep(0.2)
    else:
        fail("the program never showed %s in its accessibility tree" % TITLE)
        return

    names = [n for (_, n, _) in nodes]
    for button in TOOL_BUTTONS:
        if button not in names:
            fail("no tool bar button named %r" % button)
    # The picture itself (its dock bears the same name but says nothing).
    thermometer = [d for (_, n, d) in nodes if n == "Thermometer" and d]
    if not thermometer or not re.fullmatch(r"Temperature \d+ of 120", thermometer[0]):
        fail("the thermometer reads %r" % (thermometer[0] if thermometer else None))
    scene = [d for (_, n, d) in nodes if n == "Scene"][0]
    print("scene: " + scene, flush=True)
    # Simulation, speed, temperature and counts.
    if not re.match(re.escape(TITLE) + r", (stopped|slow|normal speed|fast), temperature \d+, "
                    r"\w[\w ]* \d+", scene):
        fail("the scene's description %r does not name speed, temperature and counts" % scene)
    counts = [d for (_, n, d) in nodes if n == "Counts" and d]
    if not counts or counts[0] not in scene:
        fail("the counts read %r, not what the scene says" % (counts[0] if counts else None))


def stop(proc):
    if proc is not None and proc.poll() is None:
        proc.terminate()
    if proc is not None:
        proc.wait()


def children():
    me = str(os.getpid())
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[1] == me:
            found.append(int(pid))
    return found


def reap_descendants():
    """Ends and waits for every process left over: each is adopted here when its parent ends,
    is asked to end, and is made to if it has not after many rounds."""
    asked = set()
    for round_ in range(600):
        for pid in children():
            try:
                if pid not in asked:
                    os.kill(pid, signal.SIGTERM)
                    asked.add(pid)
                elif round_ >= 300:
                    os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        try:
            while os.waitpid(-1, os.WNOHANG)[0] != 0:
                pass
        except ChildProcessError:
            return  # no child left
        time.sleep(0.05)
    fail("processes left running: %s" % children())


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])
    try:
        import gi  # noqa: F401
    except ImportError:
        print("FAIL python3-gi is missing: run tools/setup.sh")
        return 1
    # Whatever the bus starts for accessibility is adopted here when the bus ends.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)

    xvfb = bus = app = None
    try:
        xvfb, display = start_with_pipe(
            ["Xvfb", "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-displayfd"],
            lambda fd: str(fd))
        if not display.isdigit():
            fail("Xvfb did not start")
            return 1
        bus, address = start_with_pipe(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile"],
            lambda fd: "--print-address=%d" % fd)
        if not address:
            fail("the session bus did not start")
            return 1
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        # Never the accessibility bus of a desktop the test happens to run in.
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        os.environ["DISPLAY"] = ":" + display
        env = dict(os.environ)
        env.update({"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                    "QT_ACCESSIBILITY": "1", "NO_AT_BRIDGE": "0"})
        app = subprocess.Popen([program, "--simulation", SIMULATION], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        import pyatspi  # after the bus address is set: it connects on import
        check_tree(pyatspi, app)
        if app.poll() is not None:
            fail("the program ended on its own (status %s)" % app.returncode)
    finally:
        stop(app)
        stop(bus)
        stop(xvfb)
        reap_descendants()
    if failures:
        return 1
    print("OK the accessibility tree names the controls and describes the scene")
    return 0


if __name__ == "__main__":
    sys.exit(main())
