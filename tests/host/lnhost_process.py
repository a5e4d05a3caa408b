"""lnhost run by the case runner and the checkers beside it.

Its output is read from files, not pipes: under wine the first run starts wine's server, which
outlives lnhost and would hold pipes open, each run then waiting for the server to end."""
import os
import subprocess
import tempfile


def run(command, given=b"", **options):
    """Runs COMMAND with GIVEN on standard input (OPTIONS as subprocess.run takes them); the
    CompletedProcess, its output in bytes."""
    with tempfile.TemporaryFile() as stdin, tempfile.TemporaryFile() as stdout, \
            tempfile.TemporaryFile() as stderr:
        stdin.write(given)
        stdin.seek(0)
        done = subprocess.run(command, stdin=stdin, stdout=stdout, stderr=stderr, check=False,
                              **options)
        stdout.seek(0)
        stderr.seek(0)
        return subprocess.CompletedProcess(command, done.returncode, stdout.read(), stderr.read())


def lnhost(path, *words, check=False):
    """lnhost at PATH with WORDS, under LNHOST_LAUNCHER when the environment names one (wine64
    for the Windows build); output as text."""
    launcher = os.environ.get("LNHOST_LAUNCHER")
    done = run(([launcher] if launcher else []) + [path] + [str(word) for word in words])
    if check and done.returncode != 0:
        raise subprocess.CalledProcessError(done.returncode, done.args, done.stdout, done.stderr)
    return subprocess.CompletedProcess(done.args, done.returncode, done.stdout.decode("utf-8"),
                                       done.stderr.decode("utf-8"))
