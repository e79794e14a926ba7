# The map of abstimmung's figure over (C2, D2), with the search's path and the
# tunings of vergleich. Reads karte.tsv, pfad.tsv and abstimmungen.tsv, writes
# karte.png, all in the working directory.
#
# The colour is log10 of the figure over a fixed range. Values above it, and
# penalised pairs (99999999), are drawn as grey squares of their own instead
# of being folded into the top colour, so that no hill appears where the
# figure is merely clipped.
# The files are tab-separated without blanks inside a field, so gnuplot's
# default whitespace separation reads them and the traced contours alike.
strafe = 99999999.0
unten = -6
oben = 0
farbe(f) = (f >= strafe || log10(f) > oben) ? NaN : (log10(f) < unten ? unten : log10(f))
ueber(f) = f >= strafe || log10(f) > oben
# Rows that lie close together get their labels on other sides; rules that
# coincide with a computed optimum or another rule here (Ioi–Ikeda and Sadek
# at ζ1 = 0, the three optima) are marked but not named.
links(spalte) = strcol(spalte) eq "figure-minimum" || strcol(spalte) eq "den-hartog"
stumm(spalte) = strcol(spalte) eq "ioi-ikeda" || strcol(spalte) eq "sadek" || \
                strcol(spalte) eq "optimum-peak" || strcol(spalte) eq "optimum-h2" || \
                strcol(spalte) eq "optimum-decay"

# Contour lines of log10(figure), traced by gnuplot into a data block.
set contour base
set cntrparam levels discrete -5, -4, -3, -2, -1
unset surface
set view map
set table $konturen
splot "karte.tsv" using 1:2:(log10($3)) with lines
unset table
unset contour

set terminal pngcairo size 1200,760 enhanced font "sans,11"
set output "karte.png"
set title "log_{10} of abstimmung's figure over the coupling, with the search's path"
set xlabel "C2, coupling stiffness"
set ylabel "D2, coupling damping"
set cblabel "log_{10}(figure)"
set cbrange [unten:oben]
set xrange [0.5:14]
set yrange [0.1:5]
set palette defined (0 "#440154", 0.25 "#3b528b", 0.5 "#21918c", 0.75 "#5ec962", 1 "#fde725")
set key outside right top box opaque
set style textbox opaque noborder
plot "karte.tsv" using 1:2:(farbe($3)) with image notitle, \
     "" using 1:(ueber($3) ? $2 : NaN) with points pt 5 ps 0.6 lc rgb "#9a9a9a" \
         title sprintf("figure above 10^{%d}", oben), \
     $konturen using 1:2 with lines lw 1 lc rgb "white" title "contours 10^{-5} … 10^{-1}", \
     "pfad.tsv" using 2:3 with linespoints pt 7 ps 0.8 lw 2 lc rgb "#ff4040" title "search path from (13, 4)", \
     "abstimmungen.tsv" using 2:(strcol(1) eq "search" ? NaN : $3) with points pt 9 ps 1.6 lc rgb "black" title "tunings of the table", \
     "" using 2:(links(1) || stumm(1) || strcol(1) eq "search" ? NaN : $3):1 with labels left offset 0.8,0.6 font ",10" notitle, \
     "" using 2:(links(1) ? $3 : NaN):1 with labels right offset -0.8,0 font ",10" notitle, \
     "" using 2:(strcol(1) eq "search" ? $3 : NaN):1 with labels left offset 0.8,-0.6 font ",10" notitle
