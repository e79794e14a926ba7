# Frequency responses of the main mass, V over ω/ω1, for the detached
# absorber and the tunings of vergleich. Reads frequenzgang.tsv (column 1
# ω/ω1, then one column per tuning, named in the header) and
# abstimmungen.tsv, writes frequenzgang.png, all in the working directory.
# Every column of the file is drawn, named and styled by its header name.
#
# Den Hartog's fixed points, drawn for an undamped main system under a force:
# for f = 1/(1+μ) every damping passes through
# ω/ω1 = √((1 ± √(μ/(2+μ)))/(1+μ)) at V = √(1 + 2/μ) (Den Hartog,
# Mechanical Vibrations, 1956, §3.3).
ordner = ARG0[1:strlen(ARG0) - strlen("frequenzgang.gp")]
load ordner."tilger.gp"
fest(s) = sqrt((1 + s * sqrt(mu / (2 + mu))) / (1 + mu))
hoehe = sqrt(1 + 2 / mu)
mitFestpunkten = kraft && wert("d1") == 0

# The columns and the range of V: the tuned curves set it (the detached
# absorber's resonance, a start or a user's pair far from any tuning would
# flatten them).
set datafile commentschars ""
stats "frequenzgang.tsv" every ::1::1 using 1 nooutput name "K"
spalten = K_columns
unten = 1e300
oben = 0
array namen[spalten]
do for [i = 2:spalten] {
    stats "frequenzgang.tsv" every ::0::0 using (namen[i] = strcol(i), 0) nooutput
    n = namen[i]
    stats "frequenzgang.tsv" every ::1 using i nooutput name "S"
    unten = (S_min < unten) ? S_min : unten
    if (n ne "detached" && n ne "start" && n[1:5] ne "pair ") { oben = (S_max > oben) ? S_max : oben }
}

set terminal pngcairo size 1100,650 enhanced font "sans,11"
set output "frequenzgang.png"
set title sprintf("Frequency response of the main mass under %s\n{/*0.85 %s}", \
                  kraft ? "a harmonic force" : "a harmonic ground acceleration", modelltext)
set xlabel "forcing frequency ω/ω_1 (ω_1 = √(c_1/m_1))"
set ylabel (kraft ? "V = c_1·|X_1/F| (logarithmic)" : "V = ω_1^2·|X_1/a| (logarithmic)")
set logscale y
set yrange [unten / 1.3 : oben * 2]
set autoscale xfix
set grid xtics ytics mytics
set key bottom left box opaque
# Tics at 1, 2 and 5 of every decade.
do for [k = -4:8] { set ytics add (sprintf("%g", 10.0**k) 10.0**k, sprintf("%g", 2 * 10.0**k) 2 * 10.0**k, \
                              sprintf("%g", 5 * 10.0**k) 5 * 10.0**k) }
breite(n) = n eq "search" ? 2.5 : n eq "detached" || n eq "start" ? 1.5 : 2
strich(n) = n eq "detached" ? 2 : n eq "h-infinity" ? 2 : n eq "optimum-peak" ? 4 : 1
farbe(n) = n eq "detached" ? "#888888" : n eq "start" ? "#b0b0b0" : n eq "search" ? "#1f5fa8" : \
           n eq "den-hartog" || n eq "fixed-points-base" ? "#c0392b" : \
           n eq "h-infinity" ? "#e67e22" : n eq "optimum-peak" ? "#d35400" : n eq "fastest-decay" ? "#27ae60" : \
           n eq "figure-minimum" ? "#8e44ad" : word("#000000 #f06292 #7f8c8d #2c3e50 #00bcd4", i % 5 + 1)
titel(n) = leute(n).paar(n).(n eq "h-infinity" || n eq "optimum-peak" ? ", equal peaks" : "")
plot for [i = 2:spalten] "frequenzgang.tsv" using 1:i with lines \
         lw breite(namen[i]) dt strich(namen[i]) lc rgb farbe(namen[i]) title titel(namen[i]), \
     "+" using (mitFestpunkten ? fest(-1) : NaN):(hoehe) every ::0::0 \
         with points pt 7 ps 1.8 lc rgb "black" \
         title (mitFestpunkten ? "Den Hartog's fixed points, V = √(1 + 2/μ)" : ""), \
     "+" using (mitFestpunkten ? fest(1) : NaN):(hoehe) every ::0::0 \
         with points pt 7 ps 1.8 lc rgb "black" notitle
