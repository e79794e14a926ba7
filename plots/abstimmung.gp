# The tuning run from abstimmung's standard output: the error per iteration and
# the path of (C2, D2). Reads abstimmung.txt, writes abstimmung.png, both in the
# working directory.
#
# Progress lines read "Iteration Nr.<i> Fehler=<e> C2=<c2> D2=<d2>"; the last
# line "C2=<c2> D2=<d2>" is the pair the search ended on. Split at blanks and
# equals signs, a progress line has the error in column 4, C2 in 6, D2 in 8; the
# result line has C2 in column 2 and D2 in 4.
#
# A penalised pair scores 99999999; such iterations are drawn as marks along the
# top edge, so that they do not stretch the error axis.
set datafile separator " ="
strafe = 99999999.0 # abstimmung's penalty, fehlerStrafe in kern/dynamik/Fehler.h
fortschritt = 'strcol(1) eq "Iteration"'
iteration = '(@fortschritt) ? real(strcol(2)[4:*]) : NaN'
fehler = '(@fortschritt) ? column(4) : NaN'

# Range of the unpenalised errors, for the error axis, and the penalised count.
stats "abstimmung.txt" using ((@fehler) < strafe ? (@fehler) : NaN) nooutput name "E"
stats "abstimmung.txt" using ((@fehler) >= strafe ? 1 : 0) nooutput name "S"
oben = E_max * 10
unten = E_min / 10

# The start, the pair of the first progress line, and the result line.
stats "abstimmung.txt" using ((@fortschritt) && real(strcol(2)[4:*]) == 0 ? \
    (start_c2 = column(6), start_d2 = column(8)) : NaN) nooutput
ende_c2 = NaN
ende_d2 = NaN
stats "abstimmung.txt" using (strcol(1) eq "C2" ? (ende_c2 = column(2), ende_d2 = column(4)) : NaN) nooutput

set terminal pngcairo size 1200,520 enhanced font "sans,11"
set output "abstimmung.png"
set multiplot layout 1,2 title sprintf("Tuning C2 and D2 by pattern search from (%g, %g)", start_c2, start_d2)

set title "Error per iteration"
set xlabel "iteration"
set ylabel "error (logarithmic)"
set logscale y
set yrange [unten:oben]
set format y "10^{%L}"
set grid
set key center right
plot "abstimmung.txt" using (@iteration):((@fehler) < strafe ? (@fehler) : NaN) \
         with linespoints pt 7 ps 0.6 lw 2 lc rgb "#1f5fa8" title "error", \
     "" using (@iteration):((@fehler) >= strafe ? oben / 2 : NaN) \
         with points pt 9 ps 1.2 lc rgb "#c0392b" title sprintf("penalised (99999999): %d", S_sum)

unset logscale y
set yrange [*:*]
set format y "%g"
set title "Path of (C2, D2)"
set xlabel "C2, coupling stiffness (N/m)"
set ylabel "D2, coupling damping (N·s/m)"
set key bottom right
set offsets graph 0.05, graph 0.05, graph 0.05, graph 0.05
plot "abstimmung.txt" using ((@fortschritt) ? column(6) : NaN):((@fortschritt) ? column(8) : NaN) \
         with linespoints pt 7 ps 0.6 lw 1.5 lc rgb "#1f5fa8" title "pair of each iteration", \
     "+" using (start_c2):(start_d2) every ::0::0 with points pt 6 ps 3 lw 2 lc rgb "#27ae60" \
         title sprintf("start (%g, %g)", start_c2, start_d2), \
     "+" using (ende_c2):(ende_d2) every ::0::0 with points pt 3 ps 3 lw 2 lc rgb "#c0392b" \
         title sprintf("end (%g, %g)", ende_c2, ende_d2)

unset multiplot
