#!/usr/bin/env python3
"""The rooms of the source tree and the one direction their includes point.

Each room is a folder (a library target of its own in CMakeLists.txt); a
file may include its own room's headers and those of the rooms below it,
never one above or beside it. No two files may include each other, even
round a longer circle. Each library target of CMakeLists.txt holds
one room's sources and links only rooms below it. Run with the tree's top
folder (default: two folders up from here); prints every include and link
against the direction and every cycle, and ends with status 1 when there
is one.
"""
import os
import re
import sys

# Each room and the rooms it may include directly; the rooms below those
# are reached through them. engine/ and statements/ are one target: the
# driver calls the handlers, the handlers report through the diagnostics.
BELOW = {
    "host": [],
    "engine": ["host", "statements"],
    "statements": ["host", "engine"],
    "checker": ["engine", "statements"],
    "files": ["engine", "statements"],
    "host/widgets": ["host"],
    "files/widgets": ["files"],
    "app": ["checker", "files"],
    "shell/common": ["host/widgets", "files/widgets", "checker", "files"],
    "shell/canvas": ["shell/common"],
    "shell/editor": ["shell/common"],
    "shell/help": ["shell/editor"],
    "shell/run": ["shell/canvas"],
    "shell/preview": ["shell/canvas", "shell/editor"],
    "shell/window": ["shell/run", "shell/preview", "shell/help"],
    # The workbench's main: the window and nothing else above it.
    "app/qzpp.cpp": ["shell/window", "app"],
    "packaging": ["files"],
}
# Where the tests, benchmarks and fuzzers stand: above everything, their
# own files free to include what they test.
OUTSIDE = ("tests", "bench", "fuzz", "build", ".git", ".ci", "docs", "examples", "scripts")
# Headers made by the build.
GENERATED = ("packaging/AppIdentity.h",)

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def RoomOf(path):
    if path in BELOW:
        return path
    parts = path.split("/")
    for depth in (2, 1):
        room = "/".join(parts[:depth])
        if len(parts) > depth and room in BELOW:
            return room
    return None


def Reachable(room):
    seen, todo = set(), [room]
    while todo:
        for below in BELOW[todo.pop()]:
            if below not in seen:
                seen.add(below)
                todo.append(below)
    return seen


def Sources(top):
    files = {}
    for folder, dirs, names in os.walk(top):
        rel = os.path.relpath(folder, top)
        first = rel.split(os.sep)[0]
        # A build folder of any name (build-asan, build-bench, ...) holds
        # the build's own sources: never the rooms'.
        if rel != "." and (first in OUTSIDE or first.startswith("build")
                           or os.path.exists(os.path.join(top, first, "CMakeCache.txt"))):
            dirs[:] = []
            continue
        for name in names:
            if name.endswith((".cpp", ".h")):
                path = os.path.normpath(os.path.join(rel, name)).replace(os.sep, "/")
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    files[path] = INCLUDE.findall(f.read())
    return files


def Units(files):
    """A header and its source are one unit: the pair is what the other includes."""
    units = {}
    for path, includes in files.items():
        unit = os.path.splitext(path)[0]
        edges = units.setdefault(unit, [])
        edges.extend(os.path.splitext(i)[0] for i in includes if i in files and os.path.splitext(i)[0] != unit)
    return units


def Cycles(files):
    """The cycles between units, each as a sorted list (Tarjan's components)."""
    index, low, stack, on, found = {}, {}, [], set(), []
    counter = [0]

    def Visit(node):
        # An explicit stack: a deep include chain must not reach Python's limit.
        work = [(node, iter(files.get(node, ())))]
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on.add(node)
        while work:
            current, edges = work[-1]
            advanced = False
            for target in edges:
                if target not in files:
                    continue
                if target not in index:
                    index[target] = low[target] = counter[0]
                    counter[0] += 1
                    stack.append(target)
                    on.add(target)
                    work.append((target, iter(files[target])))
                    advanced = True
                    break
                if target in on:
                    low[current] = min(low[current], index[target])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[current])
            if low[current] == index[current]:
                component = []
                while True:
                    member = stack.pop()
                    on.discard(member)
                    component.append(member)
                    if member == current:
                        break
                if len(component) > 1 or current in files[current]:
                    found.append(sorted(component))

    for node in sorted(files):
        if node not in index:
            Visit(node)
    return found


def TargetFaults(top):
    """Each library in CMakeLists.txt holds one room's sources (engine/ and
    statements/ share one, as they include each other) and links only rooms
    below its own."""
    with open(os.path.join(top, "CMakeLists.txt"), encoding="utf-8") as f:
        text = f.read()
    roomsOf = {}
    faults = []
    for name, body in re.findall(r"add_library\((\w+) STATIC\s+([^)]*)\)", text):
        rooms = {RoomOf(source) for source in body.split()}
        if None in rooms or any(other not in Reachable(room) for room in rooms for other in rooms - {room}):
            faults.append(f"CMakeLists.txt: {name} holds sources of {sorted(map(str, rooms))}, not of one room")
            continue
        roomsOf[name] = rooms
    for name, libraries in re.findall(r"target_link_libraries\((\w+) PUBLIC ([^)]*)\)", text):
        if name not in roomsOf:
            continue
        allowed = set().union(*(Reachable(room) | {room} for room in roomsOf[name]))
        for library in libraries.split():
            if library in roomsOf and not roomsOf[library] <= allowed:
                faults.append(f"CMakeLists.txt: {name} links {library} ({', '.join(sorted(roomsOf[library]))}), "
                              "which is not below it")
    if len(roomsOf) < 10:
        faults.append(f"CMakeLists.txt: only {len(roomsOf)} room libraries found; the rooms' targets have moved")
    return faults


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    files = Sources(top)
    faults = []
    for path, includes in sorted(files.items()):
        room = RoomOf(path)
        if room is None:
            faults.append(f"{path}: in no room (add its folder to BELOW in {os.path.basename(__file__)})")
            continue
        allowed = Reachable(room) | {room}
        for included in includes:
            if included in GENERATED:
                continue
            if included not in files:
                faults.append(f"{path}: includes {included}, which is not in the tree")
                continue
            target = RoomOf(included)
            if target not in allowed and not (room == "app/qzpp.cpp" and target == "app"):
                faults.append(f"{path}: {room} includes {included} of {target}, which is not below it")
    faults.extend(TargetFaults(top))
    for cycle in Cycles(Units(files)):
        faults.append("include cycle: " + " <-> ".join(cycle))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) against the rooms' direction")
        return 1
    print(f"{len(files)} files: every include and every link points down, no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
