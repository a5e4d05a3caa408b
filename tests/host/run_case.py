"""Runs one lnhost case file (tests/host/cases/NAME.json) as a person would: lays out its
files in a fresh work folder, runs its steps, and checks what each printed, its exit code and
the files it left.

usage: run_case.py [--launcher WORD]... --lnhost PATH --case FILE --work DIR --data DIR
                   --examples DIR
(--launcher: a word put before lnhost, such as the emulator of a cross build)
Exit 0 when the case passes; otherwise each failed check on its own line.

A case is a JSON object:
  "about":  why the case exists (one line, for a reader)
  "files":  {"NAME": SOURCE, ...} made in the work folder, in order; SOURCE is one of
            {"copy": "{data}/forms/x.xml"}, {"text": "..."} (UTF-8, places expanded),
            {"hex": "3c 61 2f 3e"},
            {"python": "expression giving bytes"}, {"folder": true}, {"fifo": true},
            {"link": "TARGET"} (a symbolic link), {"hardlink": "NAME"} (another name of a file
            made before); any of them may add "mode": "0444"
  "steps":  [STEP, ...], run in turn; each STEP:
            "run": the words after lnhost; "exit": the code expected (0 unless said);
            "stdout" / "stderr": fragments that must appear, in order; "stderr_lacks":
            fragments that must not appear there; "no_stderr": true
            when it must print nothing there; "stdin": text given on standard input
  "same":   {"NAME": "FILE"}: the work file equals FILE byte for byte ("{original:NAME}" is
            NAME as the case laid it out)
  "absent": ["glob", ...] no work file matches; "present": ["glob", ...] each matches one
  "size_at_most": {"NAME": BYTES}: the work file is there and no larger
Words and paths may use {work}, {data}, {examples} and {lnhost}."""
import argparse
import glob
import json
import os
import pathlib
import shutil
import stat
import subprocess
import sys


def expand(text, places):
    for key, value in places.items():
        text = text.replace("{" + key + "}", str(value))
    return text


def lay_out(files, work, places):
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
            path.mkdir()
        elif source.get("fifo"):
            os.mkfifo(path)
        elif "link" in source:
            os.symlink(expand(source["link"], places), path)
        elif "hardlink" in source:
            os.link(work / source["hardlink"], path)
        else:
            raise ValueError(f"file {name}: no source")
        if path.is_file() and not path.is_symlink():
            originals[name] = path.read_bytes()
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


def run_step(step, lnhost, places):
    words = [expand(word, places) for word in step["run"]]
    done = subprocess.run(lnhost + words, input=step.get("stdin", "").encode("utf-8"),
                          capture_output=True, check=False)
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode(
        "utf-8", "replace")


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
    for fragment in step.get("stderr_lacks", []):
        if expand(fragment, places) in err:
            faults.append(f"step {index}: stderr holds {fragment!r}")
    if step.get("no_stderr") and err:
        faults.append(f"step {index}: stderr not empty")
    if faults:
        faults.append(f"step {index} printed:\n--- stdout\n{out}--- stderr\n{err}---")
    return faults


def check_files(case, work, places, originals):
    faults = []
    for name, other in case.get("same", {}).items():
        path = work / name
        if other.startswith("{original:"):
            expected = originals[other[len("{original:"):-1]]
        else:
            expected = pathlib.Path(expand(other, places)).read_bytes()
        if not path.is_file():
            faults.append(f"{name}: missing")
        elif path.read_bytes() != expected:
            faults.append(f"{name}: not the same as {other}")
    for pattern in case.get("absent", []):
        found = glob.glob(str(work / pattern), include_hidden=True)
        if found:
            faults.append(f"{pattern}: found {', '.join(found)}")
    for name, most in case.get("size_at_most", {}).items():
        path = work / name
        if not path.is_file() or path.stat().st_size > most:
            faults.append(f"{name}: missing or larger than {most} bytes")
    for pattern in case.get("present", []):
        if len(glob.glob(str(work / pattern), include_hidden=True)) != 1:
            faults.append(f"{pattern}: not exactly one such file")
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
    parser.add_argument("--launcher", action="append", default=[])
    arguments = parser.parse_args()
    case = json.loads(pathlib.Path(arguments.case).read_text(encoding="utf-8"))
    work = pathlib.Path(arguments.work).resolve()
    make_writable(work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    places = {"work": work, "data": pathlib.Path(arguments.data).resolve(),
              "examples": pathlib.Path(arguments.examples).resolve(), "lnhost": arguments.lnhost}
    originals = lay_out(case.get("files", {}), work, places)
    faults = []
    for index, step in enumerate(case["steps"], 1):
        faults += check_step(index, step, run_step(step, arguments.launcher + [arguments.lnhost], places), places)
    faults += check_files(case, work, places, originals)
    for fault in faults:
        print(fault)
    print(f"{pathlib.Path(arguments.case).stem}: {'passed' if not faults else 'failed'}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
