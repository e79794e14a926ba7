# auslegung's frequency response of a structure of many degrees of freedom:
# the amplitude of the chosen response over the forcing frequency in Hz, for
# the bare structure and every design, each named by its column and marked
# at its peak. Reads struktur.tsv (title, response, response_dof, unit) and
# struktur-frequenzgang.tsv (frequency_hz, bare, one column per design),
# writes struktur-frequenzgang.png, in the working directory.
ordner = ARG0[1:strlen(ARG0) - strlen("struktur-frequenzgang.gp")]
load ordner."namen.gp"
set datafile separator "\t"
stats "struktur.tsv" using (strcol(1) eq "title" ? (titel = strcol(2), 0) : 0) nooutput
stats "struktur.tsv" using (strcol(1) eq "response" ? (antwort = strcol(2), 0) : 0) nooutput
stats "struktur.tsv" using (strcol(1) eq "unit" ? (einheit = strcol(2), 0) : 0) nooutput
stats "struktur.tsv" using (strcol(1) eq "response_dof" ? column(2) : NaN) nooutput name "R"
ort = int(R_max)
was = antwort eq "drift" ? sprintf("drift of the storey below dof %d", ort) : sprintf("%s of dof %d", antwort, ort)

# Each column's name and its peak: the largest value and where it lies (the
# data hold each design's peak frequency).
set datafile commentschars ""
stats "struktur-frequenzgang.tsv" every ::1::1 using 1 nooutput name "K"
spalten = K_columns
array namen[spalten]
array spitze[spalten]
array bei[spalten]
do for [i = 2:spalten] {
    stats "struktur-frequenzgang.tsv" every ::0::0 using (namen[i] = strcol(i), 0) nooutput
    stats "struktur-frequenzgang.tsv" every ::1 using i nooutput name "S"
    spitze[i] = S_max
    unten = (i == 2 || S_min < unten) ? S_min : unten
    zeile = int(S_index_max) + 1
    stats "struktur-frequenzgang.tsv" every ::zeile::zeile using 1 nooutput name "F"
    bei[i] = F_max
}

# The band of the designs' peaks, for the panel below: from 0.8 times the
# lowest peak frequency to 1.2 times the highest.
links = 1e300
rechts = 0
do for [i = 2:spalten] {
    links = bei[i] < links ? bei[i] : links
    rechts = bei[i] > rechts ? bei[i] : rechts
}

set terminal pngcairo size 1350,1000 enhanced font "sans,11"
set output "struktur-frequenzgang.png"
set encoding utf8
# Ten colours in turn, the bare structure grey.
farbe(k) = word("#1f5fa8 #c0392b #27ae60 #e67e22 #8e44ad #00bcd4 #2c3e50 #f06292 #7f8c8d #d4ac0d", (k - 1) % 10 + 1)
strich(i) = i == 2 ? 2 : 1
legende(i) = sprintf("%s: %.4g %s at %.4g Hz", leute(namen[i]), spitze[i], einheit, bei[i])
set multiplot layout 2,1 title sprintf("Frequency response of the structure and its designs\n{/*0.85 %s}", titel) font ",12"
set xlabel "forcing frequency (Hz)"
set ylabel sprintf("%s amplitude (%s, logarithmic)", antwort, einheit)
set logscale y
set format y "%g"
set autoscale xfix
set grid xtics ytics mytics
set key outside right top box opaque
# Both panels share the frequency axis's place; the key lies right of the upper.
set lmargin at screen 0.08
set rmargin at screen 0.64
set title was.", every mode"
# Down to a millionth of the highest peak at most: a response that vanishes
# at ω = 0 (an acceleration under a force) would flatten the rest.
oben = 0
do for [i = 2:spalten] { oben = spitze[i] > oben ? spitze[i] : oben }
set yrange [(unten > oben * 1e-6 ? unten / 1.5 : oben * 1e-6) : oben * 2]
plot for [i = 2:spalten] "struktur-frequenzgang.tsv" every ::1 using 1:i with lines \
         lw (i == 2 ? 1.5 : 2) dt strich(i) lc rgb (i == 2 ? "#888888" : farbe(i - 2)) \
         title legende(i), \
     for [i = 2:spalten] "+" using (bei[i]):(spitze[i]) every ::0::0 with points pt 7 ps 1.2 \
         lc rgb (i == 2 ? "#888888" : farbe(i - 2)) notitle
set title was." near the peaks, each marked"
set xrange [0.8 * links : 1.2 * rechts]
unset logscale y
set ylabel sprintf("%s amplitude (%s)", antwort, einheit)
set yrange [0:*]
unset key
plot for [i = 2:spalten] "struktur-frequenzgang.tsv" every ::1 using 1:i with lines \
         lw (i == 2 ? 1.5 : 2) dt strich(i) lc rgb (i == 2 ? "#888888" : farbe(i - 2)) \
         notitle, \
     for [i = 2:spalten] "+" using (bei[i]):(spitze[i]) every ::0::0 with points pt 7 ps 1.2 \
         lc rgb (i == 2 ? "#888888" : farbe(i - 2)) notitle
unset multiplot
