#!/usr/bin/python3
"""The program as a screen reader meets it: over a real AT-SPI bus (run
inside dbus-run-session, under an X server), read names, roles, relations,
descriptions and text attributes, press buttons through their actions, hear
the notification of a result, open graph windows and read their captions in
words; then once more with no OpenGL at all."""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROGRAM = sys.argv[1]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


def wait_for(predicate, seconds=20.0):
    """Polls, running the event loop meanwhile, until predicate() gives a
    true value; returns it, or None after `seconds`."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while GLib.MainContext.default().iteration(False):
            pass
        try:
            value = predicate()
        except Exception:  # the tree is still being built
            value = None
        if value:
            return value
        time.sleep(0.05)
    return None


def start(extra_env):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", **extra_env)
    process = subprocess.Popen([PROGRAM], env=env)

    def application():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == process.pid and app.childCount > 0:
                return app
        return None

    app = wait_for(application)
    if app is None:
        process.kill()
        sys.exit("the program did not appear on the accessibility bus")
    return process, app


def windows(app, name):
    return [w for w in app if w is not None and w.name == name]


def press(control):
    action = control.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, f"{control.name}: a Press action, not {names}")
    action.doAction(names.index("Press"))


def text_of(control):
    text = control.queryText()
    return text.getText(0, text.characterCount)


def set_text(control, value):
    control.queryEditableText().setTextContents(value)


def wait_for_new_graph(app, count_before):
    return wait_for(lambda: len(windows(app, "График квадратичной функции")) > count_before
                    and windows(app, "График квадратичной функции")[-1])


def captions_of(graph, expected):
    """The graph's description and children once they read `expected`,
    the captions in words."""
    wanted = "\n".join(expected)
    check(wait_for(lambda: graph.description == wanted) is not None,
          f"graph description {graph.description!r}, expected {wanted!r}")
    children = [(c.getRoleName(), c.name) for c in graph]
    check(children == [("label", t) for t in expected], f"graph children {children}")
    runs = [list(c.queryText().getAttributeRun(0)) for c in graph]
    check(runs == [[["language:ru"], 0, len(t)] for t in expected], f"graph children's attribute runs {runs}")


# The main window and a picture, with OpenGL.
described = []
pyatspi.Registry.registerEventListener(lambda e: described.append(e.source.name),
                                       "object:property-change:accessible-description")
shown = []
pyatspi.Registry.registerEventListener(lambda e: shown.append((e.source.getRoleName(), e.source.name)),
                                       "object:state-changed:showing")
process, app = start({})
try:
    main = windows(app, "Квадратичная функция")
    check(len(main) == 1, f"one main window, got {[w.name for w in app]}")
    main = main[0]
    check(main.getRoleName() == "frame", f"main window role {main.getRoleName()}")

    # Every control in creation order; the small "2" is read as part of the formula.
    controls = [(c.getRoleName(), c.name) for c in main]
    check(controls == [
        ("label", "Квадратичная функция"),
        ("label", "a"), ("label", "b"), ("label", "c"),
        ("label", "y = ax² + bx + c"),
        ("text", "Коэффициент a"), ("text", "Коэффициент b"), ("text", "Коэффициент c"),
        ("push button", "Решение"), ("push button", "График"), ("push button", "Выход"),
        ("text", "Результат"),
        ("push button", "Свойства"),
        ("notification", ""),
    ], f"main window controls {controls}")

    # A box's own full name is what a screen reader speaks: no label relation
    # (which it would speak instead, as the letter alone). Its text is one
    # run, declared Russian.
    by_name = {c.name: c for c in main}
    for letter, value in zip("abc", ["-1", "6", "-5"]):
        edit = by_name["Коэффициент " + letter]
        check(edit.getRelationSet() == [], f"{edit.name} has relations {edit.getRelationSet()}")
        check(text_of(edit) == value, f"{edit.name} reads {text_of(edit)!r}")
        check(list(edit.queryText().getAttributeRun(0)) == [["language:ru"], 0, len(value)],
              f"{edit.name} attribute run {edit.queryText().getAttributeRun(0)}")

    # Solve through the button's action: the box's signs said in words, and
    # a notification shown with the roots.
    press(by_name["Решение"])
    output = wait_for(lambda: text_of(by_name["Результат"]).startswith("Задание:") and text_of(by_name["Результат"]))
    check(output is not None and "     y = -1 x в квадрате + 6 x -5\n" in output, f"output after Solve: {output!r}")
    run = list(by_name["Результат"].queryText().getAttributeRun(0))
    check(output is not None and run == [["language:ru"], 0, len(output)], f"output box attribute run {run}")
    check(wait_for(lambda: ("notification", "Решение готово. x1 = 1 и x2 = 5") in shown) is not None,
          f"a notification of the roots, got {shown}")

    # Graph: a window on the bus, telling its captions in drawing order.
    press(by_name["График"])
    graph = wait_for_new_graph(app, 0)
    check(graph is not None, "a graph window on the bus")
    if graph:
        check(graph.getRoleName() == "frame", f"graph window role {graph.getRoleName()}")
        captions_of(graph, ["y = -1 x в квадрате + 6 x -5: ветви параболы направлены вниз, ось X она пересекает "
                            "в точках А и В, ось Y в точке ( 0, -5 )",
                            "Вершина С ( 3, 4 )", "Корень А ( 1, 0 )", "Корень В ( 5, 0 )"])
        check(wait_for(lambda: "График квадратичной функции" in described) is not None,
              f"a description change told for the new picture, got {described}")

    # A second solve with no real roots: the vertex, then D, E and F.
    for letter, value in zip("abc", ["1", "30", "300"]):
        set_text(by_name["Коэффициент " + letter], value)
    press(by_name["Решение"])
    check(wait_for(lambda: "y = 1 x в квадрате + 30 x + 300" in text_of(by_name["Результат"])) is not None,
          "Solve with 1, 30, 300")
    press(by_name["График"])
    graph = wait_for_new_graph(app, 1)
    check(graph is not None, "a second graph window")
    if graph:
        captions_of(graph, ["y = 1 x в квадрате + 30 x + 300: ветви параболы направлены вверх, ось X она не "
                            "пересекает, ось Y в точке ( 0, 300 )",
                            "Вершина С ( -15, 75 )", "Дополнительная точка D ( 0, 300 )",
                            "Дополнительная точка E ( -14, 76 )", "Дополнительная точка F ( -13, 79 )"])

    # A refused text: the error box keeps its English message, and its
    # description says in Russian which box.
    set_text(by_name["Коэффициент a"], "abc")
    press(by_name["Решение"])
    box = wait_for(lambda: [w for w in app if w is not None and w.getRoleName() == "alert"])
    check(box is not None, "an error box on the bus")
    if box:
        check(box[0].description == "Коэффициент a: не число", f"error box description {box[0].description!r}")
        press(wait_for(lambda: pyatspi.findDescendant(box[0], lambda c: c.getRoleName() == "push button")))
finally:
    process.terminate()
    process.wait(timeout=30)

# No OpenGL: the window says that it could not draw.
process, app = start({"QT_XCB_GL_INTEGRATION": "none"})
try:
    main = windows(app, "Квадратичная функция")[0]
    press([c for c in main if c.name == "График"][0])
    graph = wait_for_new_graph(app, 0)
    check(graph is not None, "a graph window on the bus without OpenGL")
    if graph:
        wanted = "График не удалось нарисовать: OpenGL недоступен."
        check(wait_for(lambda: graph.description == wanted) is not None,
              f"description without OpenGL {graph.description!r}")
        check(graph.childCount == 0, "no captions without a picture")
finally:
    process.terminate()
    process.wait(timeout=30)

if failures:
    sys.exit(f"{len(failures)} check(s) failed")
print("all accessibility checks passed")
