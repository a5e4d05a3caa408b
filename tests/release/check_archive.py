#!/usr/bin/env python3
"""Checks a release archive made by cpack: the four add-ons and lnhost, the host SDK (headers,
static library, CMake package), README and the example host are there, and no header beyond
the SDK's. Prints the archive's name, its file count and what is missing or extra."""
import sys
import tarfile
import zipfile

HEADER_FOLDERS = ("abi/", "interface/", "common/", "util/json/", "util/xml/", "sdk/")


def names(path):
    if path.endswith(".zip"):
        with zipfile.ZipFile(path) as archive:
            return [name for name in archive.namelist() if not name.endswith("/")]
    with tarfile.open(path) as archive:
        return [member.name for member in archive.getmembers() if member.isfile()]


def main():
    path, windows = sys.argv[1], sys.argv[2] == "windows"
    # Everything sits under the archive's one top folder.
    files = {name.split("/", 1)[1] for name in names(path) if "/" in name}
    library, program = (".dll", ".exe") if windows else (".so", "")
    required = [f"bin/lithonote_{name}{library}" for name in ("data", "editor", "viewer", "sheet")]
    required += [
        f"bin/lnhost{program}",
        "lib/liblithonote_host.a",
        "lib/cmake/Lithonote/LithonoteConfig.cmake",
        "lib/cmake/Lithonote/LithonoteConfigVersion.cmake",
        "lib/cmake/Lithonote/LithonoteTargets.cmake",
        "include/lithonote/abi/abi.h",
        "include/lithonote/interface/frame_exports.h",
        "include/lithonote/util/json/json_values.h",
        "include/lithonote/sdk/addon_folder.h",
        "share/doc/lithonote/README.md",
        "share/doc/lithonote/host-sdk.md",
        "share/lithonote/examples/host/CMakeLists.txt",
        "share/lithonote/examples/host/example_host.cpp",
        "share/lithonote/examples/boring.xml",
        "share/lithonote/handshake/development.table",
    ]
    if windows:
        required.append(next((name for name in files if name.startswith("share/lithonote/toolchain-")),
                             "share/lithonote/toolchain-*.cmake"))
    missing = [name for name in required if name not in files]
    headers = [name[len("include/lithonote/"):] for name in files if name.startswith("include/")]
    extra = [name for name in headers if not name.startswith(HEADER_FOLDERS)]
    print(f"{path.rsplit('/', 1)[-1]}: {len(files)} files, {len(headers)} headers")
    for name in missing:
        print(f"missing: {name}")
    for name in extra:
        print(f"not a header of the SDK: {name}")
    return 1 if missing or extra else 0


if __name__ == "__main__":
    sys.exit(main())
