"""Bodelog as a screen reader meets it: over the accessibility bus.

Usage (inside a virtual X server and a D-Bus session, with Debian's own
Python, where pyatspi lives):
    /usr/bin/python3 test_accessibility.py BODELOG MAKELOG pounds|kilograms

Makes a log of 70 days that ends today and falls by a tenth of a pound a
day (160.0 down to 153.1), starts Bodelog on it with automatic entry on, so
that the today check finds today's entry and runs the recalculation pass,
and walks the program's tree with pyatspi as Orca does. It checks the main
window, the pages and their tabs, the read-outs, the traffic light's state
and the charts' descriptions, word for word, in the unit asked for.
"""

import datetime
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

DAYS = 70

EXPECTED = {
    "pounds": {
        "unit text": "Measurements in pounds and inches",
        "Today": "153.1",
        "Weight trend chart": "7-day average over the newest 60 days, from 159.3 lb to 153.4 lb;"
        " lowest 153.4 lb, highest 159.3 lb",
        "Last 30 days chart": "Weights of the newest 30 entries, from 156.0 lb to 153.1 lb;"
        " lowest 153.1 lb, highest 156.0 lb",
        "Future weight trend chart": "Trend projected 120 days ahead, from 153.1 lb today"
        " to 141.1 lb in 120 days",
        "Weight loss by week chart": "Weight change per week over the last 8 weeks, oldest first: "
        + ", ".join(["-0.7 lb"] * 8),
        "Weight loss by day chart": "Weight change per day of the week over the last 8 weeks: "
        + ", ".join(f"{day} -5.6 lb" for day in ("Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat")),
    },
    "kilograms": {
        "unit text": "Measurements in kilos and metres",
        "Today": "69.4",
        "Weight trend chart": "7-day average over the newest 60 days, from 72.3 kg to 69.6 kg;"
        " lowest 69.6 kg, highest 72.3 kg",
        "Last 30 days chart": "Weights of the newest 30 entries, from 70.8 kg to 69.4 kg;"
        " lowest 69.4 kg, highest 70.8 kg",
        "Future weight trend chart": "Trend projected 120 days ahead, from 69.4 kg today"
        " to 64.0 kg in 120 days",
        "Weight loss by week chart": "Weight change per week over the last 8 weeks, oldest first: "
        + ", ".join(["-0.3 kg"] * 8),
        "Weight loss by day chart": "Weight change per day of the week over the last 8 weeks: "
        + ", ".join(f"{day} -2.5 kg" for day in ("Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat")),
    },
}
LIGHT = "Traffic light: green, the trend holds or falls"
PAGES = ["Main", "Week", "Day", "Future", "Goal", "Calculate", "Entries"]


def write_log(make_log, folder):
    """The log as the example log is made: from a CSV of dates and pounds."""
    today = datetime.date.today()
    lines = ["DATE,WEIGHT"]
    for i in range(DAYS):
        day = today - datetime.timedelta(days=DAYS - 1 - i)
        lines.append(f"{day.isoformat()},{(1600 - i) // 10}.{(1600 - i) % 10}")
    csv = os.path.join(folder, "log.csv")
    with open(csv, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    subprocess.run([make_log, csv, folder], check=True)
    return os.path.join(folder, "Example Data.db")


def write_settings(config, log, pounds):
    os.makedirs(os.path.join(config, "Halvane"))
    with open(os.path.join(config, "Halvane", "Bodelog.reg"), "w", encoding="utf-8") as out:
        out.write(
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CURRENT_USER\\Software\\Halvane\\Bodelog]\n"
            '"Auto Entry"=dword:00000001\n'
            f'"Pounds"=dword:0000000{1 if pounds else 0}\n'
            f'"Current File"="{log}"\n'
            # A goal of 140 pounds.
            '"Example Data"=hex:00,00,00,00,00,80,61,40\n'
        )


class ProgramEnded(Exception):
    pass


def application(name, program, deadline):
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        if program.poll() is not None:
            raise ProgramEnded(f"{name} ended with {program.returncode} before it showed")
        time.sleep(0.2)
    raise AssertionError(f"no application {name} on the accessibility bus")


def start(bodelog, work, env):
    """Bodelog, once it is on the bus. A start that could not reach the
    virtual display (seen once on a loaded machine) is tried again."""
    for attempt in range(3):
        program = subprocess.Popen([bodelog], cwd=work, env=env)
        try:
            return program, application("Bodelog", program, time.monotonic() + 60)
        except ProgramEnded as ended:
            print(ended, file=sys.stderr)
            if attempt == 2:
                raise
            time.sleep(1)
        except BaseException:
            program.terminate()
            program.wait(10)
            raise


def nodes(root):
    yield root
    for child in root:
        if child is not None:
            yield from nodes(child)


def tree(root):
    """Every object under root with its role and name, asked once: each
    question is a round trip over the bus."""
    return [(node.getRoleName(), node.name, node) for node in nodes(root)]


def named(objects, role, name):
    for node_role, node_name, node in objects:
        if node_role == role and node_name == name:
            return node
    raise AssertionError(f"no {role} named {name!r}")


def wait_for_pass(window, deadline):
    chart = named(tree(window), "chart", "Traffic light")
    while time.monotonic() < deadline and chart.description == "Traffic light: off":
        time.sleep(0.2)
    return chart


def check(unit, window):
    expected = EXPECTED[unit]
    failures = []

    def expect(what, actual, wanted):
        if actual != wanted:
            failures.append(f"{what}: {actual!r}, expected {wanted!r}")

    def find(role, name):
        try:
            return named(objects, role, name)
        except AssertionError as missing:
            failures.append(str(missing))
            return None

    light = wait_for_pass(window, time.monotonic() + 60)
    objects = tree(window)
    expect("traffic light", light.description, LIGHT)
    for name in ("Weight trend chart", "Last 30 days chart", "Future weight trend chart",
                 "Weight loss by week chart", "Weight loss by day chart"):
        chart = find("chart", name)
        if chart is not None:
            expect(name, chart.description, expected[name])
    tabs = [name.strip() for role, name, _ in objects if role == "page tab"]
    pages = [name for role, name, _ in objects if role == "filler" and name]
    for page in PAGES:
        if page not in tabs:
            failures.append(f"no page tab {page!r} among {tabs}")
        if page not in pages:
            failures.append(f"no page named {page!r} among {pages}")
    today = find("text", "Today")
    if today is not None:
        expect("read-out Today", today.queryText().getText(0, -1), expected["Today"])
    find("label", expected["unit text"])
    find("table", "Weight entries")
    calories = find("frame", "Calorie table")
    if calories is not None:
        expect("calorie table", calories.description,
               "Calories burned per minute: select an activity")
    return failures


def main():
    bodelog, make_log = (os.path.abspath(path) for path in sys.argv[1:3])
    unit = sys.argv[3]
    with tempfile.TemporaryDirectory() as scratch:
        home = os.path.join(scratch, "home")
        work = os.path.join(scratch, "work")
        os.makedirs(home)
        os.makedirs(work)
        log = write_log(make_log, work)
        write_settings(os.path.join(home, ".config"), log, unit == "pounds")
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   LC_ALL="C.UTF-8", LANG="C.UTF-8")
        program, app = start(bodelog, work, env)
        try:
            window = named([(child.getRoleName(), child.name, child) for child in app],
                           "frame", "Bodelog V1.0")
            failures = check(unit, window)
        finally:
            program.terminate()
            program.wait(10)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
