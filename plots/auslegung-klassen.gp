# auslegung's footbridge: the comfort classes as bands (CL1 to CL4, their
# limits in m/s² for the mode's direction) behind each design's worst-case
# peak acceleration under the chosen traffic, the bare structure first.
# Reads auslegung-fussgaenger.tsv (title, direction, traffic, the limits cl1 …
# cl3, the target and the recommended design) and auslegung-klassen.tsv (one
# row per design: name, nominal and worst peak, their classes), writes
# auslegung-klassen.png, in the working directory.
set datafile separator "\t"
info = "auslegung-fussgaenger.tsv"
stats info using (strcol(1) eq "title" ? (titel = strcol(2), 0) : 0) nooutput
stats info using (strcol(1) eq "traffic" ? (verkehr = strcol(2), 0) : 0) nooutput
stats info using (strcol(1) eq "target" ? (ziel = strcol(2), 0) : 0) nooutput
stats info using (strcol(1) eq "cl1" ? column(2) : NaN) nooutput name "K1"
stats info using (strcol(1) eq "cl2" ? column(2) : NaN) nooutput name "K2"
stats info using (strcol(1) eq "cl3" ? column(2) : NaN) nooutput name "K3"
g1 = K1_max
g2 = K2_max
g3 = K3_max
stats "auslegung-klassen.tsv" using 3 nooutput name "S"
unten = (S_min < g1 ? S_min : g1) / 3
oben = (S_max > g3 ? S_max : g3) * 2

set terminal pngcairo size 1100,650 enhanced font "sans,11"
set output "auslegung-klassen.png"
set title "Comfort classes under ".verkehr." (worst-case peak acceleration; to meet: ".ziel.")\n".titel
set ylabel "worst-case peak acceleration (m/s²)"
set logscale y
set format y "%g"
set yrange [unten : oben]
set ytics add (sprintf("%g", g1) g1, sprintf("%g", g2) g2, sprintf("%g", g3) g3)
set xrange [-0.6 : S_records - 0.4]
set xtics rotate by -30 left
set grid ytics
set style fill solid 0.9 border rgb "#333333"
set boxwidth 0.6
set key off
set object 1 rect from graph 0, first unten to graph 1, first g1 fc rgb "#c8e6c9" fs solid 1.0 noborder behind
set object 2 rect from graph 0, first g1 to graph 1, first g2 fc rgb "#fff9c4" fs solid 1.0 noborder behind
set object 3 rect from graph 0, first g2 to graph 1, first g3 fc rgb "#ffe0b2" fs solid 1.0 noborder behind
set object 4 rect from graph 0, first g3 to graph 1, first oben fc rgb "#ffcdd2" fs solid 1.0 noborder behind
set label 1 "CL1" at graph 0.99, first sqrt(unten * g1) right front
set label 2 "CL2" at graph 0.99, first sqrt(g1 * g2) right front
set label 3 "CL3" at graph 0.99, first sqrt(g2 * g3) right front
set label 4 "CL4" at graph 0.99, first sqrt(g3 * oben) right front
plot "auslegung-klassen.tsv" using 0:3:xtic(1) with boxes lc rgb "#1f5fa8", \
     "" using 0:3:(sprintf("%.3g CL%d", column(3), column(5))) with labels offset 0,0.8 font ",9"
