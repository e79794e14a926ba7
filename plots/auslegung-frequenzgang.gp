# auslegung's frequency response of the structure, displacement above and
# acceleration below, without absorber, with the recommended design and with
# the least-peak one (columns named by role), over the forcing frequency in Hz; the band of the
# structure's uncertain frequency shaded. Reads auslegung.tsv (the title,
# f1, u and the recommended design's name) and auslegung-frequenzgang.tsv,
# writes auslegung-frequenzgang.png, in the working directory.
set datafile separator "\t"
stats "auslegung.tsv" using (strcol(1) eq "title" ? (titel = strcol(2), 0) : 0) nooutput
stats "auslegung.tsv" using (strcol(1) eq "recommended" ? (empfohlen = strcol(2), 0) : 0) nooutput
stats "auslegung.tsv" using (strcol(1) eq "f1_hz" ? column(2) : NaN) nooutput name "F"
stats "auslegung.tsv" using (strcol(1) eq "uncertainty" ? column(2) : NaN) nooutput name "U"
f1 = F_max
u = U_max

set terminal pngcairo size 1100,900 enhanced font "sans,11"
set output "auslegung-frequenzgang.png"
set multiplot layout 2,1 title "Frequency response: ".titel font ",12"
set logscale y
set format y "%g"
set grid xtics ytics mytics
set key top right box opaque
if (u > 0) {
  set object 1 rect from (1 - u) * f1, graph 0 to (1 + u) * f1, graph 1 fc rgb "#eeeeee" fs solid 1.0 noborder behind
  set label 1 sprintf("structure's frequency ±%g %%", 100 * u) at f1, graph 0.06 center
}
set xlabel "forcing frequency (Hz)"
set ylabel "displacement amplitude (m)"
plot "auslegung-frequenzgang.tsv" using 1:2 with lines dt 2 lw 1.5 lc rgb "#888888" title "without absorber", \
     "" using 1:3 with lines lw 2.5 lc rgb "#1f5fa8" title "recommended: ".empfohlen, \
     "" using 1:4 with lines lw 1.5 dt 4 lc rgb "#c0392b" title "optimum-peak (least nominal peak)"
set ylabel "acceleration amplitude (m/s²)"
plot "auslegung-frequenzgang.tsv" using 1:5 with lines dt 2 lw 1.5 lc rgb "#888888" title "without absorber", \
     "" using 1:6 with lines lw 2.5 lc rgb "#1f5fa8" title "recommended: ".empfohlen, \
     "" using 1:7 with lines lw 1.5 dt 4 lc rgb "#c0392b" title "optimum-peak (least nominal peak)"
unset multiplot
