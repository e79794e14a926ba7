# How far each rule's peak lies above the computed least peak, in per cent,
# over the mass ratio, for an undamped structure (ζ1 = 0, solid) and one with
# 5 % damping (ζ1 = 0.05, dashed). Reads entwurf-force.tsv and
# entwurf-base.tsv (vergleich --charts), writes entwurf-abstand.png. The μ
# range is the files'; the keys lie below the panels, outside the data.
ordner = ARG0[1:strlen(ARG0) - strlen("entwurf-abstand.gp")]
load ordner."namen.gp"
set datafile separator "\t"
set datafile columnheaders
stats "entwurf-force.tsv" using "mu" nooutput name "M"

set terminal pngcairo size 1200,640 enhanced font "sans,10"
set output "entwurf-abstand.png"
set multiplot layout 1,2 margins 0.07, 0.98, 0.3, 0.88 spacing 0.08, 0 \
    title "Peak above the least peak, per cent: where each rule is good enough"
set logscale xy
set xrange [M_min:M_max]
set yrange [1e-4:100]
set format y "%g"
set grid xtics ytics mxtics mytics
set key below vertical maxrows 8 box font ",9"
set xlabel "mass ratio μ = m_2/m_1"
set ylabel "peak / least peak − 1, per cent"
prozent(z, spalte) = (column("zeta1") == z && column(spalte) > 0 ? 100 * column(spalte) : NaN)
# At ζ1 = 0 the damped fits are the fixed-point rules (Ioi–Ikeda is Den
# Hartog, Tsai–Lin the fixed points (base)): those drawn wider beneath, and
# the key says so. H∞ exact is the least peak there, 0 %, below the axis; at
# ζ1 = 0.05 it lies within 0.1 percentage points of Den Hartog.
breite(n) = (n eq "den-hartog" || n eq "fixed-points-base") ? 5 : 2
farbe(n) = (n eq "den-hartog" || n eq "fixed-points-base") ? "#c0392b" : \
           (n eq "h-infinity") ? "#e67e22" : (n eq "h2" || n eq "h2-base") ? "#27ae60" : \
           (n eq "ioi-ikeda" || n eq "tsai-lin") ? "#8e44ad" : (n eq "sadek") ? "#7f8c8d" : "#1f5fa8"
zusatz(n) = n eq "ioi-ikeda" ? " (ζ_1 = 0: on Den Hartog)" : \
            n eq "tsai-lin" ? " (ζ_1 = 0: on the fixed points)" : \
            n eq "h-infinity" ? " (ζ_1 = 0: 0 %, off the axis; 0.05: on Den Hartog)" : ""

do for [datei in "force base"] {
    regeln = (datei eq "force") ? "den-hartog h-infinity h2 ioi-ikeda sadek fastest-decay" : \
                                  "fixed-points-base h2-base tsai-lin sadek fastest-decay"
    set title (datei eq "force" ? "force on the main mass" : "ground acceleration")
    daten = "entwurf-".datei.".tsv"
    plot for [n in regeln] daten using 1:(prozent(0, n."_peak_vs_best")) \
             with lines lw breite(n) lc rgb farbe(n) title leute(n).zusatz(n), \
         NaN with lines lw 2 lc rgb "black" title "solid: ζ_1 = 0 (undamped structure)", \
         for [n in regeln] daten using 1:(prozent(0.05, n."_peak_vs_best")) \
             with lines lw (breite(n) > 2 ? 4 : 1.5) dt 2 lc rgb farbe(n) notitle, \
         NaN with lines lw 1.5 dt 2 lc rgb "black" title "dashed: ζ_1 = 0.05 (5 % damping)"
}
unset multiplot
