"""A throw-away desktop for driving Velmorıcı from outside, as a person does.

Every scenario process builds its own desktop: a virtual X display with its
own number, a window manager, optionally a tray host, its own D-Bus session
(which brings the accessibility bus up on demand), a temporary HOME with XDG
folders, a program folder holding a copy of the executable (so the marker
file and the lock never leak between tests) and an ALSA configuration that
captures every sample the program plays into a file.

The program is driven through its tray icon (xdotool) and the accessibility
bus (AT-SPI, as a screen reader sees it). Whatever happens, every process the
desktop started is ended: each is started in a process group of its own, and
a last sweep looks for any process that carries this run's marker in its
environment (D-Bus starts the accessibility bus on its own).
"""

import contextlib
import datetime
import glob
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback
import uuid

SKIP_RETURN_CODE = 77

# Every tool a desktop needs; trayer only where a tray host is wanted.
TOOLS = ["Xvfb", "openbox", "xdotool", "xprop", "import", "dbus-daemon"]
TRAY_TOOLS = ["trayer"]

EXECUTABLE = "velmorici"
APPLICATION = "Velmorıcı"
MAIN_TITLE = "Velmorıcı"

# At 48000 Hz mono S16_LE one 50 ms tone is 2400 samples.
CAPTURE_RATE = 48000
TONE_SAMPLES = 2400


def _end_with_parent():
    """In a child before exec: killed when the scenario process dies, whatever kills it."""
    import ctypes
    with contextlib.suppress(Exception):
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    os.setsid()


class ScenarioFailure(Exception):
    """A check of a scenario did not hold; the message names scenario and step."""


def skip_unless_tools(tray=True):
    """Ends the process with the skip code when a required tool is missing."""
    missing = [t for t in TOOLS + (TRAY_TOOLS if tray else []) if shutil.which(t) is None]
    try:
        import pyatspi  # noqa: F401  (only whether it is there)
    except ImportError:
        missing.append("pyatspi (python3-pyatspi, run with /usr/bin/python3)")
    if not os.path.isfile("/usr/share/alsa/alsa.conf"):
        missing.append("/usr/share/alsa/alsa.conf (alsa-utils / libasound2)")
    if missing:
        print("SKIP: missing " + ", ".join(missing) + "; scripts/install-deps.sh installs them")
        sys.exit(SKIP_RETURN_CODE)


def wait_for(condition, timeout, interval=0.2, what=None):
    """Polls condition() until it returns something true; returns that value.

    Raises ScenarioFailure naming `what` when the time runs out."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except Exception as error:  # an AT-SPI object may vanish while we look
            last_error = error
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            raise ScenarioFailure(f"timed out after {timeout:g} s waiting for "
                                  f"{what or getattr(condition, '__name__', 'a condition')}{detail}")
        time.sleep(interval)


def exactly(count, items):
    """items when there are exactly `count` of them, else None (for wait_for)."""
    return items if len(items) == count else None


def check(condition, message):
    if not condition:
        raise ScenarioFailure(message)


class Program:
    """One started copy of the program, with its output kept in a file."""

    def __init__(self, process, log_path, arguments):
        self.process = process
        self.log_path = log_path
        self.arguments = arguments

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def wait_end(self, timeout):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise ScenarioFailure(f"the program (pid {self.pid}) still runs after {timeout:g} s")

    def check_ended_normally(self, timeout):
        """Waits for the end; a crash or an error code fails the step."""
        code = self.wait_end(timeout)
        if code < 0:
            raise ScenarioFailure(f"the program (pid {self.pid}) was killed by "
                                  f"{signal.Signals(-code).name} instead of ending normally")
        if code != 0:
            raise ScenarioFailure(f"the program (pid {self.pid}) ended with exit code {code}")

    def output(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return log.read()
        except OSError:
            return ""


class Desktop:
    """A desktop for one scenario process; use it as a context manager."""

    def __init__(self, group, program, artefacts, tray=True, size="1024x768", in_place=False,
                 home=None):
        """in_place runs the program where it is (an installed one) instead of a
        copy; home is a HOME folder that outlives the desktop, for checks after it."""
        self.group = group
        self.source_program = os.path.abspath(program)
        self.artefacts_root = os.path.abspath(artefacts)
        self.tray = tray
        self.size = size
        self.in_place = in_place
        self.kept_home = os.path.abspath(home) if home else None
        self.marker = "velmorici-e2e-" + uuid.uuid4().hex
        self.processes = []          # (name, Popen) of everything started here
        self.programs = []
        self.scenario = None
        self.step_text = None
        self.shot_count = 0
        self.started = time.monotonic()
        self.pyatspi = None
        self.root = None
        self.display = None

    # ---- building and tearing down -----------------------------------

    def __enter__(self):
        try:
            self._build()
        except BaseException:
            self._log_exception()
            self.close()
            raise
        return self

    def __exit__(self, kind, value, tb):
        signal.alarm(0)  # the cleanup must run to its end
        failed = kind is not None
        if failed:
            self._record_failure(value)
        leftovers = self.close()
        if leftovers and not failed:
            raise ScenarioFailure(f"[{self.group}] processes left behind after cleanup: {leftovers}")
        return False

    def _build(self):
        self.root = tempfile.mkdtemp(prefix="velmorici-e2e-")
        self.group_dir = os.path.join(self.artefacts_root, self.group)
        shutil.rmtree(self.group_dir, ignore_errors=True)
        os.makedirs(self.group_dir)
        home = self.kept_home or os.path.join(self.root, "home")
        self.home = self._folder(home)
        self.config_home = self._folder(os.path.join(home, ".config"))
        self.data_home = self._folder(os.path.join(home, ".local/share"))
        self.cache_home = self._folder(os.path.join(home, ".cache"))
        self.runtime_dir = self._folder("runtime")
        os.chmod(self.runtime_dir, 0o700)
        if self.in_place:
            self.program_dir = os.path.dirname(self.source_program)
            self.program_path = self.source_program
        else:
            self.program_dir = self._folder("program")
            self.program_path = os.path.join(self.program_dir, EXECUTABLE)
            shutil.copy2(self.source_program, self.program_path)
        self.capture_dir = self._folder("capture")
        self.capture_raw = os.path.join(self.capture_dir, "cap.raw")
        alsa_conf = os.path.join(self.capture_dir, "capture.conf")
        with open(alsa_conf, "w", encoding="utf-8") as conf:
            conf.write('pcm.!default {\n    type file\n    slave.pcm { type null }\n'
                       f'    file "{self.capture_raw}"\n    format "raw"\n'
                       '    truncate false\n}\n')

        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("DBUS_", "AT_SPI", "XDG_", "WAYLAND", "QT_", "DISPLAY",
                                    "XAUTHORITY", "SESSION_MANAGER", "GTK_", "ALSA_"))}
        env.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config_home,
            "XDG_DATA_HOME": self.data_home,
            "XDG_CACHE_HOME": self.cache_home,
            "XDG_RUNTIME_DIR": self.runtime_dir,
            "LC_ALL": "C.UTF-8",
            "LANG": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "ALSA_CONFIG_PATH": "/usr/share/alsa/alsa.conf:" + alsa_conf,
            "VELMORICI_E2E_RUN": self.marker,
        })
        self.env = env

        self._start_display()
        self._start_session_bus()
        self._start("openbox", ["openbox"])
        wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.x(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check_rc=False),
            15, what="the window manager to run")
        if self.tray:
            self._start("trayer", ["trayer", "--edge", "top", "--align", "right",
                                   "--widthtype", "request", "--height", "24",
                                   "--SetDockType", "true", "--transparent", "false",
                                   "--tint", "0x4060a0"])
            wait_for(lambda: self.x(["xdotool", "search", "--onlyvisible", "--classname",
                                     "^panel$"], check_rc=False).strip()
                     or self.x(["xdotool", "search", "--onlyvisible", "--name", "^panel$"],
                               check_rc=False).strip(),
                     15, what="the tray host (trayer) to show")

        # This process talks to the same session and accessibility bus.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "HOME",
                    "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            os.environ[key] = self.env[key]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    def _folder(self, relative):
        path = os.path.join(self.root, relative)
        os.makedirs(path, exist_ok=True)
        return path

    def _start_display(self):
        read_end, write_end = os.pipe()
        log = open(os.path.join(self.group_dir, "Xvfb.log"), "wb")
        process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.size + "x24",
             "-nolisten", "tcp", "-noreset"],
            stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
            pass_fds=[write_end], env=self.env, preexec_fn=_end_with_parent)
        os.close(write_end)
        log.close()
        self.processes.append(("Xvfb", process))
        text = b""
        deadline = time.monotonic() + 20
        while not text.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 0.5)
            if ready:
                chunk = os.read(read_end, 64)
                if not chunk:
                    break
                text += chunk
        os.close(read_end)
        if not text.strip():
            raise ScenarioFailure(f"[{self.group}] Xvfb gave no display number")
        self.display = ":" + text.decode().strip()
        self.env["DISPLAY"] = self.display

    def _start_session_bus(self):
        read_end, write_end = os.pipe()
        socket = os.path.join(self.runtime_dir, "bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + socket
        log = open(os.path.join(self.group_dir, "dbus.log"), "wb")
        process = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile",
             "--address=unix:path=" + socket, f"--print-address={write_end}"],
            stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
            pass_fds=[write_end], env=self.env, preexec_fn=_end_with_parent)
        os.close(write_end)
        log.close()
        self.processes.append(("dbus-daemon", process))
        ready, _, _ = select.select([read_end], [], [], 20)
        address = os.read(read_end, 4096).decode().strip() if ready else ""
        os.close(read_end)
        if not address:
            raise ScenarioFailure(f"[{self.group}] the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def start_helper(self, name, argv):
        """Starts another program on this desktop (ended with it)."""
        process, _ = self._start(name, argv)
        return process

    def _start(self, name, argv, log_name=None, env=None):
        log_path = os.path.join(self.group_dir, (log_name or name) + ".log")
        log = open(log_path, "ab")
        process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT, env=env or self.env,
                                   preexec_fn=_end_with_parent)
        log.close()
        self.processes.append((name, process))
        return process, log_path

    def close(self):
        """Ends every process of this desktop; returns what survived (pid list)."""
        # The program first, gently, so that it can let go of the tray.
        for name, process in reversed(self.processes):
            self._end_group(process, signal.SIGTERM)
        deadline = time.monotonic() + 5
        for name, process in self.processes:
            try:
                process.wait(max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                self._end_group(process, signal.SIGKILL)
                with contextlib.suppress(subprocess.TimeoutExpired):
                    process.wait(3)
        # D-Bus starts the accessibility bus by itself, outside our groups.
        for sig in (signal.SIGTERM, signal.SIGKILL):
            strays = self.marked_processes()
            for pid in strays:
                with contextlib.suppress(ProcessLookupError, PermissionError):
                    os.kill(pid, sig)
            if strays:
                wait_for_gone = time.monotonic() + 3
                while self.marked_processes() and time.monotonic() < wait_for_gone:
                    time.sleep(0.1)
        leftovers = self.marked_processes()
        if self.root:
            shutil.rmtree(self.root, ignore_errors=True)
            self.root = None
        return leftovers

    @staticmethod
    def _end_group(process, sig):
        if process.poll() is not None:
            return
        with contextlib.suppress(ProcessLookupError, PermissionError):
            os.killpg(process.pid, sig)

    def marked_processes(self):
        """Pids of the processes (other than this one) that carry this run's marker."""
        needle = ("VELMORICI_E2E_RUN=" + self.marker).encode()
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as environ:
                    if needle in environ.read().split(b"\0"):
                        # a zombie has nothing left to end
                        with open(f"/proc/{entry}/stat", "rb") as stat:
                            if stat.read().rsplit(b")", 1)[1].split()[0] == b"Z":
                                continue
                        found.append(int(entry))
            except OSError:
                continue
        return found

    def ps_report(self):
        """The marked processes as ps would list them, read from /proc."""
        lines = []
        for pid in self.marked_processes():
            try:
                with open(f"/proc/{pid}/stat", "rb") as stat:
                    fields = stat.read().rsplit(b")", 1)[1].split()
                with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                    command = cmdline.read().replace(b"\0", b" ").decode(errors="replace")
            except OSError:
                continue
            state, ppid, pgid = fields[0].decode(), fields[1].decode(), fields[2].decode()
            lines.append(f"{pid:>7} {ppid:>7} {pgid:>7} {state}  {command.strip()[:160]}")
        if not lines:
            return "none"
        return "    PID    PPID    PGID S  COMMAND\n" + "\n".join(lines)

    # ---- scenarios, steps and evidence -------------------------------

    @contextlib.contextmanager
    def scenario_of(self, name, title):
        """Runs the body as one scenario, named in messages and with its own folder."""
        self.scenario = name
        self.scenario_title = title
        self.scenario_dir = os.path.join(self.artefacts_root, name)
        shutil.rmtree(self.scenario_dir, ignore_errors=True)
        os.makedirs(self.scenario_dir)
        self.shot_count = 0
        began = time.monotonic()
        self.log(f"scenario {name}: {title}")
        yield
        self.log(f"scenario {name} passed in {time.monotonic() - began:.1f} s")
        self.step_text = None

    @contextlib.contextmanager
    def step(self, text):
        """One step of the current scenario: a failure inside names it."""
        self.step_text = text
        self.log(f"  step: {text}")
        try:
            yield
        except ScenarioFailure as failure:
            if getattr(failure, "located", False):
                raise
            located = ScenarioFailure(f"scenario {self.scenario} ({self.scenario_title}), "
                                      f"step \"{text}\": {failure}")
            located.located = True
            raise located from None

    def log(self, text):
        stamp = time.monotonic() - self.started
        print(f"[{self.group} {stamp:6.1f}s {datetime.datetime.now():%H:%M:%S}] {text}",
              flush=True)

    def screenshot(self, name):
        folder = getattr(self, "scenario_dir", None) or self.group_dir
        self.shot_count += 1
        path = os.path.join(folder, f"{self.shot_count:02d}-{name}.png")
        result = subprocess.run(["import", "-window", "root", path], env=self.env,
                                capture_output=True, timeout=30)
        if result.returncode != 0:
            self.log(f"  screenshot {path} failed: {result.stderr.decode(errors='replace')}")
        return path

    def _record_failure(self, error):
        self.log(f"FAILED: {error}")
        if not isinstance(error, ScenarioFailure):
            self._log_exception()
        if self.display:
            with contextlib.suppress(Exception):
                shot = self.screenshot("FAILED")
                self.log(f"screenshot of the moment: {shot}")
        for program in self.programs:
            self.log(f"program output (pid {program.pid}, {' '.join(program.arguments) or 'no arguments'}, "
                     f"kept in {program.log_path}):")
            for line in program.output().splitlines()[-40:]:
                self.log("    " + line)
        self.log("processes of this desktop before cleanup:\n" + self.ps_report())

    def _log_exception(self):
        for line in traceback.format_exc().splitlines():
            self.log("    " + line)

    # ---- the program ---------------------------------------------------

    def start_program(self, *arguments, command=None, extra_env=None):
        """Starts the program; command is the command line of a launcher instead of
        the program's path (its arguments still follow); extra_env is added to
        the desktop's environment for this program alone."""
        number = len(self.programs) + 1
        log_name = f"velmorici-{number}"
        argv = (command or [self.program_path]) + list(arguments)
        env = dict(self.env, **extra_env) if extra_env else None
        process, log_path = self._start(log_name, argv, log_name, env=env)
        program = Program(process, log_path, list(arguments))
        self.programs.append(program)
        self.log(f"  started the program (pid {program.pid}) {' '.join(arguments)}")
        return program

    @property
    def settings_file(self):
        return os.path.join(self.config_home, APPLICATION, APPLICATION + ".conf")

    @property
    def autostart_file(self):
        return os.path.join(self.config_home, "autostart", APPLICATION + ".desktop")

    @property
    def default_data_folder(self):
        return os.path.join(self.data_home, "Velmor") + "/"

    @property
    def marker_file(self):
        return os.path.join(self.program_dir, "ilkbasla.ini")

    @property
    def lock_file(self):
        return os.path.join(self.runtime_dir, "velmorici.lock")

    # ---- X: windows, the tray icon, keys ------------------------------

    def x(self, argv, check_rc=True, timeout=20):
        result = subprocess.run(argv, env=self.env, capture_output=True, timeout=timeout)
        out = result.stdout.decode("utf-8", errors="replace")
        if check_rc and result.returncode != 0:
            raise ScenarioFailure(f"{' '.join(argv)} failed ({result.returncode}): "
                                  f"{result.stderr.decode(errors='replace').strip()}")
        return out

    def windows(self, title=None, classname=None, visible=True):
        """X window ids; title and classname are anchored regular expressions."""
        argv = ["xdotool", "search"]
        if visible:
            argv.append("--onlyvisible")
        if title is not None:
            argv += ["--name", title]
        else:
            argv += ["--classname", classname]
        return [int(w) for w in self.x(argv, check_rc=False).split()]

    def window_by_title(self, title, timeout=15, visible=True):
        anchored = "^" + title + "$"
        found = wait_for(lambda: self.windows(title=anchored, visible=visible), timeout,
                         what=f"a window titled {title!r}")
        return found[-1]

    def wm_state(self, window):
        return self.x(["xprop", "-id", str(window), "_NET_WM_STATE"], check_rc=False)

    def wm_iconic(self, window):
        return "Iconic" in self.x(["xprop", "-id", str(window), "WM_STATE"], check_rc=False)

    def active_window(self):
        text = self.x(["xprop", "-root", "_NET_ACTIVE_WINDOW"], check_rc=False)
        try:
            return int(text.split("#")[-1].strip().split(",")[0], 16)
        except ValueError:
            return 0

    def focused_window(self):
        text = self.x(["xdotool", "getwindowfocus"], check_rc=False).strip()
        return int(text) if text.isdigit() else 0

    def window_geometry(self, window):
        values = {}
        for line in self.x(["xdotool", "getwindowgeometry", "--shell", str(window)]).split():
            key, _, value = line.partition("=")
            values[key] = int(value)
        return values

    def tray_icon(self, timeout=15):
        """The program's icon inside the tray host (a small visible window)."""
        def icon():
            for window in self.windows(classname="^" + EXECUTABLE + "$"):
                geometry = self.window_geometry(window)
                if geometry["WIDTH"] <= 64 and geometry["HEIGHT"] <= 64:
                    return window
            return None
        return wait_for(icon, timeout, what="the tray icon")

    def tray_icon_present(self):
        try:
            return self.tray_icon(timeout=0) is not None
        except ScenarioFailure:
            return False

    def double_click_tray_icon(self):
        icon = self.tray_icon()
        self.x(["xdotool", "mousemove", "--window", str(icon), "11", "11",
                "click", "--repeat", "2", "--delay", "80", "1"])

    def right_click_tray_icon(self):
        icon = self.tray_icon()
        self.x(["xdotool", "mousemove", "--window", str(icon), "11", "11", "click", "3"])

    def key(self, *keys):
        self.x(["xdotool", "key", "--clearmodifiers", *keys])

    def activate(self, window):
        self.x(["xdotool", "windowactivate", "--sync", str(window)], check_rc=False)

    def close_with_close_box(self, window):
        """Closes a window as the user does with its close box (the window manager's Close)."""
        self.activate(window)
        wait_for(lambda: self.active_window() == window, 5, what="the window to be active")
        self.key("alt+F4")

    # ---- accessibility (AT-SPI) --------------------------------------------

    def atspi(self):
        if self.pyatspi is None:
            import pyatspi
            self.pyatspi = pyatspi
        return self.pyatspi

    def applications(self, pid=None):
        pyatspi = self.atspi()
        desktop = pyatspi.Registry.getDesktop(0)
        found = []
        for index in range(desktop.childCount):
            try:
                app = desktop.getChildAtIndex(index)
                if app is None or app.name != APPLICATION:
                    continue
                if pid is not None and app.get_process_id() != pid:
                    continue
                found.append(app)
            except Exception:
                continue
        return found

    def application(self, program, timeout=20):
        return wait_for(lambda: (self.applications(program.pid) or [None])[0], timeout,
                        what=f"the program (pid {program.pid}) on the accessibility bus")

    def top_levels(self, program, role=None, name=None):
        result = []
        for app in self.applications(program.pid):
            app.clearCache()
            for index in range(app.childCount):
                child = app.getChildAtIndex(index)
                if child is None:
                    continue
                if role is not None and child.getRoleName() not in _as_set(role):
                    continue
                if name is not None and child.name != name:
                    continue
                result.append(child)
        return result

    def top_level(self, program, name, role=None, timeout=15, showing=True):
        def find():
            for window in self.top_levels(program, role=role, name=name):
                if not showing or self.is_showing(window):
                    return window
            return None
        return wait_for(find, timeout, what=f"the window {name!r} on the accessibility bus")

    def is_showing(self, accessible):
        pyatspi = self.atspi()
        states = accessible.getState()
        return states.contains(pyatspi.STATE_SHOWING) or states.contains(pyatspi.STATE_VISIBLE)

    def find_all(self, accessible, role=None, name=None, showing_only=False, description=None):
        """Every descendant (and the node itself) matching role, name and description."""
        found = []

        def walk(node, depth):
            if node is None or depth > 40:
                return
            try:
                node_role = node.getRoleName()
                matches = ((role is None or node_role in _as_set(role))
                           and (name is None or node.name == name)
                           and (description is None or node.description == description))
                if matches and (not showing_only or self.is_showing(node)):
                    found.append(node)
                count = node.childCount
            except Exception:
                return
            # The items of lists and calendars are many and hold nothing we look for.
            if node_role in ("list", "table", "calendar") and role != "list item":
                return
            for index in range(count):
                try:
                    walk(node.getChildAtIndex(index), depth + 1)
                except Exception:
                    continue

        accessible.clearCache()
        walk(accessible, 0)
        return found

    def find(self, accessible, role=None, name=None, timeout=10, description=None):
        what = f"a {role or 'control'}" + (f" named {name!r}" if name is not None else "") + (
            f" with the tooltip {description!r}" if description is not None else "")
        return wait_for(lambda: (self.find_all(accessible, role, name,
                                               description=description) or [None])[0],
                        timeout, what=what)

    def text_by_tooltip(self, accessible, role, description):
        """The text of the control that carries this tooltip (labels have no other name)."""
        control = self.find(accessible, role, description=description)
        return control.name if role == "label" else self.text_of(control)

    def press(self, accessible, role="push button", name=None, timeout=10):
        button = self.find(accessible, role, name, timeout) if name is not None else accessible
        wait_for(lambda: self.enabled(button), timeout, what=f"{button.name!r} to be enabled")
        action = button.queryAction()
        for index in range(action.nActions):
            if action.getName(index) in ("press", "Press", "click", "toggle", "Toggle"):
                action.doAction(index)
                return
        action.doAction(0)

    def enabled(self, accessible):
        return accessible.getState().contains(self.atspi().STATE_ENABLED)

    def checked(self, accessible):
        return accessible.getState().contains(self.atspi().STATE_CHECKED)

    def text_of(self, accessible):
        try:
            text = accessible.queryText()
            return text.getText(0, text.characterCount)
        except NotImplementedError:
            return accessible.name

    def set_text(self, accessible, value):
        accessible.queryEditableText().setTextContents(value)

    def label_texts(self, accessible):
        return [label.name for label in self.find_all(accessible, "label")]

    def list_items(self, accessible, list_name):
        """The texts a person sees in a list (hidden columns of its model left out)."""
        view = self.find(accessible, "list", list_name)
        view.clearCache()
        items = []
        for index in range(view.childCount):
            item = view.getChildAtIndex(index)
            if item is not None and item.getRoleName() == "list item" and self.is_showing(item):
                items.append(item.name)
        return items

    def pick_combo_item(self, accessible, combo_description, item_text):
        """Picks an item of a drop-down list as a person does with the keyboard:
        the list is opened, the item's text typed, Return pressed.

        Drop-down lists are found by their tooltip (their accessible name is
        the shown item)."""
        combo = self.find_combo(accessible, combo_description)
        if combo.name == item_text:
            return combo
        self.do_named_action(combo, "ShowMenu")
        wait_for(lambda: any(self.is_showing(child) for child in self.find_all(combo, "list")),
                 5, what="the drop-down list to open")
        self.x(["xdotool", "type", "--delay", "80", item_text])
        self.key("Return")
        wait_for(lambda: self.find_combo(accessible, combo_description).name == item_text, 5,
                 what=f"the drop-down list to show {item_text!r}")
        return combo

    def find_combo(self, accessible, description, timeout=10):
        return self.find(accessible, "combo box", description=description, timeout=timeout)

    def do_named_action(self, accessible, name):
        action = accessible.queryAction()
        for index in range(action.nActions):
            if action.getName(index) == name:
                action.doAction(index)
                return
        raise ScenarioFailure(f"{accessible.name!r} has no action {name!r}")

    def answer_box(self, program, button, expect_text=None, title=None, timeout=15):
        """Answers a modal message box of the program by its button; returns its texts."""
        def box():
            for window in self.top_levels(program, role=("alert", "dialog")):
                if title is not None and window.name != title:
                    continue
                if not self.is_showing(window):
                    continue
                texts = self.label_texts(window)
                if expect_text is not None and expect_text not in texts:
                    continue
                return window, texts
            return None
        window, texts = wait_for(box, timeout, what=f"a message box {title or ''} {expect_text or ''}".strip())
        shot = self.screenshot("box-" + (button or "ok").lower())
        self.press(window, "push button", button)
        wait_for(lambda: not any(w for w in self.top_levels(program, role=("alert", "dialog"))
                                 if self.is_showing(w) and w.name == window.name
                                 and (expect_text is None or expect_text in self.label_texts(w))),
                 10, what="the message box to close")
        return texts, shot

    # ---- the program's own windows ------------------------------------------

    def main_window(self, program, timeout=15):
        """The main window on the accessibility bus, once it is showing."""
        def find():
            for window in self.top_levels(program, name=MAIN_TITLE):
                if self.is_showing(window) and self.find_all(window, "panel", " Notunuz "):
                    return window
            return None
        return wait_for(find, timeout, what="the main window to show")

    def main_window_x(self, visible=True):
        """X ids of the main window (the splash carries the same title, but is small)."""
        return [w for w in self.windows(title="^" + MAIN_TITLE + "$", visible=visible)
                if self.window_geometry(w)["HEIGHT"] > 300]

    def count_caption(self, main):
        return self.text_by_tooltip(main, "label", " Bekleyen kaç görev olduğunu gösterir. ")

    def reminder_windows(self, program, title="Notunuz var"):
        """Showing reminder windows as (window, note text)."""
        result = []
        for window in self.top_levels(program, name=title):
            if self.is_showing(window):
                note = self.find_all(window, "text", "Text1")
                result.append((window, self.text_of(note[0]) if note else None))
        return result

    def open_tray_menu(self):
        """Right click on the tray icon; returns the X id of the menu that opened."""
        before = set(self.windows(classname="^" + EXECUTABLE + "$"))
        self.right_click_tray_icon()
        return wait_for(lambda: next(iter(set(self.windows(classname="^" + EXECUTABLE + "$"))
                                          - before), None),
                        5, what="the tray menu to open")

    def pick_last_menu_entry(self):
        # With no entry highlighted, Up wraps round to the last one.
        self.key("Up")
        self.key("Return")

    # ---- files -----------------------------------------------------------

    def read_lines(self, path):
        with open(path, "rb") as file:
            data = file.read()
        return data.decode("cp1254").splitlines()

    def read_settings(self):
        """The program's settings file as {section: {key: value}}, names decoded."""
        sections = {}
        current = None
        with open(self.settings_file, encoding="utf-8") as file:
            for line in file:
                line = line.rstrip("\n")
                if line.startswith("[") and line.endswith("]"):
                    current = sections.setdefault(_qsettings_name(line[1:-1]), {})
                elif "=" in line and current is not None:
                    key, _, value = line.partition("=")
                    current[_qsettings_name(key.strip())] = value.strip().strip('"')
        return sections

    # ---- sound -------------------------------------------------------------

    def capture_files(self):
        """The capture files in the order the device was opened."""
        files = [f for f in glob.glob(self.capture_raw + "*") if os.path.isfile(f)]
        return sorted(files, key=lambda f: (f != self.capture_raw, f))


def _as_set(value):
    return {value} if isinstance(value, str) else set(value)


def _qsettings_name(text):
    """Undoes the escaping of section and key names in the settings file."""
    out = []
    index = 0
    while index < len(text):
        char = text[index]
        if char == "%" and text[index + 1:index + 2] == "U" and index + 6 <= len(text):
            out.append(chr(int(text[index + 2:index + 6], 16)))
            index += 6
        elif char == "%" and index + 3 <= len(text):
            out.append(chr(int(text[index + 1:index + 3], 16)))
            index += 3
        else:
            out.append(char)
            index += 1
    return "".join(out)


def read_samples(path):
    import array
    samples = array.array("h")
    with open(path, "rb") as file:
        samples.frombytes(file.read())
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def crossing_frequency(block, rate=CAPTURE_RATE):
    """Frequency of a block from its zero crossings (instants interpolated); 0 for silence."""
    crossings = []
    last_index = None
    last_value = 0
    for index, value in enumerate(block):
        if value == 0:
            continue
        if last_index is not None and (value > 0) != (last_value > 0):
            crossings.append(last_index + (index - last_index) * last_value / (last_value - value))
        last_index, last_value = index, value
    if len(crossings) < 2:
        return 0.0
    return (len(crossings) - 1) * rate / (2.0 * (crossings[-1] - crossings[0]))


def tones_of(samples, tone_samples=TONE_SAMPLES):
    """(frequency, peak) of each tone-long block of a capture."""
    result = []
    for start in range(0, len(samples), tone_samples):
        block = samples[start:start + tone_samples]
        peak = max((abs(v) for v in block), default=0)
        result.append((0.0 if peak == 0 else crossing_frequency(block), peak, len(block)))
    return result


def next_free_minute(now=None, lead_seconds=35):
    """The next minute start that leaves at least lead_seconds to prepare."""
    now = now or datetime.datetime.now()
    due = (now + datetime.timedelta(minutes=1)).replace(second=0, microsecond=0)
    if (due - now).total_seconds() < lead_seconds:
        due += datetime.timedelta(minutes=1)
    return due


def avoid_midnight(desktop_log=print, margin_minutes=4):
    """Waits until a new day has begun when the next minutes would cross midnight.

    A task due tomorrow would need the calendar; the scenarios keep to today."""
    now = datetime.datetime.now()
    midnight = (now + datetime.timedelta(days=1)).replace(hour=0, minute=0, second=0,
                                                          microsecond=0)
    if (midnight - now).total_seconds() < margin_minutes * 60:
        desktop_log(f"waiting {int((midnight - now).total_seconds()) + 2} s for the new day")
        time.sleep((midnight - now).total_seconds() + 2)


class _OutOfTime(BaseException):
    pass


def run_group(group, body, tray=True, budget=None, in_place=False, home=None):
    """Entry point of a scenario script: argv = program, artefacts folder.

    budget (seconds) ends the scenarios with a failure, and a clean desktop,
    before CTest's own timeout would kill the script outright."""
    if len(sys.argv) < 3:
        print(f"usage: {sys.argv[0]} <path of velmorici> <artefacts folder>")
        return 2
    skip_unless_tools(tray)
    program, artefacts = sys.argv[1], sys.argv[2]
    if not os.access(program, os.X_OK):
        print(f"FAIL [{group}]: no program to test at {program}", flush=True)
        return 1

    def out_of_time(signum, frame):
        raise ScenarioFailure(f"the test ran out of its time ({budget} s)"
                              if signum == signal.SIGALRM else f"ended by signal {signum}")
    signal.signal(signal.SIGTERM, out_of_time)
    signal.signal(signal.SIGINT, out_of_time)
    if budget:
        signal.signal(signal.SIGALRM, out_of_time)
        signal.alarm(budget)
    began = time.monotonic()
    try:
        with Desktop(group, program, artefacts, tray=tray, in_place=in_place,
                     home=home) as desktop:
            body(desktop)
            signal.alarm(0)
    except ScenarioFailure as failure:
        print(f"FAIL [{group}]: {failure}", flush=True)
        print(f"artefacts: {os.path.abspath(artefacts)}", flush=True)
        return 1
    except Exception:
        traceback.print_exc()
        print(f"FAIL [{group}]: an error in the test itself (see above)", flush=True)
        return 1
    print(f"PASS [{group}] in {time.monotonic() - began:.1f} s; no process of its desktop is left",
          flush=True)
    return 0
