# auslegung's absorber strokes on a structure of many degrees of freedom:
# one panel per absorber, the amplitude of its stroke (its displacement
# relative to its degree of freedom) over the forcing frequency in Hz for
# every design, each marked at its peak. Reads struktur.tsv (title, unit,
# stroke_unit, designs, absorbers, design_k, absorber_j: its dof) and
# struktur-hub.tsv (frequency_hz, then absorber j of design k in column
# 1 + (j − 1)·designs + k), writes struktur-hub.png, in the working directory.
ordner = ARG0[1:strlen(ARG0) - strlen("struktur-hub.gp")]
load ordner."namen.gp"
set datafile separator "\t"
stats "struktur.tsv" using (strcol(1) eq "title" ? (titel = strcol(2), 0) : 0) nooutput
stats "struktur.tsv" using (strcol(1) eq "stroke_unit" ? (einheit = strcol(2), 0) : 0) nooutput
stats "struktur.tsv" using (strcol(1) eq "designs" ? column(2) : NaN) nooutput name "E"
stats "struktur.tsv" using (strcol(1) eq "absorbers" ? column(2) : NaN) nooutput name "T"
entwuerfe = int(E_max)
tilger = int(T_max)
if (tilger < 1) { print "struktur-hub.gp: the model has no absorber"; exit }
array namen[entwuerfe]
array orte[tilger]
do for [k = 1:entwuerfe] {
    stats "struktur.tsv" using (strcol(1) eq sprintf("design_%d", k) ? (namen[k] = strcol(2), 0) : 0) nooutput
}
do for [j = 1:tilger] {
    stats "struktur.tsv" using (strcol(1) eq sprintf("absorber_%d", j) ? column(2) : NaN) nooutput name "O"
    orte[j] = int(O_max)
}

# Each column's peak: the largest value and where it lies.
set datafile commentschars ""
spalten = 1 + tilger * entwuerfe
array spitze[spalten]
array bei[spalten]
do for [i = 2:spalten] {
    stats "struktur-hub.tsv" every ::1 using i nooutput name "S"
    spitze[i] = S_max
    zeile = int(S_index_max) + 1
    stats "struktur-hub.tsv" every ::zeile::zeile using 1 nooutput name "F"
    bei[i] = F_max
}

hoehe = 250 + 330 * tilger
set terminal pngcairo size 1350,(hoehe > 4000 ? 4000 : hoehe) enhanced font "sans,11"
set output "struktur-hub.png"
set encoding utf8
# Ten colours in turn, the bare structure grey.
farbe(k) = word("#1f5fa8 #c0392b #27ae60 #e67e22 #8e44ad #00bcd4 #2c3e50 #f06292 #7f8c8d #d4ac0d", (k - 1) % 10 + 1)
set multiplot layout tilger,1 title sprintf("Absorber strokes\n{/*0.85 %s}", titel) font ",12"
set logscale y
set format y "%g"
set autoscale xfix
set grid xtics ytics mytics
set key outside right top box opaque
set xlabel "forcing frequency (Hz)"
set ylabel sprintf("stroke amplitude (%s)", einheit)
legende(k, i) = sprintf("%s: %.4g %s at %.4g Hz", leute(namen[k]), spitze[i], einheit, bei[i])
do for [j = 1:tilger] {
    erste = 1 + (j - 1) * entwuerfe
    set title sprintf("absorber %d, on dof %d", j, orte[j])
    # Down to a millionth of the largest peak: the stroke vanishes at ω = 0
    # under a force.
    oben = 0
    do for [k = 1:entwuerfe] { oben = spitze[erste + k] > oben ? spitze[erste + k] : oben }
    set yrange [oben * 1e-6 : oben * 3]
    plot for [k = 1:entwuerfe] "struktur-hub.tsv" every ::1 using 1:(column(erste + k)) with lines lw 2 \
             lc rgb farbe(k) title legende(k, erste + k), \
         for [k = 1:entwuerfe] "+" using (bei[erste + k]):(spitze[erste + k]) every ::0::0 \
             with points pt 7 ps 1.2 lc rgb farbe(k) notitle
}
unset multiplot
