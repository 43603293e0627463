#!/usr/bin/python3
"""The program as a blind student hears it: the real screen reader, Orca,
speaking through speech-dispatcher and espeak-ng, driven by a keyboard
session typed with xdotool. Prints every utterance for people to read (and
whether it reached espeak-ng or was cut by the next one), then checks them.

    orca_test.py PROGRAM [LOCALE]     (LOCALE defaults to ru_RU.UTF-8)

The logs (Orca's debug log, speech-dispatcher's) are kept when a check fails
or QUADRATIC_ORCA_KEEP_LOGS is set.

Orca will not start while another Orca of the same user runs anywhere on
the machine, so the whole session runs in a PID namespace of its own
(unshare), with its own X server, session bus (AT-SPI comes up by bus
activation), PulseAudio with a null sink (without an audio server
speech-dispatcher hangs, and Orca with it) and a private XDG_RUNTIME_DIR (the
AT-SPI bus socket under a shared one is taken over by concurrent runs)."""

import datetime
import os
import pty
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import tty

HERE = os.path.abspath(__file__)
PROGRAM = os.path.abspath(sys.argv[1])
LOCALE = sys.argv[2] if len(sys.argv) > 2 else "ru_RU.UTF-8"
STAGE = os.environ.get("QUADRATIC_ORCA_STAGE", "outside")
QUIET = 0.6  # seconds of silence before the next key
RESTART = [sys.executable, HERE] + sys.argv[1:]


def wait_until(predicate, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return
        time.sleep(0.05)
    sys.exit(f"gave up waiting for {what}")


# --- Stage 1: a PID namespace of our own, so that Orca sees no other Orca. ---
if STAGE == "outside":
    command = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
    if os.geteuid() != 0:
        command += ["--user", "--map-root-user"]
    os.environ["QUADRATIC_ORCA_STAGE"] = "namespace"
    os.execvp(command[0], command + RESTART)

# --- Stage 2 (process 1 of the namespace): X server, audio, session bus. ---
if STAGE == "namespace":
    work = tempfile.mkdtemp(prefix="quadratic-orca-")
    home = os.path.join(work, "home")
    runtime = os.path.join(work, "run")
    os.mkdir(home)
    os.mkdir(runtime, 0o700)
    env = dict(os.environ, QUADRATIC_ORCA_STAGE="session", QUADRATIC_ORCA_WORK=work, HOME=home,
               XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_DATA_HOME=os.path.join(home, ".local/share"),
               LANG=LOCALE, LANGUAGE="", LC_ALL=LOCALE)
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    env.pop("AT_SPI_BUS_ADDRESS", None)
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    env["DISPLAY"] = ":" + os.read(read_end, 16).decode().strip()
    pulse = subprocess.Popen(["pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1",
                              "-L", "module-native-protocol-unix", "-L", "module-null-sink"],
                             env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(lambda: subprocess.call(["pactl", "info"], env=env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL) == 0, 20, "PulseAudio")
    # The bus daemons' chatter goes to a file; the session keeps our stderr as fd 3.
    os.dup2(2, 3, inheritable=True)
    with open(os.path.join(work, "dbus.log"), "w") as bus_log:
        code = subprocess.call(["dbus-run-session", "--"] + RESTART, env=env, stderr=bus_log, pass_fds=[3])
    if code == 0 and not os.environ.get("QUADRATIC_ORCA_KEEP_LOGS"):
        shutil.rmtree(work, ignore_errors=True)
    else:
        print(f"logs kept in {work}", flush=True)
    sys.exit(code)  # the namespace's other processes end with process 1

# --- Stage 3 (inside dbus-run-session): speech, Orca, the program, the keys. ---
os.dup2(3, 2)
work = os.environ["QUADRATIC_ORCA_WORK"]
orca_log = os.path.join(work, "orca.log")
speech_logs = os.path.join(work, "speech-dispatcher")
os.mkdir(speech_logs)
started = time.monotonic()

# espeak-ng at 400 words a minute, not 170: the session waits for every
# utterance to be spoken, and what is said stays the same.
config = os.path.join(work, "speech-dispatcher-config")
shutil.copytree("/etc/speech-dispatcher", config)
module_conf = os.path.join(config, "modules", "espeak-ng.conf")
with open(module_conf) as conf:
    text = re.sub(r"(?m)^EspeakNormalRate .*$", "EspeakNormalRate 400", conf.read())
with open(module_conf, "w") as conf:
    conf.write(text)
speechd = subprocess.Popen(["speech-dispatcher", "-s", "-l", "5", "-t", "0", "-L", speech_logs, "-C", config],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
wait_until(lambda: os.path.exists(os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")),
           20, "speech-dispatcher")
# Orca writes its debug file through a block buffer, which a kill loses and
# which lags behind; written to a terminal it is line-buffered. So Orca
# writes it to a pseudo-terminal, copied to orca_log as it comes.
terminal, orca_side = pty.openpty()
tty.setraw(orca_side)


def copy_orca_log():
    with open(orca_log, "wb") as log:
        while True:
            try:
                chunk = os.read(terminal, 65536)
            except OSError:  # Orca has gone
                return
            if not chunk:
                return
            log.write(chunk)
            log.flush()


copier = threading.Thread(target=copy_orca_log, daemon=True)
copier.start()
orca = subprocess.Popen(["orca", "--debug-file", "/dev/stdout"], stdout=orca_side,
                        stderr=open(os.path.join(work, "orca.stderr"), "w"))
os.close(orca_side)

UTTERANCE = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?\{", re.M | re.S)
TO_MODULE = re.compile(r"^\[\w+ \w+ +\d+ (\d\d):(\d\d):(\d\d) \d+ : (\d+)\] speechd: +"
                       r"Command sent to output module: \|<speak>(.*?)</speak>\|", re.M | re.S)
TRANSLATED = re.compile(r"speechd: +'symbols\.dic' translated '(.*?)' to '", re.S)
LANGUAGE = re.compile(r"voice requested with language='(\w+)'")


def seconds(h, m, s):
    return int(h) * 3600 + int(m) * 60 + float(s)


def read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def utterances():
    """What Orca said: (time of day in seconds, text)."""
    return [(seconds(h, m, s), text.replace("\n" + " " * 18, "\n"))  # Orca indents continued lines
            for h, m, s, text in UTTERANCE.findall(read(orca_log))]


def handed_to_espeak():
    """What speech-dispatcher handed to espeak-ng, in order: (time of day,
    Orca's text before the symbol dictionaries, the words espeak-ng got)."""
    log = read(os.path.join(speech_logs, "speech-dispatcher.log"))
    result = []
    for match in TO_MODULE.finditer(log):
        h, m, s, micro, ssml = match.groups()
        before = TRANSLATED.findall(log, 0, match.start())
        words = re.sub(r"<[^>]*>", "", ssml).strip()
        result.append((seconds(h, m, s) + int(micro) / 1e6, before[-1] if before else "", words))
    return result


def settle(limit=20.0):
    """Waits until neither Orca nor speech-dispatcher has logged anything for
    QUIET seconds: by then Orca has dealt with every event of the step (it
    logs each), and espeak-ng has spoken what it was given."""
    logs = [orca_log, os.path.join(speech_logs, "speech-dispatcher.log")]
    sizes, since, deadline = None, time.monotonic(), time.monotonic() + limit
    while time.monotonic() < deadline:
        time.sleep(0.1)
        now = [os.path.getsize(log) if os.path.exists(log) else 0 for log in logs]
        if now != sizes:
            sizes, since = now, time.monotonic()
        elif time.monotonic() - since >= QUIET:
            return


wait_until(lambda: handed_to_espeak(), 60, "Orca's first words")
settle()
program_env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
program = subprocess.Popen([PROGRAM], env=program_env)

steps = []  # (what was done, time of day it was done)


def step(what, *xdotool):
    now = datetime.datetime.now()
    steps.append((what, now.hour * 3600 + now.minute * 60 + now.second + now.microsecond / 1e6))
    if xdotool:
        subprocess.check_call(["xdotool"] + list(xdotool))
    settle()


def key(name, what=None):
    step(what or name, "key", name)


step("start the program")
key("Tab", "Tab to Коэффициент b")
key("Tab", "Tab to Коэффициент c")
key("Tab", "Tab to Решение")
key("Return", "Enter on Решение")
key("shift+Tab", "Shift+Tab to Коэффициент c")
step("type abc", "type", "abc")
key("Tab", "Tab to Решение again")
key("Return", "Enter on Решение with abc")
key("Return", "Enter on OK")
key("Tab", "Tab to График")
key("Tab", "Tab to Выход")
key("Tab", "Tab to the output box")
key("Tab", "Tab to Свойства")
key("space", "space on Свойства")
for name in ("output box", "Выход", "График"):
    key("shift+Tab", f"Shift+Tab to {name}")
key("Return", "Enter on График")
for n in range(1, 6):
    key("Tab", f"Tab {n} in the graph window")
steps.append(("end", 1e9))
seconds_taken = time.monotonic() - started
program_code = program.poll()  # None: still running, as it should

program.terminate()
program.wait(timeout=30)
orca.kill()  # it takes long to say goodbye; nothing it says now counts
orca.wait()
copier.join(timeout=10)
speechd.terminate()  # its log is complete only once it has ended
speechd.wait(timeout=30)

# --- The transcript. ---
said = utterances()
handed = handed_to_espeak()
heard = [None] * len(said)  # when espeak-ng got it, and as what
j = 0
for i, (_, text) in enumerate(said):
    for k in range(j, len(handed)):
        if handed[k][1] == text:
            heard[i], j = (handed[k][0], handed[k][2]), k + 1
            break

print(f"Orca under {LOCALE}: what it said after each step, seconds after the key (» the words espeak-ng got, "
      "× cut before it was spoken)")
by_step = {}
for (what, begin), (_, end) in zip(steps, steps[1:]):
    print(f"-- {what}")
    by_step[what] = [(i, text) for i, (when, text) in enumerate(said) if begin <= when < end]
    for i, text in by_step[what]:
        mark = f"» {heard[i][1]!r}" if heard[i] else "×"
        print(f"  {said[i][0] - begin:5.2f} s  {text!r:58} {mark}")
cut = heard.count(None)
print(f"{len(said)} utterances, {cut} cut before espeak-ng spoke them; the session took {seconds_taken:.0f} s")
languages = sorted(set(LANGUAGE.findall(read(orca_log))))
print(f"languages Orca was told for the texts it read: {languages}")

# --- The checks. ---
failures = []
ORCA_WORDS = {  # what Orca itself says, in its own language
    "ru": {"selected": "выделен", "unselected": "Текст не выделен", "label": "метка"},
    "en": {"selected": "selected", "unselected": "Text unselected", "label": "label"},
}[LOCALE[:2]]
step_time = dict(steps)


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


def texts(step_name):
    return [text for _, text in by_step[step_name]]


def spoken(step_name, start):
    """The first utterance of the step that starts with `start`."""
    return next((text for text in texts(step_name) if text.startswith(start)), None)


def heard_within(step_name, part, seconds):
    """Whether an utterance of the step with `part` in it reached espeak-ng
    within `seconds` of the key."""
    return any(part in text and heard[i] and heard[i][0] - step_time[step_name] <= seconds
               for i, text in by_step[step_name])


# A box is named in full and its whole value is said, once, with its
# selection once; nothing is said of the box left.
for step_name, letter, value in [("start the program", "a", "-1"), ("Tab to Коэффициент b", "b", "6"),
                                 ("Tab to Коэффициент c", "c", "-5"), ("Shift+Tab to Коэффициент c", "c", "-5")]:
    check(spoken(step_name, "Коэффициент " + letter) is not None, f"{step_name}: the name Коэффициент {letter}")
    check(spoken(step_name, value + " " + ORCA_WORDS["selected"]) is not None, f"{step_name}: the whole value {value}")
    check(sum(ORCA_WORDS["selected"] in t for t in texts(step_name)) == 1, f"{step_name}: selected said once")
for step_name in by_step:
    check(not any(ORCA_WORDS["unselected"] in t for t in texts(step_name)), f"{step_name}: no unselected")

# The commands tell their result within a second, and the focus stays.
check(heard_within("Enter on Решение", "Решение готово. x1 = 1 и x2 = 5", 1.0), "Solve told within a second")
check(spoken("Shift+Tab to Коэффициент c", "Коэффициент c") is not None, "the focus stayed on Решение after Solve")
check(heard_within("space on Свойства", "Свойства готовы. Свойства функции  y = -1 x в квадрате + 6 x abc :", 1.0),
      "Properties told within a second")

# The refused text: the message as it is, then in Russian which box.
check(any(t == "'abc' is not a valid floating point value." for t in texts("Enter on Решение with abc")),
      "the error message")
check(any(t == "Коэффициент c: не число." for t in texts("Enter on Решение with abc")), "the error's description")

# The output box: its signs in words.
check(spoken("Shift+Tab to output box", "Свойства функции  y = -1 x в квадрате + 6 x abc :") is not None,
      "the output box's line with x squared in words")

# The graph window: the whole picture in words when it opens, then a point at each Tab.
formula = ("y = -1 x в квадрате + 6 x -5: ветви параболы направлены вниз, ось X она пересекает в точках А и В, "
           "ось Y в точке ( 0, -5 )")
points = ["Вершина С ( 3, 4 )", "Корень А ( 1, 0 )", "Корень В ( 5, 0 )"]
check(any(t == "\n".join([formula] + points) for t in texts("Enter on График")), "the graph window in words")
for n, expected in enumerate(points + [formula, points[0]], start=1):
    check(spoken(f"Tab {n} in the graph window", expected + " " + ORCA_WORDS["label"]) is not None,
          f"Tab {n} in the graph window: {expected}")

# Nothing drawn as a picture-sign is read out as one; the texts are declared Russian.
for step_name in by_step:
    check(not any("x^2" in t or "~" in t for t in texts(step_name)), f"{step_name}: no x^2 or ~ read out")
check("ru" in languages, "the texts declared Russian")
check(program_code is None, f"the program ran to the end (exit code {program_code})")

if failures:
    sys.exit(f"{len(failures)} check(s) failed")
print("all Orca checks passed")
