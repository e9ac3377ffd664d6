#!/usr/bin/env python3
"""Include boundaries between the layers and the business modules.

A module sees its own files and the public/ headers of the modules it declares in its
add_app_module call (DEPENDS). The core layers (core, page, template, widget, report, shell) and
the stand-in server include no module header at all. The program's assembly (src/app) and tests
outside tests/module/ include a module's entry header (<name>_module.h) and public/ headers only.
A fuzz harness (tests/fuzz/<parser>/) drives a parser where it lives, so it may include every
header of the one module it links in tests/fuzz/CMakeLists.txt (DEPENDS module_<name>); a
benchmark (bench/<name>.cpp) measures a widget where it lives, so it may include every header of
the one module it links in bench/CMakeLists.txt (DEPENDS stravon::module::<name>).

Usage: module_includes.py <source root> <manifest>
The manifest is written by CMake: one line per module, "<name>:<dep>,<dep>".
Prints every violation as "file:line: reason" and exits 1 when there is one.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
CORE_LAYERS = ("src/core", "src/page", "src/template", "src/widget", "src/report", "src/shell",
               "server")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def read_manifest(path):
    modules = {}
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line:
            continue
        name, _, deps = line.partition(":")
        modules[name] = {d for d in deps.split(",") if d}
    return modules


def module_of(target):
    """("branch", "public/branch_state.h") for "module/branch/public/branch_state.h"."""
    parts = target.split("/")
    if len(parts) < 3 or parts[0] != "module":
        return None, None
    return parts[1], "/".join(parts[2:])


HARNESS = re.compile(r"add_fuzz_harness\(\s*(\w+)\s+DEPENDS\s+([^)]*)\)")


def harness_modules(root):
    """{"customer_fields": "musteri"} for each harness that links exactly one module."""
    listing = root / "tests" / "fuzz" / "CMakeLists.txt"
    owners = {}
    if not listing.is_file():
        return owners
    for parser, deps in HARNESS.findall(listing.read_text(encoding="utf-8")):
        linked = [d[len("module_"):] for d in deps.split() if d.startswith("module_")]
        if len(linked) == 1:
            owners[parser] = linked[0]
    return owners


BENCH = re.compile(r"add_app_bench\(\s*(\w+)\s+SOURCES\s+([^)]*?)\s+DEPENDS\s+([^)]*)\)")


def bench_modules(root):
    """{"bench_package_catalogue.cpp": "abonelik"} for each benchmark linking exactly one module."""
    listing = root / "bench" / "CMakeLists.txt"
    owners = {}
    if not listing.is_file():
        return owners
    for _, sources, deps in BENCH.findall(listing.read_text(encoding="utf-8")):
        prefix = "stravon::module::"
        linked = [d[len(prefix):] for d in deps.split() if d.startswith(prefix)]
        if len(linked) == 1:
            for source in sources.split():
                owners[source] = linked[0]
    return owners


def check_file(path, rel, modules, harnesses=None, benches=None):
    problems = []
    rel_text = rel.as_posix()
    owner = None
    if rel_text.startswith("tests/fuzz/") and len(rel.parts) > 3:
        linked = (harnesses or {}).get(rel.parts[2])
        if linked in modules:
            owner = linked
    if rel_text.startswith("bench/") and len(rel.parts) == 2:
        linked = (benches or {}).get(rel.parts[1])
        if linked in modules:
            owner = linked
    if rel_text.startswith("src/module/") or rel_text.startswith("tests/module/"):
        owner = rel.parts[2]
        if owner not in modules:
            problems.append(f"{rel_text}:1: folder of an unregistered module '{owner}'")
            return problems
    in_core = rel_text.startswith(CORE_LAYERS)
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        target = match.group(1)
        where = f"{rel_text}:{number}"
        if owner and ".." in target.split("/"):
            problems.append(f"{where}: relative include '{target}' leaves the module")
            continue
        name, inner = module_of(target)
        if name is None:
            continue
        if name not in modules:
            problems.append(f"{where}: '{target}' names no registered module")
        elif in_core:
            problems.append(f"{where}: a core layer includes the module header '{target}'")
        elif owner:
            if name == owner:
                continue
            if name not in modules[owner]:
                problems.append(f"{where}: module '{owner}' includes '{target}' but does not "
                                f"declare '{name}' in DEPENDS")
            elif not inner.startswith("public/"):
                problems.append(f"{where}: module '{owner}' includes the private header '{target}'")
        elif not (inner.startswith("public/") or inner == f"{name}_module.h"):
            problems.append(f"{where}: '{target}' is private to module '{name}'")
    return problems


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    root = pathlib.Path(argv[1]).resolve()
    modules = read_manifest(argv[2])
    harnesses = harness_modules(root)
    benches = bench_modules(root)
    problems = []
    for folder in ("src", "server", "tests", "bench"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                problems += check_file(path, path.relative_to(root), modules, harnesses,
                                       benches)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include boundary violation(s)")
        return 1
    print(f"include boundaries hold for {len(modules)} modules")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
