# auslegung's designs when the structure's frequency is off: the peak of the
# chosen response over all forcing frequencies, as the structure's frequency
# is taken as r·f1, the absorber as designed; the band [1 − u, 1 + u] shaded.
# Reads auslegung.tsv (title, u, response, unit, the number of designs) and auslegung-band.tsv (the
# frequency factor, then the bare structure and one column per design, named
# in its header line), writes auslegung-band.png, in the working directory.
set datafile separator "\t"
stats "auslegung.tsv" using (strcol(1) eq "title" ? (titel = strcol(2), 0) : 0) nooutput
stats "auslegung.tsv" using (strcol(1) eq "response" ? (antwort = strcol(2), 0) : 0) nooutput
stats "auslegung.tsv" using (strcol(1) eq "unit" ? (einheit = strcol(2), 0) : 0) nooutput
stats "auslegung.tsv" using (strcol(1) eq "uncertainty" ? column(2) : NaN) nooutput name "U"
u = U_max
stats "auslegung.tsv" using (strcol(1) eq "designs" ? column(2) : NaN) nooutput name "E"
spalten = 2 + int(E_max)
set datafile commentschars ""
# The designs' range sets the picture's; the bare structure may lie far above.
stats "auslegung-band.tsv" using 3 every ::1 nooutput name "D"
oben = D_max
do for [i = 4:spalten] {
  stats "auslegung-band.tsv" using i every ::1 nooutput name "D"
  oben = D_max > oben ? D_max : oben
}

set terminal pngcairo size 1100,650 enhanced font "sans,11"
set output "auslegung-band.png"
set title "Peak ".antwort." when the structure's frequency is r·f1, the absorber as designed\n".titel
set xlabel "structure's frequency factor r"
set ylabel "peak ".antwort." (".einheit.")"
set grid
set key outside right top box opaque
set yrange [0:1.15 * oben]
if (u > 0) {
  set object 1 rect from 1 - u, graph 0 to 1 + u, graph 1 fc rgb "#eeeeee" fs solid 1.0 noborder behind
}
plot "auslegung-band.tsv" using 1:2 with lines dt 2 lw 1.5 lc rgb "#888888" title "without absorber", \
     for [i = 3:spalten] "" using 1:i with lines lw (i == spalten ? 3 : 1.5) title columnheader(i)
