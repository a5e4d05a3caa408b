"""Runs one lnhost case file (tests/host/cases/NAME.json) as a person would: lays out its
files in a fresh work folder, runs its steps, and checks what each printed, its exit code and
the files it left.

usage: run_case.py --lnhost PATH --case FILE --work DIR --data DIR --examples DIR
                   [--launcher PATH] [--place NAME=PATH ...]
--launcher: the program lnhost runs under (wine64 for the Windows build), put before lnhost's
path on each command; --place: a further place for words and paths ({NAME}), such as a folder
the build made.
Exit 0 when the case passes; otherwise each failed check on its own line.

A case is a JSON object:
  "about":  why the case exists (one line, for a reader)
  "platforms": ["linux", "windows"]: where CMake registers it (both unless said); a case
            about POSIX modes, FIFOs, symbolic links or devices says ["linux"]
  "gui":    true when lnhost shows real windows: CMake gives the Windows build's case
            scripts/wine-gui.sh as its launcher (a virtual display of its own)
  "files":  {"NAME": SOURCE, ...} made in the work folder, in order; SOURCE is one of
            {"copy": "{data}/forms/x.xml"}, {"text": "..."} (UTF-8, places expanded),
            {"hex": "3c 61 2f 3e"},
            {"python": "expression giving bytes"}, {"folder": true} (or a folder made before
            for the files in it), {"fifo": true},
            {"link": "TARGET"} (a symbolic link), {"hardlink": "NAME"} (another name of a file
            made before); any of them may add "mode": "0444", and a file
            "mtime": "2001-02-03 04:05:06" (local time)
  "steps":  [STEP, ...], run in turn; each STEP is one of
            "run": the words after lnhost;
            "check": [SCRIPT, ARGS...], a Python script (a checker beside this one) run with
            this Python; lnhost's launcher, if any, is in its environment as LNHOST_LAUNCHER;
            and says what it expects:
            "exit": the code expected (0 unless said);
            "stdout" / "stderr": fragments that must appear, in order;
            "stdout_lines" / "stderr_lines": the stream has exactly as many lines, each
            holding its fragment; "stderr_lacks": fragments that must not appear there;
            "no_stderr": true when it must print nothing there; "stdout_json": FILE, stdout
            is the same JSON value as FILE's; "stdin": text given on standard input, or
            "stdin_file": FILE given there; "as_nobody": true to run as the user nobody
            where the runner is root (whom modes do not stop), the work folder handed to
            nobody first. Line ends of both streams are read as "\n" (lnhost.exe writes
            "\r\n").
  "same":   {"NAME": "FILE"}: the work file equals FILE byte for byte ("{original:NAME}" is
            NAME as the case laid it out)
  "untouched": ["NAME", ...]: the file keeps the bytes and modification time it was laid out
            with
  "absent": ["glob", ...] no work file matches; "present": ["glob", ...] each matches one
  "listing": {"FOLDER": ["NAME", ...]}: the folder holds these names and no others
  "kind":   {"NAME": "fifo" | "folder" | "file" | "link"}: what the path still is
  "size_at_most": {"NAME": BYTES}: the work file is there and no larger
  "holds":  {"NAME": ["fragment", ...]}: the file's text (UTF-8, line ends read as "\n") holds
            the fragments in order
  "count":  {"NAME": {"TEXT": N}}: the file's text holds TEXT exactly N times
Words and paths may use {work}, {data}, {examples}, {lnhost}, {tests} (this script's folder)
and the places given with --place."""
import argparse
import glob
import json
import os
import pathlib
import shutil
import stat
import sys
import time

import lnhost_process


def expand(text, places):
    for key, value in places.items():
        text = text.replace("{" + key + "}", str(value))
    return text


def lay_out(files, work, places):
    """Makes the case's files; gives the bytes and modification time of each regular file."""
    originals = {}
    for name, source in files.items():
        path = work / name
        path.parent.mkdir(parents=True, exist_ok=True)
        if "copy" in source:
            shutil.copyfile(expand(source["copy"], places), path)
        elif "text" in source:
            path.write_bytes(expand(source["text"], places).encode("utf-8"))
        elif "hex" in source:
            path.write_bytes(bytes.fromhex(source["hex"]))
        elif "python" in source:
            path.write_bytes(eval(source["python"], {}))  # the case's own expression
        elif source.get("folder"):
            path.mkdir(exist_ok=True)
        elif source.get("fifo"):
            os.mkfifo(path)
        elif "link" in source:
            os.symlink(expand(source["link"], places), path)
        elif "hardlink" in source:
            os.link(work / source["hardlink"], path)
        else:
            raise ValueError(f"file {name}: no source")
        if "mtime" in source:
            when = time.mktime(time.strptime(source["mtime"], "%Y-%m-%d %H:%M:%S"))
            os.utime(path, (when, when))
        if path.is_file() and not path.is_symlink():
            originals[name] = (path.read_bytes(), path.stat().st_mtime_ns)
        if "mode" in source:
            os.chmod(path, int(source["mode"], 8))
    return originals


def in_order(text, fragments):
    """The first fragment not found after the ones before it, or None."""
    at = 0
    for fragment in fragments:
        found = text.find(fragment, at)
        if found < 0:
            return fragment
        at = found + len(fragment)
    return None


def lines_fault(text, fragments):
    """What keeps the text from being one line a fragment, each holding its own; or None."""
    lines = text.split("\n")
    if lines[-1] == "":
        lines.pop()
    if len(lines) != len(fragments):
        return f"{len(lines)} lines, expected {len(fragments)}"
    for number, (line, fragment) in enumerate(zip(lines, fragments), 1):
        if fragment not in line:
            return f"line {number} lacks {fragment!r}"
    return None


def nobody(work):
    """Where the runner is root: the work folder handed to nobody, and the user to run as."""
    if os.name != "posix" or os.geteuid() != 0:
        return {}
    import pwd  # POSIX only

    user = pwd.getpwnam("nobody")
    for root, folders, files in os.walk(work):
        for name in folders + files:
            os.lchown(os.path.join(root, name), user.pw_uid, user.pw_gid)
    os.lchown(work, user.pw_uid, user.pw_gid)
    return {"user": user.pw_uid, "group": user.pw_gid, "extra_groups": []}


def run_step(step, lnhost, launcher, places, work):
    environment = None
    if "check" in step:
        words = [expand(word, places) for word in step["check"]]
        command = [sys.executable] + words
        if launcher:
            environment = dict(os.environ, LNHOST_LAUNCHER=launcher)
    else:
        words = [expand(word, places) for word in step["run"]]
        command = ([launcher] if launcher else []) + [lnhost] + words
    user = nobody(work) if step.get("as_nobody") else {}
    given = step.get("stdin", "").encode("utf-8")
    if "stdin_file" in step:
        given = pathlib.Path(expand(step["stdin_file"], places)).read_bytes()
    done = lnhost_process.run(command, given, env=environment, **user)

    def text(stream):
        return stream.decode("utf-8", "replace").replace("\r\n", "\n")

    return done.returncode, text(done.stdout), text(done.stderr)


def check_step(index, step, result, places):
    code, out, err = result
    faults = []
    expected = step.get("exit", 0)
    if code != expected:
        faults.append(f"step {index}: exit {code}, expected {expected}")
    for stream, text in (("stdout", out), ("stderr", err)):
        missing = in_order(text, [expand(fragment, places) for fragment in step.get(stream, [])])
        if missing is not None:
            faults.append(f"step {index}: {stream} lacks (in order) {missing!r}")
        if stream + "_lines" in step:
            fault = lines_fault(text, [expand(f, places) for f in step[stream + "_lines"]])
            if fault is not None:
                faults.append(f"step {index}: {stream}: {fault}")
    for fragment in step.get("stderr_lacks", []):
        if expand(fragment, places) in err:
            faults.append(f"step {index}: stderr holds {fragment!r}")
    if step.get("no_stderr") and err:
        faults.append(f"step {index}: stderr not empty")
    if "stdout_json" in step:
        other = expand(step["stdout_json"], places)
        try:
            same = json.loads(out) == json.loads(pathlib.Path(other).read_text(encoding="utf-8"))
        except json.JSONDecodeError:
            same = False
        if not same:
            faults.append(f"step {index}: stdout is not the JSON of {other}")
    if faults:
        faults.append(f"step {index} printed:\n--- stdout\n{out}--- stderr\n{err}---")
    return faults


KINDS = {"fifo": stat.S_ISFIFO, "folder": stat.S_ISDIR, "file": stat.S_ISREG,
         "link": stat.S_ISLNK}


def text_of(path):
    return path.read_bytes().decode("utf-8", "replace").replace("\r\n", "\n")


def check_files(case, work, places, originals):
    faults = []
    for name, other in case.get("same", {}).items():
        path = work / name
        if other.startswith("{original:"):
            expected = originals[other[len("{original:"):-1]][0]
        else:
            expected = pathlib.Path(expand(other, places)).read_bytes()
        if not path.is_file():
            faults.append(f"{name}: missing")
        elif path.read_bytes() != expected:
            faults.append(f"{name}: not the same as {other}")
    for name in case.get("untouched", []):
        path = work / name
        if not path.is_file():
            faults.append(f"{name}: missing")
        elif (path.read_bytes(), path.stat().st_mtime_ns) != originals[name]:
            faults.append(f"{name}: written to (its bytes or its time changed)")
    for pattern in case.get("absent", []):
        found = glob.glob(str(work / pattern), include_hidden=True)
        if found:
            faults.append(f"{pattern}: found {', '.join(found)}")
    for folder, names in case.get("listing", {}).items():
        held = sorted(os.listdir(work / folder)) if (work / folder).is_dir() else None
        if held != sorted(names):
            faults.append(f"{folder}: holds {held}, expected {sorted(names)}")
    for name, kind in case.get("kind", {}).items():
        path = work / name
        if not os.path.lexists(path) or not KINDS[kind](os.lstat(path).st_mode):
            faults.append(f"{name}: not a {kind}")
    for name, most in case.get("size_at_most", {}).items():
        path = work / name
        if not path.is_file() or path.stat().st_size > most:
            faults.append(f"{name}: missing or larger than {most} bytes")
    for pattern in case.get("present", []):
        if len(glob.glob(str(work / pattern), include_hidden=True)) != 1:
            faults.append(f"{pattern}: not exactly one such file")
    for name, fragments in case.get("holds", {}).items():
        path = work / name
        missing = in_order(text_of(path), [expand(f, places) for f in fragments]) \
            if path.is_file() else "the file"
        if missing is not None:
            faults.append(f"{name}: lacks (in order) {missing!r}")
    for name, counts in case.get("count", {}).items():
        path = work / name
        text = text_of(path) if path.is_file() else ""
        for fragment, expected in counts.items():
            if text.count(fragment) != expected:
                faults.append(f"{name}: holds {fragment!r} {text.count(fragment)} times, "
                              f"expected {expected}")
    return faults


def make_writable(work):
    """Modes a case set (a read-only folder) must not stop the next run's clean-up."""
    for root, folders, _ in os.walk(work):
        for folder in folders:
            path = os.path.join(root, folder)
            if not os.path.islink(path):
                os.chmod(path, os.stat(path).st_mode | stat.S_IRWXU)
    if work.exists():
        os.chmod(work, os.stat(work).st_mode | stat.S_IRWXU)


def main():
    parser = argparse.ArgumentParser()
    for option in ("--lnhost", "--case", "--work", "--data", "--examples"):
        parser.add_argument(option, required=True)
    parser.add_argument("--launcher")
    parser.add_argument("--place", action="append", default=[])
    arguments = parser.parse_args()
    case = json.loads(pathlib.Path(arguments.case).read_text(encoding="utf-8"))
    work = pathlib.Path(arguments.work).resolve()
    make_writable(work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    places = {"work": work, "data": pathlib.Path(arguments.data).resolve(),
              "examples": pathlib.Path(arguments.examples).resolve(), "lnhost": arguments.lnhost,
              "tests": pathlib.Path(__file__).resolve().parent}
    for place in arguments.place:
        name, _, path = place.partition("=")
        places[name] = path
    originals = lay_out(case.get("files", {}), work, places)
    faults = []
    for index, step in enumerate(case["steps"], 1):
        result = run_step(step, arguments.lnhost, arguments.launcher, places, work)
        faults += check_step(index, step, result, places)
    faults += check_files(case, work, places, originals)
    for fault in faults:
        print(fault)
    print(f"{pathlib.Path(arguments.case).stem}: {'passed' if not faults else 'failed'}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
