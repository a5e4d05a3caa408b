#!/usr/bin/env python3
"""lnhost render on many real boring files in one call: its wall time and the most memory it held.

    render_bench.py [--lnhost PATH] [--files DIR] [--count N] [--format pdf|png|svg] [-- OPTIONS]

Copies the real files of DIR (by default the shared corpus beside the source tree) round by
round under new names until there are N of them (500 by default), draws them all with one
`lnhost render FILES... -o OUT --paper A4 --scale 100` and prints the seconds and the peak
resident memory of that one process (the kernel's count for the waited child). Options after
"--" go to lnhost as they are.
"""
import argparse
import pathlib
import resource
import shutil
import subprocess
import sys
import tempfile
import time

SOURCE = pathlib.Path(__file__).resolve().parent.parent


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--lnhost", type=pathlib.Path,
                        default=SOURCE / "build" / "release" / "bin" / "lnhost")
    parser.add_argument("--files", type=pathlib.Path,
                        default=SOURCE.parent / "shared" / "corpus" / "bed-fukui")
    parser.add_argument("--count", type=int, default=500)
    parser.add_argument("--format", default="pdf", choices=("pdf", "png", "svg"))
    parser.add_argument("extra", nargs="*")
    args = parser.parse_args()
    originals = sorted(args.files.glob("*.xml"))
    if not originals:
        sys.exit(f"no boring files in {args.files}")
    with tempfile.TemporaryDirectory(prefix="render-bench-") as work:
        inputs = pathlib.Path(work) / "in"
        outputs = pathlib.Path(work) / "out"
        inputs.mkdir()
        outputs.mkdir()
        files = []
        for index in range(args.count):
            original = originals[index % len(originals)]
            copy = inputs / f"{index:04d}-{original.name}"
            shutil.copyfile(original, copy)
            files.append(str(copy))
        command = [str(args.lnhost), "render", *files, "-o", str(outputs), "--format",
                   args.format, "--paper", "A4", "--scale", "100", *args.extra]
        start = time.perf_counter()
        result = subprocess.run(command, capture_output=True, text=True)
        seconds = time.perf_counter() - start
        peak_kib = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        drawn = sum(1 for _ in outputs.iterdir())
    print(f"{args.count} files ({len(originals)} real ones) at A4 1:100 as {args.format}: "
          f"{seconds:.1f} s, peak {peak_kib / 1024:.0f} MB, {drawn} outputs, exit {result.returncode}")
    if result.returncode != 0:
        print(result.stderr[-2000:], file=sys.stderr)
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
