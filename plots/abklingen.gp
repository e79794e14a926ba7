# The free vibration of the main mass, released from x1 = 0.5, under the
# tunings of vergleich. Reads abklingen.tsv and abstimmungen.tsv, writes
# abklingen.png, all in the working directory. Columns: t, start, search,
# den-hartog, h-infinity, fastest-decay, figure-minimum. The key gives the
# decay rate σ of the fastest-decay tuning from abstimmungen.tsv.
set datafile separator "\t"
stats "abstimmungen.tsv" using (strcol(1) eq "fastest-decay" ? column(10) : NaN) nooutput name "S"
sigma = S_max

set terminal pngcairo size 1100,650 enhanced font "sans,11"
set output "abklingen.png"
set title "Free vibration of the main mass after release from x_1 = 0.5"
set xlabel "time t"
set ylabel "displacement x_1 of the main mass"
set grid
set key top right box opaque
set xzeroaxis lt -1
plot "abklingen.tsv" using 1:2 with lines lw 1.5 lc rgb "#b0b0b0" title "start (13, 4)", \
     "" using 1:4 with lines lw 2 lc rgb "#c0392b" title "Den Hartog", \
     "" using 1:5 with lines lw 2 lc rgb "#e67e22" title "H∞ exact", \
     "" using 1:3 with lines lw 2.5 lc rgb "#1f5fa8" title "pattern search (5, 2)", \
     "" using 1:6 with lines lw 2 lc rgb "#27ae60" title sprintf("fastest decay (σ = %.3g)", sigma), \
     "" using 1:7 with lines lw 1.5 dt 3 lc rgb "#8e44ad" title "minimum of the figure"
