#!/usr/bin/env python3
"""Turns Google Benchmark JSON results into the figure lines of bench/run.

usage: figures.py [--partial] TABLE RESULT.json...

TABLE lists the figures (see figures.txt). Each benchmark is looked up by name in all result
files; with repetitions, the median is used. Prints one line per figure:
    ratio <name> <value>
    figure <name> <value> <unit>
Exits 1 when a benchmark named in the table has no result, unless --partial is given: then
figures without results are left out.
"""
import json
import re
import sys

TIME_UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


# Parts Google Benchmark appends to a benchmark's name for its settings ("/iterations:10",
# "/manual_time", "/process_time", ...): the table names a benchmark without them.
SETTING_PART = re.compile(
    r"/(?:(?:iterations|repeats|threads|min_time|min_warmup_time):[^/]*|manual_time|real_time|process_time)")


def base_name(name):
    """The benchmark's name as registered, without the settings' parts.

    >>> base_name("editor/start_to_map/iterations:10/manual_time")
    'editor/start_to_map'
    >>> base_name("lcw/compress/4096/real_time")
    'lcw/compress/4096'
    >>> base_name("editor/redraw_1080p_zoom/50/process_time")
    'editor/redraw_1080p_zoom/50'
    >>> base_name("edit/stroke_128_cells")
    'edit/stroke_128_cells'
    """
    return SETTING_PART.sub("", name)


def load(paths):
    """The results by benchmark name: the median where there are repetitions, else the first run.

    >>> import tempfile, os
    >>> run = {"name": "editor/start_to_map/iterations:10/manual_time",
    ...        "run_name": "editor/start_to_map/iterations:10/manual_time", "run_type": "iteration"}
    >>> with tempfile.TemporaryDirectory() as d:
    ...     path = os.path.join(d, "r.json")
    ...     with open(path, "w") as f:
    ...         json.dump({"benchmarks": [run]}, f)
    ...     sorted(load([path]))
    ['editor/start_to_map']
    """
    runs, medians = {}, {}
    for path in paths:
        with open(path) as f:
            text = f.read()
        if not text.strip():
            continue  # a program whose benchmarks were all filtered out writes nothing
        data = json.loads(text)
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate":
                if b.get("aggregate_name") == "median":
                    medians[base_name(b["run_name"])] = b
            else:
                runs.setdefault(base_name(b.get("run_name", b["name"])), b)
    runs.update(medians)
    return runs


def find(results, name):
    """The result of the benchmark a table line names, with or without its setting parts."""
    try:
        return results[base_name(name)]
    except KeyError:
        raise KeyError(name) from None


def cpu_ns(b):
    return float(b["cpu_time"]) * TIME_UNITS[b.get("time_unit", "ns")]


def real_ns(b):
    return float(b["real_time"]) * TIME_UNITS[b.get("time_unit", "ns")]


def value(b, unit):
    if unit.endswith("(wall)"):
        return float(b["real_time"]) * TIME_UNITS[b.get("time_unit", "ns")] / TIME_UNITS[unit[:-6]]
    if unit in TIME_UNITS:
        return cpu_ns(b) / TIME_UNITS[unit]
    if unit == "MB/s":
        return float(b["bytes_per_second"]) / 1e6
    if unit == "items/s":
        return float(b["items_per_second"])
    return float(b[unit])


def main(argv):
    r"""Prints the figure lines; 1 when a benchmark the table names has no result.

    The table may name a benchmark with its setting parts, as Google Benchmark prints it:

    >>> import tempfile, os
    >>> def run(name, real, cpu):
    ...     return {"name": name + "_median", "run_name": name, "run_type": "aggregate",
    ...             "aggregate_name": "median", "real_time": real, "cpu_time": cpu, "time_unit": "ms"}
    >>> with tempfile.TemporaryDirectory() as d:
    ...     with open(os.path.join(d, "r.json"), "w") as f:
    ...         json.dump({"benchmarks": [run("a/png/manual_time", 30, 30), run("b/png/manual_time", 600, 1),
    ...                                   run("c/start/iterations:10/manual_time", 200, 5)]}, f)
    ...     with open(os.path.join(d, "t.txt"), "w") as f:
    ...         _ = f.write("ratio  a_vs_b  a/png/manual_time  b/png/manual_time  real\n"
    ...                     "figure start   c/start  ms(wall)\n"
    ...                     "figure cpu     c/start/iterations:10/manual_time  ms\n")
    ...     main([os.path.join(d, "t.txt"), os.path.join(d, "r.json")])
    ratio a_vs_b 0.05
    figure start 200 ms
    figure cpu 5 ms
    0
    """
    partial = bool(argv) and argv[0] == "--partial"
    if partial:
        argv = argv[1:]
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    results = load(argv[1:])
    missing = 0
    with open(argv[0]) as table:
        for line in table:
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            kind, name = words[0], words[1]
            try:
                if kind == "ratio":
                    num, den = find(results, words[2]), find(results, words[3])
                    time = real_ns if words[4:5] == ["real"] else cpu_ns
                    print(f"ratio {name} {time(num) / time(den):.3g}")
                elif kind == "figure":
                    unit = words[3].removesuffix("(wall)")
                    print(f"figure {name} {value(find(results, words[2]), words[3]):.4g} {unit}")
                else:
                    print(f"unknown line in {argv[0]}: {line.strip()}", file=sys.stderr)
                    missing += 1
            except KeyError as e:
                if not partial:
                    print(f"{kind} {name}: no result for {e}", file=sys.stderr)
                    missing += 1
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
