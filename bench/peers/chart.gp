# A 640 x 350 PNG bar chart of a Date,Open,High,Low,Close,Volume file, the way a gnuplot
# user draws one: open-high-low-close bars over a volume pane.
#   gnuplot -e "data='walk-150.csv'; out='chart.png'" chart.gp
set terminal png size 640,350
set output out
set datafile separator ','
set xdata time
set timefmt '%Y-%m-%d'
set format x '%m/%d'
set lmargin at screen 0.07
set rmargin at screen 0.90
set multiplot
set origin 0, 0.30
set size 1, 0.70
set bmargin 1
set ytics nomirror
plot data skip 1 using 1:2:4:3:5 with financebars lc rgb '#FFFF55' notitle
set origin 0, 0
set size 1, 0.30
set tmargin 0
set bmargin 2
set format x ''
set ytics 0, 1000000, 1000000
set format y '%.0s%c'
plot data skip 1 using 1:6 with impulses lc rgb '#FFFF55' notitle
unset multiplot
