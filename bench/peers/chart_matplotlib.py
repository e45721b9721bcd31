"""A 640 x 350 PNG bar chart of a Date,Open,High,Low,Close,Volume file, the way a
matplotlib user draws one with the Agg backend: vertical high-low lines with open ticks
to the left and close ticks to the right, over a volume pane.

    python3 chart_matplotlib.py walk-150.csv chart.png
"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402


def main(data_file, picture_file):
    dates = np.loadtxt(data_file, delimiter=",", skiprows=1, usecols=0, dtype=str)
    opens, highs, lows, closes, volumes = np.loadtxt(
        data_file, delimiter=",", skiprows=1, usecols=(1, 2, 3, 4, 5), unpack=True)
    days = np.arange(len(closes))
    tick = 0.35

    figure, (prices, volume) = plt.subplots(
        2, 1, figsize=(6.4, 3.5), dpi=100, sharex=True, gridspec_kw={"height_ratios": [7, 3], "hspace": 0.05})
    prices.vlines(days, lows, highs, colors="#AAAA00", linewidth=1)
    prices.hlines(opens, days - tick, days, colors="#AAAA00", linewidth=1)
    prices.hlines(closes, days, days + tick, colors="#AAAA00", linewidth=1)
    volume.vlines(days, 0, volumes, colors="#AAAA00", linewidth=1)
    labels = np.linspace(0, len(days) - 1, 8).astype(int)
    volume.set_xticks(labels)
    volume.set_xticklabels([dates[k][5:7] + "/" + dates[k][8:10] for k in labels], fontsize=7)
    prices.tick_params(labelsize=7)
    volume.tick_params(labelsize=7)
    volume.set_xlim(-1, len(days))
    figure.savefig(picture_file, dpi=100)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: chart_matplotlib.py DATA.csv PICTURE.png")
    main(sys.argv[1], sys.argv[2])
