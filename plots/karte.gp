# The map of abstimmung's figure over (C2, D2), with the search's path and the
# tunings of vergleich. Reads karte.tsv, pfad.tsv and abstimmungen.tsv, writes
# karte.png, all in the working directory.
#
# The axes span the map's grid, the colour log10 of the figure from the
# decade below its least value over at most eight decades. Values above
# that, and penalised pairs (99999999), are drawn as grey squares of their
# own instead of being folded into the top colour, so that no hill appears
# where the figure is merely clipped. Each tuning of the table is a mark of
# its own, named in the key with its pair, so that tunings that coincide
# stay readable.
# karte.tsv is tab-separated without blanks inside a field, so gnuplot's
# default whitespace separation reads it and the traced contours alike.
ordner = ARG0[1:strlen(ARG0) - strlen("karte.gp")]
load ordner."tilger.gp"
set datafile separator whitespace
strafe = 99999999.0 # abstimmung's penalty, fehlerStrafe in kern/dynamik/Fehler.h

stats "karte.tsv" using 1:2 nooutput name "R"
stats "karte.tsv" using ($3 < strafe && $3 > 0 ? log10($3) : NaN) nooutput name "F"
unten = floor(F_min)
oben = ceil(F_max) < unten + 8 ? ceil(F_max) : unten + 8
oben = oben > unten ? oben : unten + 1
farbe(f) = (f >= strafe || f <= 0 || log10(f) > oben) ? NaN : log10(f)
ueber(f) = f >= strafe || f > 0 && log10(f) > oben

# The search's start, the first line of pfad.tsv.
stats "pfad.tsv" every ::0::0 using (start_c2 = $2, start_d2 = $3, 0) nooutput

# The rows of the table, for their marks.
set datafile separator "\t"
zeilen = 0
stats "abstimmungen.tsv" using (zeilen = zeilen + 1, 0) nooutput
array zname[zeilen]
array zc2[zeilen]
array zd2[zeilen]
k = 0
stats "abstimmungen.tsv" using (k = k + 1, zname[k] = strcol(1), zc2[k] = $2, zd2[k] = $3, 0) nooutput
set datafile separator whitespace

# Contour lines of log10(figure) at whole decades, traced by gnuplot into a
# data block.
set contour base
set cntrparam levels incremental unten + 1, 1, oben - 1
unset surface
set view map
set table $konturen
splot "karte.tsv" using 1:2:($3 < strafe && $3 > 0 ? log10($3) : NaN) with lines
unset table
unset contour

set terminal pngcairo size 1300,760 enhanced font "sans,11"
set output "karte.png"
set title sprintf("log_{10} of abstimmung's figure over the coupling, with the search's path\n{/*0.85 %s}", \
                  modelltext)
set xlabel "C2, coupling stiffness (N/m)"
set ylabel "D2, coupling damping (N·s/m)"
set cblabel "log_{10}(figure)"
set cbrange [unten:oben]
set xrange [R_min_x:R_max_x]
set yrange [R_min_y:R_max_y]
set palette defined (0 "#440154", 0.25 "#3b528b", 0.5 "#21918c", 0.75 "#5ec962", 1 "#fde725")
set key outside right top box opaque font ",10"
marke(k) = word("9 5 7 11 13 1 2 3 4 6 8 10 12 14", (k - 1) % 14 + 1) + 0
mfarbe(k) = word("#000000 #1f5fa8 #ff4040 #c0392b #e67e22 #27ae60 #00bcd4 #8e44ad #7f8c8d #d35400 #16a085 #f06292", (k - 1) % 12 + 1)
plot "karte.tsv" using 1:2:(farbe($3)) with image notitle, \
     "" using 1:(ueber($3) ? $2 : NaN) with points pt 5 ps 0.6 lc rgb "#9a9a9a" \
         title sprintf("figure above 10^{%d} or penalised", oben), \
     $konturen using 1:2 with lines lw 1 lc rgb "white" \
         title sprintf("contours 10^{%d} … 10^{%d}", unten + 1, oben - 1), \
     "pfad.tsv" using 2:3 with linespoints pt 7 ps 0.8 lw 2 lc rgb "#ff4040" \
         title sprintf("search path from (%.5g, %.5g)", start_c2, start_d2), \
     for [k = 1:zeilen] "+" using (zc2[k]):(zd2[k]) every ::0::0 with points pt marke(k) ps 1.8 lw 2 \
         lc rgb mfarbe(k) title sprintf("%s (%.5g, %.5g)", leute(zname[k]), zc2[k], zd2[k])
