#!/usr/bin/python3
"""write_folder.py OUTDIR [FILES] [DAYS]: the folder the scan benchmark reads.

Writes FILES price files (default 5,000) of DAYS trading days each (default 5,000) as
OUTDIR/W0001.VSL ...: 26-byte records (day int16, open, high, low, close, volume, open
interest as little-endian singles), one weekday after the other from Monday 01/03/83.
Each file is the benchmarks' random walk (bench/peers/walk_series.cpp: the log of the
close wanders with a gentle pull back toward 50, each day opens near the last close and
reaches a little beyond the open and close, whole cents and hundreds of shares), seeded
by its file number, all files stepped side by side.
"""
import os
import sys

import numpy as np

SEED = 19830103


def weekdays(count):
    # Day 1 (01/01/83) is a Saturday, so day 3 is a Monday; five days on, two off.
    k = np.arange(count)
    return (3 + 7 * (k // 5) + k % 5).astype(np.int16)


def main():
    out = sys.argv[1]
    files = int(sys.argv[2]) if len(sys.argv) > 2 else 5000
    days = int(sys.argv[3]) if len(sys.argv) > 3 else 5000
    os.makedirs(out, exist_ok=True)
    random = np.random.default_rng(SEED)
    home = np.log(50.0)
    record = np.dtype([("day", "<i2"), ("open", "<f4"), ("high", "<f4"), ("low", "<f4"),
                       ("close", "<f4"), ("volume", "<f4"), ("oi", "<f4")])
    bars = np.zeros((files, days), dtype=record)
    bars["day"] = weekdays(days)
    log_close = np.full(files, home)
    previous = np.full(files, 5000.0)
    for t in range(days):
        u = random.random((6, files))
        gap = 0.004 * (u[0] + u[1] - 1.0)
        log_close += 0.0005 * (home - log_close) + 0.02 * (u[2] + u[3] - 1.0)
        open_cents = np.maximum(1, np.round(previous * np.exp(gap)))
        close_cents = np.maximum(1, np.round(np.exp(log_close) * 100.0))
        top = np.maximum(open_cents, close_cents)
        bottom = np.minimum(open_cents, close_cents)
        high = top + np.round(top * 0.012 * u[4])
        low = np.maximum(1, bottom - np.round(bottom * 0.012 * u[5]))
        bars["open"][:, t] = open_cents / 100.0
        bars["high"][:, t] = high / 100.0
        bars["low"][:, t] = low / 100.0
        bars["close"][:, t] = close_cents / 100.0
        bars["volume"][:, t] = 100 * (1000 + np.floor(u[5] * 19000.0))
        previous = close_cents
    for f in range(files):
        bars[f].tofile(os.path.join(out, "W%04d.VSL" % (f + 1)))


if __name__ == "__main__":
    main()
