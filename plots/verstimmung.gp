# How each tuning copes with a main system that is not what was assumed: the
# peak of the main mass's amplitude over the nominal static deflection as the
# main system's frequency is taken from 0.7 to 1.3 times the model's (its mass
# and damping ratio kept), the absorber left as tuned. Reads verstimmung.tsv
# (columns: frequency factor, then the rows of the table: start, search,
# figure-minimum, den-hartog, h-infinity, h2, ioi-ikeda, sadek, fastest-decay,
# the optima), writes verstimmung.png, in the working directory.
set datafile separator "\t"
set terminal pngcairo size 1100,650 enhanced font "sans,11"
set output "verstimmung.png"
set title "Peak when the main system's frequency is off by a factor, the absorber as tuned (force on the main mass)"
set xlabel "main system's frequency f_1 / the model's"
set ylabel "peak amplitude / the model's static deflection F/c_1"
set grid
set key top center box opaque
set xrange [0.7:1.3]
set logscale y
set yrange [2:25]
set ytics (2, 3, 4, 5, 7, 10, 15, 20)
set object 1 rect from 0.9, graph 0 to 1.1, graph 1 fc rgb "#f0f0f0" fs solid 1.0 noborder behind
set label 1 "±10 %: the column peak at f1±10%" at 1.0, graph 0.05 center
plot "verstimmung.tsv" using 1:3 with lines lw 2.5 lc rgb "#1f5fa8" title "pattern search", \
     "" using 1:4 with lines lw 1.5 dt 3 lc rgb "#555555" title "minimum of the figure", \
     "" using 1:5 with lines lw 2 lc rgb "#c0392b" title "Den Hartog", \
     "" using 1:6 with lines lw 2 dt 2 lc rgb "#e67e22" title "H∞ exact", \
     "" using 1:7 with lines lw 2 lc rgb "#8e44ad" title "H2", \
     "" using 1:10 with lines lw 2 lc rgb "#27ae60" title "fastest decay"
