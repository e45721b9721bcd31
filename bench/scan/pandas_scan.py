#!/usr/bin/python3
"""pandas_scan.py FOLDER: `close > avg(50) and rsi(14) < 30` written with pandas and numpy.

Each price file of FOLDER read into a DataFrame, the 50-day average of the closes and the
14-day RSI (seeded with the gains and losses of days 2..14 over 14, then Wilder's running
averages, as the chart computes it) worked out in one vectorised pass, the last bar
tested; prints the tickers that match, one a line.
"""
import os
import sys

import numpy as np
import pandas as pd

RECORD = np.dtype([("day", "<i2"), ("open", "<f4"), ("high", "<f4"), ("low", "<f4"),
                   ("close", "<f4"), ("volume", "<f4"), ("oi", "<f4")])
PERIOD = 14


def rsi(close):
    change = close.diff()
    gains = change.clip(lower=0)
    losses = (-change).clip(lower=0)
    up = pd.concat([pd.Series([gains.iloc[1:PERIOD].sum() / PERIOD]), gains.iloc[PERIOD:]], ignore_index=True)
    down = pd.concat([pd.Series([losses.iloc[1:PERIOD].sum() / PERIOD]), losses.iloc[PERIOD:]], ignore_index=True)
    u = up.ewm(alpha=1.0 / PERIOD, adjust=False).mean()
    d = down.ewm(alpha=1.0 / PERIOD, adjust=False).mean()
    rs = (u / d).where(d != 0, 100.0)
    return 100.0 - 100.0 / (rs + 1.0)


def main():
    folder = sys.argv[1]
    for name in sorted(os.listdir(folder)):
        if not name.upper().endswith(".VSL"):
            continue
        frame = pd.DataFrame(np.fromfile(os.path.join(folder, name), dtype=RECORD))
        if len(frame) < 2 * PERIOD + 2:
            continue
        close = frame["close"].astype(np.float64)
        average = close.rolling(50).mean()
        strength = rsi(close)
        if close.iloc[-1] > average.iloc[-1] and strength.iloc[-1] < 30:
            print(name[:-4])


if __name__ == "__main__":
    main()
