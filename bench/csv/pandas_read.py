"""pandas read_csv on the files csv_speed writes, dates parsed, as a user of it would
write each read: prints the median of RUNS timed reads in milliseconds, after one more.

usage: pandas_read.py LAYOUT FILE RUNS   (LAYOUT: iso, european or exchange)
"""
import statistics
import sys
import time

import pandas as pd


def read_iso(path):
    return pd.read_csv(path, parse_dates=["Date"])


def read_european(path):
    return pd.read_csv(path, sep=";", decimal=",", parse_dates=["Datum"], dayfirst=True)


def read_exchange(path):
    frame = pd.read_csv(path, parse_dates=["Date"])
    for column in ("Close/Last", "Open", "High", "Low"):
        frame[column] = frame[column].str.lstrip("$").astype(float)
    return frame


def main():
    layout, path, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    read = {"iso": read_iso, "european": read_european, "exchange": read_exchange}[layout]
    frame = read(path)
    if len(frame) != 1_000_000 or frame.iloc[:, 0].dtype.kind != "M":
        sys.exit(f"pandas_read: {path}: read {len(frame)} rows, first column {frame.iloc[:, 0].dtype}")
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        read(path)
        times.append((time.perf_counter() - start) * 1000)
    print(f"{statistics.median(times):.2f}")


main()
