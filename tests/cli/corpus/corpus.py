#!/usr/bin/env python3
"""Runs the quorvel-cli calls of calls.txt and records or checks what they produce.

    corpus.py record --cli PATH [--calls FILE] [--expected FILE]
    corpus.py check  --cli PATH [--calls FILE] [--expected FILE]

For every call: the exit status, standard output (as text, or its SHA-256 when it is
not text), standard error exactly, and the SHA-256 of every file the call wrote.
`record` writes them to expected.jsonl, one JSON object a line in the order of the
calls; `check` runs the calls again and exits 1 listing the calls whose results differ.

Each call runs in a folder of its own holding `in/` (a copy of this folder's `in/`:
batch lines and a picture to overwrite) and an empty `out/`; the files recorded are
every file in that folder afterwards except the copies of `in/` left as they were.
The environment is PATH, LANG=C.UTF-8, the sanitizers' options where they are set, and HOME
and XDG_CACHE_HOME in a folder made for
the run (so that no font cache or font configuration of the user's is read), plus the
assignments the call's line puts in front of it. Standard library only.
"""
import argparse
import hashlib
import json
import os
import pathlib
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
DEFAULT_CALLS = HERE / "calls.txt"
DEFAULT_EXPECTED = HERE / "expected.jsonl"
INPUTS = HERE / "in"
PROGRAM = "quorvel-cli"
CALL_TIMEOUT = 120  # seconds; the slowest call takes well under one
MAX_LISTED = 20


class CallLine:
    """One line of calls.txt: environment assignments, the arguments, standard input."""

    def __init__(self, number, text):
        self.number = number
        self.text = text
        words = shlex.split(text, comments=False, posix=True)
        self.environment = {}
        while words and words[0] != PROGRAM:
            name, equals, value = words[0].partition("=")
            if not equals or not name.replace("_", "").isalnum():
                raise ValueError(f"calls.txt:{number}: '{words[0]}' is neither NAME=VALUE nor {PROGRAM}")
            self.environment[name] = value
            words.pop(0)
        if not words:
            raise ValueError(f"calls.txt:{number}: no {PROGRAM} on the line")
        words.pop(0)
        self.stdin = None
        if len(words) >= 2 and words[-2] == "<":
            self.stdin = words[-1]
            words = words[:-2]
        self.arguments = words


def read_calls(path):
    calls = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        if line.strip() and not line.lstrip().startswith("#"):
            calls.append(CallLine(number, line.strip()))
    return calls


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def as_text(data):
    """data as a string when it is UTF-8 text without control characters but line ends and
    tabs; else None."""
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        return None
    if any(ord(c) < 0x20 and c not in "\n\r\t" or ord(c) == 0x7F for c in text):
        return None
    return text


def describe_output(data):
    text = as_text(data)
    if text is not None:
        return text
    return {"sha256": sha256(data), "bytes": len(data)}


def file_name(path):
    # Names from {data} are UTF-8 by the program's rules; anything else shown escaped.
    return os.fsencode(path).decode("utf-8", "backslashreplace")


def input_hashes():
    hashes = {}
    for path in sorted(INPUTS.rglob("*")):
        if path.is_file():
            hashes[(pathlib.Path("in") / path.relative_to(INPUTS)).as_posix()] = sha256(path.read_bytes())
    return hashes


def run_call(cli, call, home, pristine):
    with tempfile.TemporaryDirectory(prefix="call-", dir=home) as folder:
        folder = pathlib.Path(folder)
        shutil.copytree(INPUTS, folder / "in")
        (folder / "out").mkdir()
        environment = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "LANG": "C.UTF-8",
            "HOME": str(home / "home"),
            "XDG_CACHE_HOME": str(home / "cache"),
        }
        # A sanitizer build keeps its options: the suppression of the font library's
        # caches, kept until a program ends, is among them.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                environment[name] = os.environ[name]
        environment.update(call.environment)
        stdin = open(folder / call.stdin, "rb") if call.stdin else subprocess.DEVNULL
        try:
            done = subprocess.run([cli] + call.arguments, cwd=folder, env=environment, stdin=stdin,
                                  capture_output=True, timeout=CALL_TIMEOUT)
        finally:
            if call.stdin:
                stdin.close()
        files = {}
        for path in sorted(folder.rglob("*")):
            if not path.is_file() or path.is_symlink():
                continue
            name = path.relative_to(folder).as_posix()
            digest = sha256(path.read_bytes())
            if pristine.get(name) != digest:
                files[file_name(name)] = digest
        stderr = as_text(done.stderr)
        return {
            "call": call.text,
            "status": done.returncode,
            "stdout": describe_output(done.stdout),
            "stderr": stderr if stderr is not None else {"hex": done.stderr.hex()},
            "files": files,
        }


def run_all(cli, calls):
    pristine = input_hashes()
    with tempfile.TemporaryDirectory(prefix="quorvel-corpus-") as home:
        home = pathlib.Path(home)
        (home / "home").mkdir()
        (home / "cache").mkdir()
        return [run_call(cli, call, home, pristine) for call in calls]


def shorten(value, limit=300):
    text = json.dumps(value, ensure_ascii=False)
    return text if len(text) <= limit else text[:limit] + f"... ({len(text)} characters)"


def differences(expected, actual):
    found = []
    for key in ("status", "stdout", "stderr"):
        if expected.get(key) != actual[key]:
            found.append(f"  {key} expected: {shorten(expected.get(key))}\n  {key}      got: {shorten(actual[key])}")
    want, got = expected.get("files", {}), actual["files"]
    for name in sorted(set(want) | set(got)):
        if name not in got:
            found.append(f"  file {name}: not written")
        elif name not in want:
            found.append(f"  file {name}: written, and not expected")
        elif want[name] != got[name]:
            found.append(f"  file {name}: sha256 {got[name]}, expected {want[name]}")
    return found


def record(arguments):
    calls = read_calls(arguments.calls)
    started = time.monotonic()
    results = run_all(arguments.cli, calls)
    with open(arguments.expected, "w", encoding="utf-8", newline="\n") as out:
        for result in results:
            out.write(json.dumps(result, ensure_ascii=False) + "\n")
    print(f"{len(results)} calls recorded in {arguments.expected} ({time.monotonic() - started:.1f} s)")
    return 0


def check(arguments):
    calls = read_calls(arguments.calls)
    expected = [json.loads(line) for line in arguments.expected.read_text(encoding="utf-8").splitlines() if line]
    if [call.text for call in calls] != [each.get("call") for each in expected]:
        print(f"{arguments.calls.name} and {arguments.expected.name} hold different calls: record again", file=sys.stderr)
        return 1
    started = time.monotonic()
    results = run_all(arguments.cli, calls)
    failed = 0
    for call, want, got in zip(calls, expected, results):
        found = differences(want, got)
        if not found:
            continue
        failed += 1
        if failed <= MAX_LISTED:
            print(f"{arguments.calls.name}:{call.number}: {call.text}")
            print("\n".join(found))
    seconds = time.monotonic() - started
    if failed:
        listed = f" (the first {MAX_LISTED} listed)" if failed > MAX_LISTED else ""
        print(f"{failed} of {len(calls)} calls differ{listed}; {seconds:.1f} s")
        return 1
    print(f"{len(calls)} calls as recorded; {seconds:.1f} s")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("mode", choices=["record", "check"])
    parser.add_argument("--cli", required=True, help="the quorvel-cli program to run")
    parser.add_argument("--calls", type=pathlib.Path, default=DEFAULT_CALLS)
    parser.add_argument("--expected", type=pathlib.Path, default=DEFAULT_EXPECTED)
    arguments = parser.parse_args()
    arguments.cli = str(pathlib.Path(arguments.cli).resolve())
    return record(arguments) if arguments.mode == "record" else check(arguments)


if __name__ == "__main__":
    sys.exit(main())
