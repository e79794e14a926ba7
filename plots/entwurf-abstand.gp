# How far each rule's peak lies above the computed least peak, in per cent,
# over the mass ratio, for an undamped structure (ζ1 = 0, solid) and one with
# 5 % damping (ζ1 = 0.05, dashed). Reads entwurf-force.tsv and
# entwurf-base.tsv (vergleich --charts), writes entwurf-abstand.png.
set datafile separator "\t"
set datafile columnheaders
set terminal pngcairo size 1200,520 enhanced font "sans,10"
set output "entwurf-abstand.png"
set multiplot layout 1,2 title "Peak above the least peak, per cent: where each rule is good enough"
set logscale xy
set xrange [0.005:1]
set yrange [1e-4:100]
set format y "%g"
set grid xtics ytics mxtics mytics
set key bottom right box opaque font ",9"
set xlabel "mass ratio μ = m2/m1"
set ylabel "peak / least peak − 1, per cent"
prozent(z, spalte) = (column("zeta1") == z && column(spalte) > 0 ? 100 * column(spalte) : NaN)
# The fixed-point rules lie under their damped fits at ζ1 = 0: drawn wider.
breite(n) = (n eq "den-hartog" || n eq "fixed-points-base") ? 4 : 2
farbe(n) = (n eq "den-hartog" || n eq "fixed-points-base") ? "#c0392b" : \
           (n eq "h-infinity") ? "#e67e22" : (n eq "h2" || n eq "h2-base") ? "#27ae60" : \
           (n eq "ioi-ikeda" || n eq "tsai-lin") ? "#8e44ad" : (n eq "sadek") ? "#7f8c8d" : "#1f5fa8"

do for [datei in "force base"] {
    regeln = (datei eq "force") ? "den-hartog h-infinity h2 ioi-ikeda sadek fastest-decay" : \
                                  "fixed-points-base h2-base tsai-lin sadek fastest-decay"
    set title (datei eq "force" ? "force on the main mass" : "ground acceleration")
    daten = "entwurf-".datei.".tsv"
    plot for [n in regeln] daten using 1:(prozent(0, n."_peak_vs_best")) \
             with lines lw breite(n) lc rgb farbe(n) title n, \
         for [n in regeln] daten using 1:(prozent(0.05, n."_peak_vs_best")) \
             with lines lw 1.5 dt 2 lc rgb farbe(n) notitle
}
unset multiplot
