# Frequency responses of the main mass, V = amplitude over static deflection,
# for the detached absorber and the tunings of vergleich. Reads
# frequenzgang.tsv and abstimmungen.tsv, writes frequenzgang.png, all in the
# working directory.
#
# Den Hartog's fixed points: for f = 1/(1+μ) every damping passes through
# ω/ω1 = √((1 ± √(μ/(2+μ)))/(1+μ)) at V = √(1 + 2/μ). μ is read back from the
# den-hartog row, whose frequency ratio is 1/(1+μ).
set datafile separator "\t"
stats "abstimmungen.tsv" using (strcol(1) eq "den-hartog" ? column(4) : NaN) nooutput name "F"
mu = 1 / F_max - 1
fest(s) = sqrt((1 + s * sqrt(mu / (2 + mu))) / (1 + mu))
hoehe = sqrt(1 + 2 / mu)

set terminal pngcairo size 1100,650 enhanced font "sans,11"
set output "frequenzgang.png"
set title sprintf("Frequency response of the main mass under a harmonic force (μ = m2/m1 = %.4g)", mu)
set xlabel "forcing frequency ω/ω_1"
set ylabel "V = amplitude / static deflection (logarithmic)"
set logscale y
set yrange [0.3:60]
set xrange [0.2:2]
set grid xtics ytics mytics
set key top right box opaque
set label 1 "Den Hartog's fixed points, V = √(1 + 2/μ)" at fest(1), hoehe * 1.5 center
plot "frequenzgang.tsv" using 1:2 with lines dt 2 lw 1.5 lc rgb "#888888" title "absorber detached (C2 = D2 = 0)", \
     "" using 1:3 with lines lw 1.5 lc rgb "#b0b0b0" title "start (13, 4)", \
     "" using 1:4 with lines lw 2.5 lc rgb "#1f5fa8" title "pattern search", \
     "" using 1:5 with lines lw 2 lc rgb "#c0392b" title "Den Hartog", \
     "" using 1:6 with lines lw 2 lc rgb "#e67e22" title "H∞ exact (equal peaks)", \
     "" using 1:7 with lines lw 2 lc rgb "#27ae60" title "fastest decay", \
     "+" using (fest(-1)):(hoehe) every ::0::0 with points pt 7 ps 1.8 lc rgb "black" notitle, \
     "+" using (fest(1)):(hoehe) every ::0::0 with points pt 7 ps 1.8 lc rgb "black" notitle
