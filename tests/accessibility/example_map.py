"""Fills the example map into Plinthor through the accessibility bus only, as a screen reader
user would, writes it with "Make MNI File" and compares the file with the expected one.

Usage (inside tests/accessibility/session): example_map.py PLINTHOR EXPECTED_MNI
"""
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # leave the source tree as it is
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktopdriver as d  # noqa: E402

ROWS = 7
COLUMNS = ("Bot Name", "Team", "Speciality")


def main(program, expected_path):
    failures = []
    with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as output:
        environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
        plinthor = subprocess.Popen([os.path.abspath(program)], env=environment, cwd=home)
        try:
            app = d.Application(plinthor.pid)

            # Every bot list is announced with its row and column, whatever its current text.
            for row in range(1, ROWS + 1):
                app.find("check box", "Bot %d, Enable" % row)
                for column in COLUMNS:
                    label = "Bot %d, %s" % (row, column)
                    combos = app.find_all("combo box", label, by_label=True, showing=False)
                    if len(combos) != 1:
                        failures.append("%d lists announced as %r" % (len(combos), label))

            app.set_text(app.find("text", "Map Name"), "dm_jumpstation")
            app.set_text(app.find("text", "Long Name"), "Jump Station Alpha")
            if d.text_of(app.list_box("Folder")) != "mapshots/":
                failures.append("the mapshot folder is %r" % d.text_of(app.list_box("Folder")))
            app.set_text(app.find("text", "File Name"), "dm_jumpstation.tga")
            complete = app.find("text", "Complete Path")
            d.wait_until(lambda: d.text_of(complete) == "mapshots/dm_jumpstation.tga",
                         "the complete path to follow the file name")
            app.set_text(app.find("text", "MNI Output Path"), output + "/")

            app.press("check box", "Team Holomatch")
            control_points = app.find("check box", "Control Points")
            d.wait_until(lambda: d.has_state(control_points, d.Atspi.StateType.ENABLED),
                         "Control Points to be offered")
            app.press("check box", "Control Points")
            for row, name, team in ((1, "Jurot", "Red"), (2, "Munro", "Blue")):
                app.press("check box", "Bot %d, Enable" % row)
                name_box = app.list_box("Bot %d, Bot Name" % row)
                d.wait_until(lambda: d.has_state(name_box, d.Atspi.StateType.ENABLED),
                             "bot row %d to be usable" % row)
                app.set_text(name_box, name)
                app.set_text(app.list_box("Bot %d, Team" % row), team)

            app.press("push button", "Make MNI File")
            box = app.message_box("File Created!")
            app.answer(box)

            written = os.path.join(output, "dm_jumpstation.mni")
            with open(written, "rb") as f, open(expected_path, "rb") as g:
                if f.read() != g.read():
                    failures.append("%s differs from %s" % (written, expected_path))
        except d.DriveError as error:
            failures.append(str(error))
        finally:
            plinthor.terminate()
            try:
                plinthor.wait(5)
            except subprocess.TimeoutExpired:
                plinthor.kill()
                plinthor.wait()
    for failure in failures:
        print("FAILED:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
