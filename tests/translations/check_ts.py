#!/usr/bin/env python3
"""Checks a translation against the sources: every text the sources mark has a finished
translation, and each keeps the source's %1.. markers and at most one & access key.

Usage: check_ts.py LUPDATE SOURCE_FOLDER TS_FILE [LUPDATE OPTION]...
lupdate runs on a copy of TS_FILE, so a text added to the sources and not yet translated, or a
translation left unfinished, fails the check without the .ts file being touched."""

import html
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile


def texts(ts):
    """(context, source, translation, kind) of each message, with CR as in the sources."""
    def decode(text):
        return html.unescape(text.replace('<byte value="xd"/>', "\r"))
    for context in re.finditer(r"<context>\s*<name>(.*?)</name>(.*?)</context>", ts, re.S):
        for message in re.finditer(
                r"<source>(.*?)</source>.*?<translation( type=\"(\w+)\")?>(.*?)</translation>",
                context.group(2), re.S):
            yield (decode(context.group(1)), decode(message.group(1)), decode(message.group(4)),
                   message.group(3) or "finished")


def main():
    lupdate, sources, ts_file, options = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    files = sorted(str(p) for p in pathlib.Path(sources).rglob("*") if p.suffix in (".cpp", ".h"))
    faults = []
    with tempfile.TemporaryDirectory() as scratch:
        copy = pathlib.Path(scratch) / pathlib.Path(ts_file).name
        shutil.copyfile(ts_file, copy)
        run = subprocess.run([lupdate, "-I", sources, *options, *files, "-ts", str(copy)],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout, run.stderr, sep="\n")
            return 1
        messages = list(texts(copy.read_text(encoding="utf-8")))
    if not messages:
        faults.append("no texts found in the sources")
    for context, source, translation, kind in messages:
        where = f"{context}: {source!r}"
        if kind != "finished" or not translation:
            faults.append(f"{where} has no finished translation ({kind})")
            continue
        if sorted(re.findall(r"%\d", source)) != sorted(re.findall(r"%\d", translation)):
            faults.append(f"{where}: {translation!r} does not keep its markers")
        if translation.replace("&&", "").count("&") > 1:
            faults.append(f"{where}: {translation!r} has more than one access key")
        if source.count("\r\n") != translation.count("\r\n") and "\r\n" in source:
            faults.append(f"{where}: {translation!r} does not keep its lines")
    for fault in faults:
        print(fault)
    print(f"{len(messages)} texts, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
