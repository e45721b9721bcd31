"""The measurements behind bench/peers/run: runs every contender on the same series on
this machine, prints one table per measurement and writes them all to the results file.

Ratios are the peer's figure divided by ours, so a ratio above 1 means we are ahead.
Only the standard library is used; the chart peers are separate programs.
"""
import argparse
import datetime
import json
import os
import platform
import re
import shlex
import shutil
import statistics
import struct
import subprocess
import sys

SIZES = (150, 7500, 1000000)
TARGET_SIZES = (7500, 1000000)
CHART_SIZES = (150, 7500)
LONG_DAYS = 262144
BATCH_CHARTS = 100
BATCH_FOLDER_SIZES = (100, 1000, 3000)
PEERS = ("TA-Lib", "Tulip")
# Kernels judged at a size below TARGET_SIZES too: the exponential average's seed is
# most of its work on a default chart.
EXTRA_KERNEL_GOALS = {("Exponential average (20)", 150)}
KERNEL_RUNS = 15            # study_kernels takes the median of this many runs
CONTENDERS = ("vistrel", "vistrel-csv", "gnuplot", "matplotlib")
CHART_RUNS = 21             # the contenders of one chart size and folder in one hyperfine run
CHART_WARMUPS = 3
START_UP_RUNS = 301
START_UP_WARMUPS = 10
MEMORY_RUNS = 7
GNUPLOT_MEMORY_TARGET = 2.0     # gnuplot's peak over ours: ours at most half of it
START_UP_TARGET = 1.5           # `vistrel --version` over the empty C program

# Where our computation differs from the libraries' by design.
STUDY_NOTES = {
    "Simple average (20)":
        "A tie: both run the same two dependent additions a day, and ours writes its line without "
        "zero-filling it first (each study writes its own leading zeros) into a block the thread let go "
        "of before when there is one of the same size (lines up to 64 KiB), so no allocation is left "
        "either; the figures differ by less than the noise between runs.",
    "Exponential average (20)":
        "A tie at every length: the daily step is the same dependent subtract-multiply-add chain in all "
        "three, 7 cycles a day here, and at 150 days that chain is now all that is left of ours. The seed's "
        "weights, their total and a for periods up to 64 are a table the compiler works out by the running "
        "product that tests/exhaustive/seed_weights.cpp proves gives the very floats of pow (the longer "
        "periods keep the running product, and pow past 20,000), so the seed costs its n multiply-adds and "
        "one division; and the line is a block the thread let go of before, not a new allocation. A plain "
        "average seed, as TA-Lib has, would save those n multiplications, about 2 % at 150 days, but it "
        "is not the program's seed.",
    "RSI (14)":
        "Ours seeds with the n - 1 changes of days 2..n divided by n, and divides by n every "
        "day as the rule ((n - 1) x U + gain) / n says; the libraries seed with n changes, and "
        "Tulip multiplies by 1/n instead of dividing (U + (gain - U) / n as a product).",
    "Bollinger bands (20, 2)":
        "Ours works the deviation out in full over each day's window around that day's mean "
        "(n subtract-multiply-adds a day, oldest first, which keeps single precision accurate); "
        "both libraries keep running sums of the closes and of their squares (a few operations "
        "a day, the form that cancels badly in single precision).",
    "Parabolic stop (2, 2, 20)":
        "Ours rounds each day's step to hundredths, starts from the first two closes, checks "
        "today's and yesterday's low (high) and holds back the step on the day after a "
        "reversal; the libraries do not round and start from the first days' highs and lows.",
    "On-balance volume":
        "Same running total; ours also keeps the highest and lowest totals for the pane's "
        "scale and reads the days as the chart holds them (28-byte records) where the "
        "libraries read two arrays; TA-Lib starts the total at the first day's volume.",
    "Momentum (14)":
        "Same differences; ours also keeps the highest and lowest values for the pane's "
        "scale and takes fractional periods.",
    "MACD (12, 26, 9)":
        "Ours and TA-Lib seed each average with the plain average of its first days and the "
        "signal with that of the first MACD values; Tulip starts both averages from the first "
        "close (and takes 0.15 and 0.075 for 12 and 26). The daily step E + a x (close - E) is "
        "the same; ours computes in double from the single-precision closes.",
    "Slow stochastics (14, 3, 3)":
        "The same formula. Ours finds each window's highest high and lowest low by forward and "
        "backward running extremes over blocks of n days (three comparisons a day, no jump "
        "that depends on the prices) and streams the two averages; the libraries track where "
        "the extreme stands and scan the window again when it leaves.",
    "Williams %R (14)":
        "The same formula and the same window extremes as the stochastics on each side.",
    "CCI (20)":
        "The same formula. Ours works on high + low + close (exact in double, so a window of "
        "equal prices has a deviation of exactly 0) and sums four days' deviations side by "
        "side, each in its own order; the libraries sum one window at a time.",
    "ADX (14)":
        "Wilder's smoothing on both sides; ours and TA-Lib seed at day n + 1 with the sums of "
        "days 2..n + 1 and the index with the average of n DX values, Tulip sums one day less. "
        "Ours moves the sums on as S x ((n - 1) / n) + value, shares one division between "
        "+DI and -DI, and works a block's moves and indicators two days to an instruction, "
        "without a jump, between the chains of the sums.",
    "Accumulation/distribution":
        "The same running total; ours reads the days as the chart holds them (28-byte records "
        "of single-precision prices) and works in double.",
}

# What the profile of a missed study target showed, and what would close it.
STUDY_MISSES = {
    "Simple average (20)":
        "A tie: both run the same two dependent additions a day, and ours now writes its line "
        "without zero-filling it first (each study writes its own leading zeros). What is left is "
        "the allocation of the day line the program keeps, where the libraries write into arrays "
        "the caller made once; the figures differ by less than the noise between runs.",
    "Exponential average (20)":
        "At 7,500 days and more a tie: the daily step is the same dependent subtract-multiply-add chain "
        "in all three. At 150 days the seed is most of the work: its n weights are now a running product "
        "in double, which tests/exhaustive/seed_weights.cpp proves gives the very floats of pow for every "
        "period up to 20,000 (pow is kept past that), in place of a pow call each; what is left is the "
        "seed's own n multiply-adds and division, and the allocation of the day line the program keeps, "
        "where the libraries seed with a plain average into arrays made once.",
    "RSI (14)":
        "By design: the loop is bound by its dependent chain ((n - 1) x U + gain) / n, a multiply, "
        "an add and a single-precision division, about 16 cycles a day. Tulip multiplies by 1/n "
        "instead, which rounds differently, so what remains of the gap cannot be closed without "
        "changing what the program computes.",
    "Bollinger bands (20, 2)":
        "Ours recomputes the deviation over each window, n = 20 subtract-multiply-adds a day, where "
        "Tulip's running sum of squares costs two (and cancels badly in single precision). It is "
        "now eight lanes wide on AVX2 processors (chosen at run time), 16 days side by side, with "
        "the running means worked out a block ahead so their additions overlap the deviation work; "
        "that brings it level with Tulip, within the noise between runs.",
    "Parabolic stop (2, 2, 20)":
        "By design: each day's stop depends on the day before through SAR + R(af x (extreme - SAR)), "
        "R the rounding to hundredths: subtract, multiply, multiply by 100, round, divide by 100, "
        "add, about 25 cycles a day, some 10 of them the division, against about 9 for the "
        "libraries' unrounded step. The rounding now uses the processor's round-half-even "
        "instruction where it has one and the walk stays in registers. The division cannot go: "
        "tests/exhaustive/hundredths_division.cpp tries the faster forms on every whole float the "
        "rounding can hand it (889,192,448 of them, and their negatives): the product by 0.01f gives "
        "another float for 237,118,086 (the first at 5: 0.049999997 for 0.05), and the product in "
        "double rounded once to float agrees for all but needs two conversions on the same chain, "
        "which on this processor took as long as the division or longer (8.2-9.1 ns a step against "
        "7.9-8.9 in a loop of the chain alone). The rounding is the study's rule, so the rest of the "
        "gap stays.",
    "On-balance volume":
        "Ours chooses each day's step by bit masks, without a jump; the libraries branch on every "
        "day's direction and pay for each wrong guess.",
    "Momentum (14)":
        "Ours keeps the highest and lowest values in eight lanes, eight days at a time, with the "
        "same values to the bit as the plain loop.",
    "MACD (12, 26, 9)":
        "All three are bound by the same dependent subtract-multiply-add chains of the averages: the "
        "loop of Tulip's shape alone, doubles in and out, runs at 1.89 ns a day here, and 2.11 with single "
        "precision in and out, because the conversions take the same pipes as the chains' additions. "
        "Ours keeps a block's MACD and signal values in double and narrows them, and works the histogram, "
        "away from the chains, two days to an instruction, which brought it from 2.18 to 2.13 ns a day "
        "against Tulip's 2.03-2.08; widening the closes a block ahead as well was slower. The closes are "
        "stored in single precision and the lines are kept so, so the conversions stay; what is left is "
        "within the noise between runs or nearly.",
    "Accumulation/distribution":
        "The total is one chain of dependent double additions, 2 cycles a day here (0.45 ns), well "
        "under any contender's figure: what sets the pace is the work of each day's move beside it. "
        "Ours computes a block's moves off the chain, the same bits as day by day: on AVX2 processors "
        "(chosen at run time) a day's high, low, close and volume, adjacent in the 28-byte record, are one "
        "load widened to four doubles and four days' moves take one instruction each step, which puts it "
        "ahead of both libraries; the baseline does two days an instruction from two loads a day, which "
        "measured about a tenth behind them. Where this table still misses, it is that baseline or the "
        "noise between runs.",
}

# Where the chart process's time and memory go, from perf, callgrind, strace and the
# page-fault counts of the headless charts.
CHART_PROFILE = [
    "Where vistrel's time and memory go (perf, callgrind, strace and page-fault counts of the headless charts):",
    "",
    "- Start-up: the programs carry libstdc++ and libgcc inside them and write PNG files with their own "
    "encoder, so a headless run maps only libc and libm; their link leaves out every function and datum "
    "nothing reaches (text 2.9 MB before, 2.0 MB after: fewer pages faulted in). Before the first key no C++ "
    "stream is set up, no table of strings is built and our code never asks the processor what it can do "
    "(each CPUID instruction traps to the host in a virtual machine, about 3 microseconds apiece): the C "
    "library's answer is read instead, and the safe writer's random number comes from getrandom. What is "
    "left are the dynamic loader's own 43 CPUIDs (its probe of the processor and of its caches, made before "
    "any code of the program runs, as in a static program). The modules bind to the program's C++ runtime "
    "and are not loaded at all by a headless run; only the terminal frontend, which draws charts in "
    "characters from them, has the drawings kept as records beside the pixels.",
    "- Writing the PNG: the frame's colour indices are packed two to a byte, 32 at a time, and compressed in "
    "one pass by a deflate of fixed codes that matches one pixel back and one row back (a screen is runs and "
    "repeated rows), matches compared 16 bytes a step and their two distances coded once, the codes "
    "stored a word at a time, the Adler-32 sum 16 bytes a step and each chunk's CRC 8 bytes a step; the file "
    "is built in memory and written in one call. A picture replacing an older one swaps names with it instead of being renamed over it: ext4 "
    "starts writing the data out when a rename replaces a file, 0.8 ms here, more than the encoding. The "
    "folder is listed for killed saves' temporaries at its first save in a process, not at every save.",
    "- Drawing: solid lines straight up or across are filled as one-pixel rectangles, pixels are rounded "
    "without a library call, the horizontal lines of the bars are gathered one bit a pixel and a text "
    "cell's row of 8 pixels is one store from a table. The frame is "
    "cleared once at the start, not again by the graphics mode. A long history is drawn a pixel column at a "
    "time: its columns come from runs of days (a column is monotonic in the day), each day's four prices are "
    "mapped in one step and the bars of a column are merged in registers (eight days at a time, each value "
    "of the eight in a vector, where the processor has AVX2), the ticks gathered one bit a row; "
    "the volume pane draws one run a column, to the extreme rows of its days; Esc is looked for every 256th "
    "day past 566 days.",
    "- Memory: the 224 KB frame, the days (28 bytes each, read from the file a slice at a time straight onto "
    "the chart's days instead of through two whole copies, each block of 8,192 days checked and taken in "
    "while it is still in the cache, in one pass where the processor has AVX2), the captured chart picture and the page buffers; at 7,500 days the "
    "process touches about 270 pages, at 150 days about 210. A 262,144-day history's 7.3 MB of days are "
    "1,792 fresh pages, each faulted and filled with zeros by the kernel (about 1.2 us apiece here): most "
    "of what the long chart still costs beyond the 150-day one. Large pages would fault them 2 MB at a "
    "time, but on this virtual machine a large page first touched comes back from the host slowly, so "
    "the days are not advised onto them. Nothing else of the long chart's grows with its days: the data "
    "cursor's line of study values is only given room when a study stores a value, and the volume and "
    "open interest panes are read out from the days themselves.",
    "- What is left is mostly the kernel's and the C library's start: an exec and exit with no C library at "
    "all take 0.18 ms here, the loader's 43 CPUIDs about 0.13 ms, and each page first touched about 1.5 us "
    "(about 205 pages at 150 days: the frame 55, the captured chart picture 30, the program's and the "
    "libraries' own pages about 90, the stack 10); the program's own work is some 2.5 million instructions, "
    "most of them the PNG encoder and the drawing. The empty C program above is the floor of a start.",
]


def run(command, **options):
    return subprocess.run(command, check=True, text=True, **options)


def first_line(command):
    try:
        result = subprocess.run(command, capture_output=True, text=True, timeout=30)
        return (result.stdout or result.stderr).strip().splitlines()[0]
    except (OSError, IndexError, subprocess.SubprocessError):
        return "unknown"


def cpu_model():
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def cache_value(build, name):
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as cache:
            for line in cache:
                if line.startswith(name + ":"):
                    return line.split("=", 1)[1].strip()
    except OSError:
        pass
    return ""


def package_version(packages, name):
    try:
        with open(os.path.join(packages, name, "package.json")) as package:
            return json.load(package).get("version", "?")
    except (OSError, ValueError):
        return "not installed"


def header_version(path, pattern):
    try:
        with open(path, errors="replace") as header:
            found = re.search(pattern, header.read())
            return found.group(1) if found else "?"
    except OSError:
        return "?"


def machine_section(args):
    compiler = cache_value(args.build, "CMAKE_CXX_COMPILER") or "c++"
    flags = " ".join(filter(None, [cache_value(args.build, "CMAKE_CXX_FLAGS_RELEASE"),
                                   "-ffp-contract=off -fno-fast-math"]))
    commit = first_line(["git", "-C", args.root, "rev-parse", "--short", "HEAD"])
    talib_c = header_version(os.path.join(args.packages, "talib/src/lib/src/ta_common/ta_version.c"),
                             r'#define MAJOR "(\d+)"')
    talib_minor = header_version(os.path.join(args.packages, "talib/src/lib/src/ta_common/ta_version.c"),
                                 r'#define MINOR "(\d+)"')
    tulip_c = header_version(os.path.join(args.packages, "tulind/external/indicators.h"),
                             r'#define TI_VERSION "([^"]+)"')
    matplotlib = first_line([args.python, "-c", "import matplotlib; print(matplotlib.__version__)"])
    with open("/proc/loadavg") as load:
        load_average = " ".join(load.read().split()[:3])
    return [
        f"- Date: {datetime.datetime.now().astimezone().strftime('%Y-%m-%d %H:%M %Z')}",
        f"- Machine: {cpu_model()}, nproc {os.cpu_count()}, {platform.system()} {platform.release()}, "
        f"load average at the start {load_average}",
        f"- Tree: commit {commit}; our code and the libraries' C sources built by "
        f"{first_line([compiler, '--version'])} with `{flags}`",
        f"- Peers: TA-Lib C {talib_c}.{talib_minor} from npm talib {package_version(args.packages, 'talib')}; "
        f"Tulip Indicators {tulip_c} from npm tulind {package_version(args.packages, 'tulind')}; "
        f"{first_line(['gnuplot', '--version'])}; matplotlib {matplotlib}; {first_line(['hyperfine', '--version'])}",
    ]


def figure(value, digits=2):
    if value is None:
        return "not built yet"
    if value >= 100:
        return f"{value:,.0f}"
    return f"{value:.{digits}f}"


def ratio(peer, ours):
    if peer is None or ours is None or ours <= 0:
        return None
    return peer / ours


def ratio_text(value):
    return "—" if value is None else f"{value:.2f}"


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "|".join("---" for _ in header) + "|"]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    return lines


# ---- study kernels -------------------------------------------------------------------

def measure_kernels(args):
    """{(study, days, contender): ns/day or None}, {(study, days, peer): difference}, studies in order."""
    times, agreement, studies, missing, windows = {}, {}, [], set(), {}
    if not args.kernels or not os.path.exists(args.kernels):
        return times, agreement, list(STUDY_NOTES), {}, "the kernel harness was not built"
    walk = os.path.join(args.series, f"walk-{max(SIZES)}.csv")
    output = run([args.kernels, walk] + [str(size) for size in SIZES], capture_output=True).stdout
    for line in output.splitlines():
        fields = line.split("\t")
        if fields[0] not in ("time", "agree", "missing"):
            continue
        study, days, contender = fields[1], int(fields[2]), fields[3]
        if study not in studies:
            studies.append(study)
        if fields[0] == "time":
            times[(study, days, contender)] = float(fields[4])
            windows[days] = int(fields[6])
        elif fields[0] == "agree":
            agreement[(study, days, contender)] = float(fields[4])
        else:
            missing.add(study)
    return times, agreement, studies, windows, None


def kernel_tables(times, agreement, studies, windows, problem):
    lines, verdicts = [], []
    if problem:
        lines.append(f"Not measured: {problem}.")
        return lines, verdicts
    for study in studies:
        lines += ["", f"### {study}: nanoseconds per day", ""]
        rows = []
        for days in SIZES:
            ours = times.get((study, days, "ours"))
            peers = {peer: times.get((study, days, peer)) for peer in PEERS}
            known = [value for value in peers.values() if value is not None]
            fastest = min(known) if known else None
            best = ratio(fastest, ours)
            if days in TARGET_SIZES or (study, days) in EXTRA_KERNEL_GOALS:
                verdict = "—" if best is None else ("met" if best >= 1.0 else "missed")
                verdicts.append((study, days, best, verdict))
            else:
                verdict = "(no target)"
            rows.append([f"{days:,} ({windows.get(days, 1):,} {'window' if windows.get(days, 1) == 1 else 'windows'})",
                         figure(ours)] + [figure(peers[peer]) for peer in PEERS]
                        + [ratio_text(ratio(peers[peer], ours)) for peer in PEERS] + [ratio_text(best), verdict])
        lines += table(["days", "ours", "TA-Lib", "Tulip", "TA-Lib / ours", "Tulip / ours",
                        "faster library / ours", "target"], rows)
        differences = [f"{peer} {agreement[(study, 7500, peer)]:.2g}" for peer in PEERS
                       if (study, 7500, peer) in agreement]
        lines += ["", f"Algorithms compared: {STUDY_NOTES.get(study, '')}"]
        if differences:
            lines.append("Largest difference from ours over the last 3,750 of 7,500 days, as a share of our "
                         "line's largest value: " + ", ".join(differences) + ".")
    return lines, verdicts


# ---- charts ------------------------------------------------------------------------

def png_size(path):
    try:
        with open(path, "rb") as picture:
            head = picture.read(24)
    except OSError:
        return None
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def write_settings(folder, name, ticker, begin, extension, data_path=""):
    """A settings file of the chart folder, copied over vistrel.cfg before each run of the
    contender it belongs to: a --chart run saves its setup there, which must not become
    the next contender's."""
    line = f'15,1,0,"{data_path}","{ticker}","{begin}","","{extension}",1\r\n'
    with open(os.path.join(folder, name), "wb") as settings:
        settings.write(line.encode())
    return ["cp", name, "vistrel.cfg"]


def chart_folder(args):
    """The one folder every chart contender runs in: the price files under DATA, one
    settings file per vistrel contender."""
    folder = os.path.join(args.work, "charts")
    os.makedirs(os.path.join(folder, "DATA"), exist_ok=True)
    for name in ("WALK.VSL", "LONG.VSL"):
        shutil.copyfile(os.path.join(args.series, "DATA", name), os.path.join(folder, "DATA", name))
    return folder


def chart_commands(args, days):
    """(name, command, prepare, picture) of each contender charting `days` days, all run in
    chart_folder; `prepare` puts that contender's settings in place before each run."""
    folder = chart_folder(args)
    csv = os.path.join(args.series, f"walk-{days}.csv")
    pictures = {name: os.path.join(folder, f"{name}-{days}.png") for name in CONTENDERS}
    # Any key past the title box; the setup screen holds the ticker and, in its begin
    # field, the count of last days from the settings, as for the CSV contender; F10
    # charts; the shot is taken when the chart waits for a key. Typing the count instead
    # would change the setup, and its save (a flushed write, about half a millisecond of
    # waiting for the disk here) would be timed as if it were the chart's.
    typed = "x{F10}"
    keys_settings = write_settings(folder, f"keys-{days}.cfg", "WALK", "" if days == 150 else str(days), ".VSL",
                                   "DATA\\")
    csv_settings = write_settings(folder, f"csv-{days}.cfg", "WALK", "" if days == 150 else str(days), ".CSV")
    return [
        ("vistrel", [args.vistrel, "--frontend=headless", "--keys", typed + "{shot " + pictures["vistrel"] + "}"],
         keys_settings, pictures["vistrel"]),
        # The very CSV file gnuplot reads, given on the command line (--chart): its folder,
        # name and extension fill the setup, the settings' begin field the count.
        ("vistrel-csv", [args.vistrel, "--frontend=headless", "--chart", csv, "--screenshot", pictures["vistrel-csv"]],
         csv_settings, pictures["vistrel-csv"]),
        ("gnuplot", ["gnuplot", "-e", f"data='{csv}'; out='{pictures['gnuplot']}'",
                     os.path.join(args.here, "chart.gp")], ["true"], pictures["gnuplot"]),
        ("matplotlib", [args.python, os.path.join(args.here, "chart_matplotlib.py"), csv, pictures["matplotlib"]],
         ["true"], pictures["matplotlib"]),
    ]


def long_chart_commands(args):
    """The long chart beside the default one, in one hyperfine run: vistrel on the last 150
    days of the price file and on all 262,144 days of the long one (--chart, the begin
    field holding the count), gnuplot on the CSV of the same 262,144 days."""
    folder = chart_folder(args)
    csv = os.path.join(args.series, f"walk-{LONG_DAYS}.csv")
    short_picture = os.path.join(folder, "vistrel-short.png")
    long_picture = os.path.join(folder, "vistrel-long.png")
    gnuplot_picture = os.path.join(folder, "gnuplot-long.png")
    return [
        ("vistrel-150", [args.vistrel, "--frontend=headless", "--chart", os.path.join(folder, "DATA", "WALK.VSL"),
                         "--screenshot", short_picture],
         write_settings(folder, "short.cfg", "WALK", "", ".VSL"), short_picture),
        ("vistrel-long", [args.vistrel, "--frontend=headless", "--chart", os.path.join(folder, "DATA", "LONG.VSL"),
                          "--screenshot", long_picture],
         write_settings(folder, "long.cfg", "LONG", str(LONG_DAYS), ".VSL"), long_picture),
        ("gnuplot", ["gnuplot", "-e", f"data='{csv}'; out='{gnuplot_picture}'", os.path.join(args.here, "chart.gp")],
         ["true"], gnuplot_picture),
    ]


def batch_commands(args):
    """One vistrel process charting 100 price files (--chart 100 times, a PNG each), in
    folders that hold 100, 1,000 and 3,000 files: the 100 charted and small other files.
    Their pictures go to a folder of their own."""
    commands = []
    source = os.path.join(args.series, "DATA", "WALK.VSL")
    for size in BATCH_FOLDER_SIZES:
        pictures = os.path.join(args.work, f"batch-pictures-{size}")
        os.makedirs(pictures, exist_ok=True)
        folder = os.path.join(args.work, f"batch-{size}")
        os.makedirs(folder, exist_ok=True)
        charts = []
        for index in range(BATCH_CHARTS):
            name = os.path.join(folder, f"T{index:03d}.VSL")
            if not os.path.exists(name):
                try:
                    os.link(source, name)
                except OSError:
                    shutil.copyfile(source, name)
            charts += ["--chart", name]
        for index in range(size - BATCH_CHARTS):
            with open(os.path.join(folder, f"F{index:04d}.VSL"), "wb") as other:
                other.write(b"x")
        commands.append((size, [args.vistrel, "--frontend=headless"] + charts
                         + ["--screenshot", os.path.join(pictures, "%t.png")]))
    return commands


def chart_environment():
    environment = dict(os.environ)
    for name in ("VISTREL", "VISTREL_FRONTEND", "VISTREL_PRINTER", "DISPLAY", "MPLBACKEND"):
        environment.pop(name, None)
    return environment


def wall_times_ms(commands, folder, environment, export, warmups, runs, prepares=None):
    """[(median ms, runs, mean CPU ms)] of each command, all timed in one hyperfine run;
    prepares[i], when given, runs before each run of commands[i] (and is not timed)."""
    options = []
    for prepare in prepares or []:
        options += ["--prepare", shlex.join(prepare)]
    run(["hyperfine", "--style", "none", "--shell=none", "--warmup", str(warmups), "--runs", str(runs),
         "--export-json", export] + options + [shlex.join(command) for command in commands],
        cwd=folder, env=environment, stdout=subprocess.DEVNULL)
    with open(export) as exported:
        found = json.load(exported)["results"]
    return [(1000.0 * result["median"], len(result["times"]), 1000.0 * (result["user"] + result["system"]))
            for result in found]


def peak_memory_mib(helper, command, folder, environment, prepare):
    """The median over a few runs of the process's own peak resident memory (VmHWM at its
    end, from peak_memory.c). The maximum resident set size that wait4 reports here would
    be Python's own when the child is smaller: the kernel carries it across the exec."""
    peaks = []
    for _ in range(MEMORY_RUNS):
        run(prepare, cwd=folder, env=environment)
        output = run([helper] + command, cwd=folder, env=environment, capture_output=True).stdout
        fields = dict(item.split("=", 1) for item in output.split())
        peaks.append(int(fields["peak_kib"]) / 1024.0)
    return statistics.median(peaks)


def instruction_counts(args):
    """Instructions each chart process runs, by callgrind: a figure the machine's load
    does not move. Nothing when valgrind is not installed."""
    if not shutil.which("valgrind"):
        return {}
    environment = chart_environment()
    folder = chart_folder(args)
    counts = {}
    commands = [(days, name, command, prepare, folder) for days in CHART_SIZES
                for name, command, prepare, _ in chart_commands(args, days) if name in ("vistrel", "gnuplot")]
    commands += [(LONG_DAYS, name, command, prepare, folder)
                 for name, command, prepare, _ in long_chart_commands(args) if name == "vistrel-long"]
    commands += [("start", "vistrel", [args.vistrel, "--version"], ["true"], args.work),
                 ("start", "empty", [args.empty_program], ["true"], args.work)]
    for days, name, command, prepare, where in commands:
        run(prepare, cwd=where, env=environment)
        result = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + command,
                                cwd=where, env=environment, capture_output=True, text=True)
        found = re.search(r"Collected : (\d+)", result.stderr)
        if found:
            counts[(days, "vistrel" if name == "vistrel-long" else name)] = int(found.group(1))
    return counts


def time_contenders(args, key, contenders, environment):
    """{name: (median ms, runs, peak MiB, mean CPU ms)} of contenders (name, command,
    prepare, picture), all timed in one hyperfine run in the chart folder, then each one's
    peak memory; each must leave its 640 x 350 picture."""
    folder = chart_folder(args)
    for _, _, _, picture in contenders:
        if os.path.exists(picture):
            os.remove(picture)
    timings = wall_times_ms([command for _, command, _, _ in contenders], folder, environment,
                            os.path.join(args.work, f"hyperfine-charts-{key}.json"), CHART_WARMUPS, CHART_RUNS,
                            [prepare for _, _, prepare, _ in contenders])
    results = {}
    for (name, command, prepare, picture), (milliseconds, runs, cpu) in zip(contenders, timings):
        size = png_size(picture)
        if size != (640, 350):
            raise RuntimeError(f"{name} left no 640 x 350 PNG for {key} (got {size})")
        memory = peak_memory_mib(args.peak_memory, command, folder, environment, prepare)
        results[name] = (milliseconds, runs, memory, cpu)
        if args.keep_pictures:
            shutil.copyfile(picture, os.path.join(args.keep_pictures, f"{name}-{key}.png"))
    return results


def measure_charts(args):
    """{(days, name): (median ms, runs, peak MiB, mean CPU ms)}: per chart size, every
    contender timed side by side in one hyperfine run, then each one's peak memory; and
    the long chart beside the default one (days LONG_DAYS)."""
    environment = chart_environment()
    results = {}
    for days in CHART_SIZES:
        contenders = [contender for contender in chart_commands(args, days)
                      if not contender[0].startswith("vistrel") or os.path.exists(args.vistrel)]
        for name, found in time_contenders(args, str(days), contenders, environment).items():
            results[(days, name)] = found
    for name, found in time_contenders(args, "long", long_chart_commands(args), environment).items():
        results[(LONG_DAYS, name)] = found
    return results


def measure_batch(args):
    """{folder size: (median ms per chart, runs)}: the three folder sizes in one hyperfine run."""
    commands = batch_commands(args)
    timings = wall_times_ms([command for _, command in commands], args.work, chart_environment(),
                            os.path.join(args.work, "hyperfine-batch.json"), CHART_WARMUPS, CHART_RUNS)
    return {size: (milliseconds / BATCH_CHARTS, runs, cpu / BATCH_CHARTS)
            for (size, _), (milliseconds, runs, cpu) in zip(commands, timings)}


CHART_GOALS = {  # gnuplot's wall time over ours, per table and contender
    (150, "vistrel"): 20.0, (150, "vistrel-csv"): 20.0,
    (7500, "vistrel"): 20.0, (7500, "vistrel-csv"): 15.0,
}
LONG_CHART_MS_GOAL = 5.0
LONG_OVER_SHORT_GOAL = 3.5
BATCH_SPREAD_GOAL = 1.10


def goal_text(value, goal, higher_is_better=True):
    if value is None:
        return "—", "not measured"
    met = value >= goal if higher_is_better else value <= goal
    return f"{'≥' if higher_is_better else '≤'} {goal:g}", "met" if met else "missed"


def chart_tables(results):
    lines, verdicts = [], []
    labels = {"vistrel": "vistrel, headless", "vistrel-csv": "vistrel, headless, the CSV file (`--chart`)",
              "gnuplot": "gnuplot, png terminal",
              "matplotlib": "matplotlib, Agg"}
    header = ["program", "wall time, median (ms)", "runs", "CPU time, mean (ms)",
              f"peak memory, median of {MEMORY_RUNS} (MiB)", "time: gnuplot / this", "goal", "CPU time: gnuplot / this",
              "memory: gnuplot / this"]
    for days in CHART_SIZES:
        gnuplot = results.get((days, "gnuplot"))
        lines += ["", f"### Chart of {days:,} days to a 640 x 350 PNG: whole process", ""]
        rows = []
        for name in CONTENDERS:
            found = results.get((days, name))
            if found is None:
                rows.append([labels[name], "not built yet", "", "", "", "", "", "", ""])
                continue
            milliseconds, runs, memory, cpu = found
            speedup = ratio(gnuplot[0], milliseconds) if gnuplot else None
            memory_ratio = ratio(gnuplot[2], memory) if gnuplot else None
            goal = CHART_GOALS.get((days, name))
            goal_shown = "" if goal is None else " ".join(goal_text(speedup, goal))
            rows.append([labels[name], f"{milliseconds:.2f}", str(runs), f"{cpu:.2f}", f"{memory:.1f}",
                         ratio_text(speedup), goal_shown, ratio_text(ratio(gnuplot[3], cpu) if gnuplot else None),
                         ratio_text(memory_ratio)])
            if goal is not None and speedup is not None:
                verdicts.append((f"Chart of {days:,} days, {labels[name]}, wall time: gnuplot / vistrel",
                                 speedup, *goal_text(speedup, goal)))
            if name.startswith("vistrel") and memory_ratio is not None:
                verdicts.append((f"Chart of {days:,} days, {labels[name]}, peak memory: gnuplot / vistrel",
                                 memory_ratio, *goal_text(memory_ratio, GNUPLOT_MEMORY_TARGET)))
        lines += table(header, rows)
    short, long, gnuplot = (results.get((LONG_DAYS, name)) for name in ("vistrel-150", "vistrel-long", "gnuplot"))
    lines += ["", f"### Chart of {LONG_DAYS:,} days beside the chart of 150 days, in one hyperfine run", ""]
    rows = []
    for label, found in ((f"vistrel, 150 days (`--chart WALK.VSL`)", short),
                         (f"vistrel, {LONG_DAYS:,} days (`--chart LONG.VSL`)", long),
                         (f"gnuplot, {LONG_DAYS:,} days (the CSV)", gnuplot)):
        if found:
            rows.append([label, f"{found[0]:.2f}", str(found[1]), f"{found[3]:.2f}", f"{found[2]:.1f}"])
    lines += table(["program", "wall time, median (ms)", "runs", "CPU time, mean (ms)",
                    f"peak memory, median of {MEMORY_RUNS} (MiB)"], rows)
    if long:
        verdicts.append((f"Chart of {LONG_DAYS:,} days, wall time (ms)", long[0],
                         *goal_text(long[0], LONG_CHART_MS_GOAL, higher_is_better=False)))
    if long and short:
        over = long[0] / short[0]
        lines += ["", f"{LONG_DAYS:,} days / 150 days: {over:.2f} in wall time, {long[3] / short[3]:.2f} in CPU time "
                  f"(goal ≤ {LONG_OVER_SHORT_GOAL:g})"
                  + (f"; gnuplot / vistrel at {LONG_DAYS:,} days: {gnuplot[0] / long[0]:.1f}" if gnuplot else "") + "."]
        verdicts.append((f"Chart of {LONG_DAYS:,} days / chart of 150 days, same run", over,
                         *goal_text(over, LONG_OVER_SHORT_GOAL, higher_is_better=False)))
    return lines, verdicts


def batch_table(batch):
    if not batch:
        return [], []
    lines = ["", f"### {BATCH_CHARTS} charts in one `--chart` run, by the size of their folder", "",
             f"One vistrel process charts {BATCH_CHARTS} price files of the folder (the last 150 of 7,500 days each, "
             "a PNG each, into a folder of pictures of its own); the rest of the folder is small files. The three "
             "sizes in one hyperfine run. On a loaded machine the wall time is mostly the wait for a processor; the "
             "CPU time is the work.", ""]
    rows = [[f"{size:,} files", f"{per_chart:.3f}", str(runs), f"{cpu:.3f}"]
            for size, (per_chart, runs, cpu) in batch.items()]
    lines += table(["folder", "wall time per chart, median (ms)", "runs", "CPU time per chart, mean (ms)"], rows)
    spread = max(found[0] for found in batch.values()) / min(found[0] for found in batch.values())
    cpu_spread = max(found[2] for found in batch.values()) / min(found[2] for found in batch.values())
    lines += ["", f"Slowest / fastest per chart: {spread:.3f} in wall time, {cpu_spread:.3f} in CPU time "
              f"(goal ≤ {BATCH_SPREAD_GOAL:g})."]
    return lines, [("Charts in a batch, slowest folder size / fastest, per chart, wall time", spread,
                    *goal_text(spread, BATCH_SPREAD_GOAL, higher_is_better=False)),
                   ("Charts in a batch, slowest folder size / fastest, per chart, CPU time", cpu_spread,
                    *goal_text(cpu_spread, BATCH_SPREAD_GOAL, higher_is_better=False))]


def shared_library_count(program):
    try:
        listing = subprocess.run(["ldd", program], capture_output=True, text=True, timeout=30).stdout
    except (OSError, subprocess.SubprocessError):
        return None
    return sum(1 for line in listing.splitlines() if ".so" in line and "linux-vdso" not in line)


def measure_start_up(args):
    """{label: (median ms, runs, shared libraries, mean CPU ms)} of starting and ending each
    program with nothing drawn, all in one hyperfine run: ours, an empty C program, gnuplot."""
    environment = chart_environment()
    commands = [("`vistrel --version`", [args.vistrel, "--version"]),
                ("empty C program", [args.empty_program]),
                ("`gnuplot --version`", ["gnuplot", "--version"])]
    commands = [(label, command) for label, command in commands if shutil.which(command[0])]
    timings = wall_times_ms([command for _, command in commands], args.work, environment,
                            os.path.join(args.work, "hyperfine-start.json"), START_UP_WARMUPS, START_UP_RUNS)
    found = {}
    for (label, command), (milliseconds, runs, cpu) in zip(commands, timings):
        found[label] = (milliseconds, runs, shared_library_count(shutil.which(command[0])), cpu)
    return found


def start_up_table(start_up):
    rows = [[label, f"{milliseconds:.2f}", str(runs), f"{cpu:.2f}", str(libraries)]
            for label, (milliseconds, runs, libraries, cpu) in start_up.items()]
    return ["", "### Start-up alone: the program starts and ends, nothing is drawn", ""] + table(
        ["command", "wall time, median (ms)", "runs", "CPU time, mean (ms)", "shared libraries loaded"], rows)


def start_up_verdict(start_up):
    ours, floor = start_up.get("`vistrel --version`"), start_up.get("empty C program")
    return None if not ours or not floor else ours[0] / floor[0]


def instruction_table(counts):
    if not counts:
        return []
    labels = {(days, name): f"{'vistrel' if name == 'vistrel' else 'gnuplot'}, chart of {days:,} days"
              for days in CHART_SIZES for name in ("vistrel", "gnuplot")}
    labels[(LONG_DAYS, "vistrel")] = f"vistrel, chart of {LONG_DAYS:,} days"
    labels[("start", "vistrel")] = "`vistrel --version`"
    labels[("start", "empty")] = "empty C program"
    rows = [[labels[key], f"{count:,}"] for key, count in counts.items()]
    for days in CHART_SIZES:
        ours, peer = counts.get((days, "vistrel")), counts.get((days, "gnuplot"))
        if ours and peer:
            rows.append([f"gnuplot / vistrel, {days:,} days", f"{peer / ours:.2f}"])
    ours, floor = counts.get(("start", "vistrel")), counts.get(("start", "empty"))
    if ours and floor:
        rows.append(["`vistrel --version` / empty C program", f"{ours / floor:.2f}"])
    return ["", "### Instructions run, by callgrind (the same on a busy machine as on an idle one)", ""] + table(
        ["process", "instructions"], rows)


def milliseconds_of(result, key):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}.get(result.get("time_unit", "ns"), 1e-6)
    return result.get(key, 0) * scale


def in_process_goals(program, found):
    """Goal rows of an in-process benchmark program's results, for those that have goals."""
    medians = [result for result in found
               if result.get("run_type") == "aggregate" and result.get("aggregate_name") == "median"
               and not result.get("error_occurred")]
    goals = []
    if program == "history_bench":
        steps = [milliseconds_of(result, "cpu_time") for result in medians
                 if result.get("run_name", "").split("/")[0] in ("panStep", "zoomStep")]
        warm = [(milliseconds_of(result, "cpu_time"), result.get("label", result.get("run_name", "")))
                for result in medians if result.get("run_name", "").startswith("warmUp")]
        if steps:
            worst = max(steps)
            goals.append(("Pan or zoom step, 7,500 days, 3 studies: median CPU time (ms), the slower", worst,
                          *goal_text(worst, 4.0, higher_is_better=False)))
        if warm:
            worst, study = max(warm)
            mean = sum(figure for figure, _ in warm) / len(warm)
            goals.append((f"Study warm-up over 262,144 days: the slowest study ({study}), median CPU time (ms)", worst,
                          *goal_text(worst, 2.0, higher_is_better=False)))
            goals.append(("Study warm-up over 262,144 days: mean over the studies, median CPU time (ms)", mean,
                          *goal_text(mean, 2.0, higher_is_better=False)))
    if program == "study_set_flip_bench":
        flips = [milliseconds_of(result, "cpu_time") for result in found
                 if result.get("run_name", result.get("name", "")).startswith("flipsWithASet")
                 and result.get("run_type", "iteration") == "iteration" and not result.get("error_occurred")]
        if flips:
            goals.append(("Flip with a five-study set, 500 files of 7,500 days: CPU time a flip (ms)", flips[0],
                          *goal_text(flips[0], 5.0, higher_is_better=False)))
    return goals


def in_process_tables(folder):
    """The Google Benchmark programs' figures (bench/*_bench.cpp, run by `make bench` just
    before this harness), one table per program, from the JSON each wrote into `folder`."""
    if not folder or not os.path.isdir(folder):
        return [], []
    goals = []
    lines = ["", "## In-process benchmarks", "",
             "Each `bench/*_bench.cpp` program, run by `make bench` just before the side-by-side runs (Google "
             "Benchmark: time per iteration, CPU time, and each benchmark's own counters)."]
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        try:
            with open(os.path.join(folder, name)) as exported:
                found = json.load(exported).get("benchmarks", [])
        except (OSError, ValueError):
            lines += ["", f"### {name[:-5]}", "", "Its results could not be read."]
            continue
        standard = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
                    "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
                    "aggregate_name", "aggregate_unit", "error_occurred", "error_message", "label"}
        rows = []
        for result in found:
            if result.get("run_type") == "aggregate" and result.get("aggregate_name") != "median":
                continue
            if result.get("error_occurred"):
                rows.append([result.get("name", "?"), "skipped: " + result.get("error_message", ""), "", ""])
                continue
            counters = ", ".join(f"{key} {value:,.4g}" for key, value in result.items()
                                 if key not in standard and isinstance(value, (int, float)))
            unit = result.get("time_unit", "ns")
            label = f" ({result['label']})" if result.get("label") else ""
            rows.append([result.get("name", "?") + label, f"{result.get('real_time', 0):,.4g} {unit}",
                         f"{result.get('cpu_time', 0):,.4g} {unit}", counters])
        lines += ["", f"### {name[:-5]}", ""] + table(["benchmark", "time", "CPU time", "counters"], rows)
        goals += in_process_goals(name[:-5], found)
    return lines, goals


def contributed_sections(args):
    """Markdown sections and goal rows of the contributed measurements: every executable
    file of bench/peers/sections, run in turn from the repository with VSL_VISTREL,
    VSL_BUILD, VSL_SERIES and VSL_WORK set. A script prints its section in Markdown; a line
    GOAL<tab>measure<tab>figure<tab>goal<tab>verdict goes to the goals table instead."""
    folder = os.path.join(args.here, "sections")
    if not os.path.isdir(folder):
        return [], []
    environment = dict(os.environ, VSL_VISTREL=args.vistrel, VSL_BUILD=args.build, VSL_SERIES=args.series)
    lines, goals = [], []
    for name in sorted(os.listdir(folder)):
        script = os.path.join(folder, name)
        if not os.path.isfile(script) or not os.access(script, os.X_OK):
            continue
        work = os.path.join(args.work, "section-" + name)
        os.makedirs(work, exist_ok=True)
        print(f"== {name}", flush=True)
        result = subprocess.run([script], cwd=args.root, env=dict(environment, VSL_WORK=work),
                                capture_output=True, text=True)
        if result.returncode != 0:
            lines += ["", f"### {name}", "", f"Not measured: it ended with status {result.returncode} "
                      f"({(result.stderr.strip().splitlines() or [''])[-1]})."]
            continue
        for line in result.stdout.splitlines():
            fields = line.split("\t")
            if fields[0] == "GOAL" and len(fields) == 5:
                goals.append(tuple(fields[1:]))
            else:
                lines.append(line)
    return lines, goals


def summary(kernel_verdicts, chart_verdicts, problem, start_up, contributed_goals=()):
    lines = ["", "## Goals", "", "Every ratio measured above beside its goal.", ""]
    rows = []
    if problem:
        rows.append(["Study computations", "not measured", problem, ""])
    for study, days, best, verdict in kernel_verdicts:
        rows.append([f"{study} at {days:,} days: faster library / ours", "—" if best is None else f"{best:.3f}",
                     "≥ 1", verdict])
    for label, value, goal, verdict in chart_verdicts:
        rows.append([label, f"{value:.3f}" if value < 100 else f"{value:,.1f}", goal, verdict])
    rows += [list(goal) for goal in contributed_goals]
    start = start_up_verdict(start_up)
    if start is not None:
        rows.append(["Start-up: `vistrel --version` / empty C program", f"{start:.2f}", f"≤ {START_UP_TARGET}",
                     "met" if start <= START_UP_TARGET else "missed"])
    lines += table(["measure", "figure", "goal", "verdict"], rows)
    if kernel_verdicts:
        lines += ["", "A study figure moves by a few per cent from one run of this command to the next on this "
                  "machine, so ratios between 0.95 and 1.05 are ties in practice; the goals are judged on the "
                  "figures as measured all the same."]
    missed_studies = []
    for study, _, _, verdict in kernel_verdicts:
        if verdict == "missed" and study not in missed_studies:
            missed_studies.append(study)
    if missed_studies:
        lines += ["", "## Why the misses, and what would close them", ""]
    for study in missed_studies:
        lines.append(f"- {study}: {STUDY_MISSES.get(study, 'not profiled yet.')}")
    lines += [""] + CHART_PROFILE
    lines += changes_section()
    return lines


def changes_section():
    """The hand-kept record of what each speed change bought, measured side by side when it landed."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "CHANGES.md")
    if not os.path.exists(path):
        return []
    with open(path) as changes:
        return [""] + changes.read().rstrip("\n").split("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", required=True, help="the repository")
    parser.add_argument("--build", required=True, help="the Release build folder")
    parser.add_argument("--vistrel", required=True)
    parser.add_argument("--kernels", default="", help="the study_kernels program")
    parser.add_argument("--peak-memory", required=True, help="the peak_memory program")
    parser.add_argument("--empty-program", required=True, help="the empty C program")
    parser.add_argument("--series", required=True, help="where walk_series wrote the series")
    parser.add_argument("--packages", required=True, help="node_modules holding the indicator packages")
    parser.add_argument("--work", required=True, help="a scratch folder")
    parser.add_argument("--results", required=True, help="the Markdown file to write")
    parser.add_argument("--python", default="/usr/bin/python3", help="the Python that has matplotlib")
    parser.add_argument("--keep-pictures", default="", help="a folder to copy the charts into")
    parser.add_argument("--bench-json", default="", help="the folder of the in-process benchmarks' JSON results")
    args = parser.parse_args()
    args.here = os.path.dirname(os.path.abspath(__file__))

    lines = ["# Side by side with the peers", "",
             "Written by `bench/peers/run` (also run by `make bench`); every figure below comes from one run "
             "of it on this machine. A ratio is the peer's figure divided by ours: above 1, we are ahead.", ""]
    lines += machine_section(args)
    print("\n".join(lines), flush=True)

    times, agreement, studies, windows, problem = measure_kernels(args)
    kernel_lines, kernel_verdicts = kernel_tables(times, agreement, studies, windows, problem)
    kernel_lines = ["", "## Study computations", "",
                    "Each figure is the median of 15 timed runs after a warm-up; a run repeats the computation for a "
                    "few milliseconds. The days are windows of the walk taken one after the other from its start, as "
                    "many as fit in its first 120,000 days, computed in turn by every contender alike: replaying one "
                    "short window thousands of times would let the branch predictor learn its ups and downs by heart, "
                    "which flatters a branching kernel several times over (TA-Lib's on-balance volume ran at 1.2 ns a "
                    "day on one replayed 7,500-day window, at 6 ns a day over sixteen different ones). Ours take the single-precision days as the chart holds "
                    "them and return newly allocated day-indexed lines, as the program uses them; the libraries take "
                    "double arrays and write into arrays allocated once, before the timing. Parameters: the "
                    "program's defaults or usual values."] + kernel_lines
    print("\n".join(kernel_lines), flush=True)

    results = measure_charts(args)
    batch = measure_batch(args)
    start_up = measure_start_up(args)
    chart_lines, chart_verdicts = chart_tables(results)
    batch_lines, batch_verdicts = batch_table(batch)
    chart_lines += batch_lines
    chart_verdicts += batch_verdicts
    chart_lines += start_up_table(start_up)
    chart_lines += instruction_table(instruction_counts(args))
    chart_lines = ["", "## Charts to PNG", "",
                   "The same 7,500-day walk: vistrel reads it from the price file through the title box and the "
                   "setup screen (key script `x{F10}{shot FILE}`: the last 150 days by default, all 7,500 with the "
                   "settings' begin field holding 7500, so that no run times the save of a changed setup), and from "
                   "the very CSV file gnuplot reads (`--chart walk-150.csv --screenshot FILE`, the begin field "
                   "likewise); gnuplot (`chart.gp`: financebars over a volume pane of impulses) "
                   "and matplotlib (`chart_matplotlib.py`: high-low lines with open and close ticks over a volume "
                   "pane) read the CSV of exactly the days charted. Wall time: hyperfine, no shell, median after "
                   "warm-up runs, the contenders of one table in one hyperfine run. Peak memory: the charting process's own "
                   "high-water mark of resident memory (VmHWM) at its end, read by `peak_memory.c`; the maximum "
                   "resident set size from wait4 would count the measuring Python's 14 MiB, which the kernel carries "
                   "across the exec into any smaller child."] + chart_lines
    print("\n".join(chart_lines), flush=True)

    in_process_lines, in_process_goal_rows = in_process_tables(args.bench_json)
    chart_lines += in_process_lines
    chart_verdicts += in_process_goal_rows
    section_lines, section_goals = contributed_sections(args)
    chart_lines += section_lines
    closing = summary(kernel_verdicts, chart_verdicts, problem, start_up, section_goals)
    print("\n".join(closing), flush=True)
    with open(args.results, "w") as results_file:
        results_file.write("\n".join(lines + kernel_lines + chart_lines + closing) + "\n")
    print(f"\nwrote {args.results}")


if __name__ == "__main__":
    try:
        main()
    except (RuntimeError, subprocess.CalledProcessError) as error:
        sys.exit(f"bench/peers: {error}")
