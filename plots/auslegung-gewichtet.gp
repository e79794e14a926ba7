# auslegung's footbridge: the structure's acceleration under the pedestrians'
# load as ψ weights it, ψ·|a| over the step frequency, bare and with every
# design (the recommended one bold), ψ itself on the right axis and the
# comfort class to meet as a line. Reads auslegung-fussgaenger.tsv (title,
# the number of designs, the recommended one, the target and its limit) and
# auslegung-gewichtet.tsv (the step frequency, ψ, then the bare structure and
# one column per design, named in its header line), writes
# auslegung-gewichtet.png, in the working directory.
set datafile separator "\t"
info = "auslegung-fussgaenger.tsv"
stats info using (strcol(1) eq "title" ? (titel = strcol(2), 0) : 0) nooutput
stats info using (strcol(1) eq "recommended" ? (empfohlen = strcol(2), 0) : 0) nooutput
stats info using (strcol(1) eq "target" ? (ziel = strcol(2), 0) : 0) nooutput
stats info using (strcol(1) eq "target_limit" ? column(2) : NaN) nooutput name "G"
stats info using (strcol(1) eq "designs" ? column(2) : NaN) nooutput name "E"
grenze = G_max
spalten = 3 + int(E_max)
set datafile commentschars ""
# The range of ψ's breakpoints and of every curve, bare included.
stats "auslegung-gewichtet.tsv" using 1 every ::1 nooutput name "F"
oben = 0
do for [i = 3:spalten] {
  stats "auslegung-gewichtet.tsv" using i every ::1 nooutput name "D"
  oben = D_max > oben ? D_max : oben
}
# The designs' least peak sets the bottom: the bare structure lies far above.
unten = oben
do for [i = 4:spalten] {
  stats "auslegung-gewichtet.tsv" using i every ::1 nooutput name "D"
  unten = D_max < unten ? D_max : unten
}
# A column's name for its key, by the header line.
spaltenname(i) = system(sprintf("head -1 auslegung-gewichtet.tsv | cut -f %d", i))

set terminal pngcairo size 1100,650 enhanced font "sans,11"
set output "auslegung-gewichtet.png"
set title "Acceleration under the pedestrians' load weighted by ψ over the step frequency\n".titel
set xlabel "step frequency (Hz)"
set ylabel "ψ·|acceleration| (m/s²)"
set y2label "ψ"
set logscale y
set format y "%g"
set yrange [unten / 30 : 2 * oben]
set y2range [0 : 1.1]
set y2tics 0.25
set ytics nomirror
set xrange [F_min : F_max]
set grid xtics ytics
set key outside right top box opaque
if (grenze == grenze) {
  set arrow 1 from graph 0, first grenze to graph 1, first grenze nohead dt 3 lw 2 lc rgb "#2e8b57" front
  set label 1 ziel." ≤ ".sprintf("%g", grenze)." m/s²" at graph 0.01, first grenze * 1.15 left tc rgb "#2e8b57" front
}
plot "auslegung-gewichtet.tsv" using 1:2 axes x1y2 with filledcurves y1=0 fc rgb "#eeeeee" fs solid 1.0 title "ψ", \
     "" using 1:3 with lines dt 2 lw 1.5 lc rgb "#888888" title "without absorber", \
     for [i = 4:spalten] "" using 1:i with lines lw (spaltenname(i) eq empfohlen ? 3 : 1.2) title columnheader(i)
