# Design charts: the optimal absorber over the mass ratio μ, beside the
# published rules, for a force on the main mass and for ground acceleration.
# Reads entwurf-force.tsv and entwurf-base.tsv (vergleich --charts), writes
# entwurf.png, in the working directory. Line style: the main system's own
# damping ζ1; colour: the tuning.
set datafile separator "\t"
set datafile columnheaders
set terminal pngcairo size 1200,900 enhanced font "sans,10"
set output "entwurf.png"
set multiplot layout 2,2 title "Optimal absorber over the mass ratio: least peak (computed) and the rules"
set logscale x
set xrange [0.005:1]
set grid xtics ytics mxtics
set key bottom left box opaque font ",9"
set xlabel "mass ratio μ = m2/m1"
wahl(z, spalte) = (column("zeta1") == z ? column(spalte) : NaN)
strich(z) = (z eq "0" ? 1 : z eq "0.02" ? 2 : z eq "0.05" ? 4 : 5)

do for [datei in "force base"] {
    fest = (datei eq "force") ? "den-hartog" : "fixed-points-base"
    gedaempft = (datei eq "force") ? "ioi-ikeda" : "tsai-lin"
    zwei = (datei eq "force") ? "h2" : "h2-base"
    do for [groesse in "f zeta"] {
        set ylabel (groesse eq "f" ? "frequency ratio f = ωa/ω1" : "damping ratio ζ (relative to ωa)")
        set title sprintf("%s: %s", datei eq "force" ? "force on the main mass" : "ground acceleration", \
                          groesse eq "f" ? "f" : "ζ")
        daten = "entwurf-".datei.".tsv"
        plot for [z in "0 0.02 0.05 0.1"] daten using 1:(wahl(real(z), "optimum-peak_".groesse)) \
                 with lines lw 2 dt strich(z) lc rgb "#1f5fa8" title "least peak, ζ1 = ".z, \
             daten using 1:(wahl(0, fest."_".groesse)) with lines lw 1.5 lc rgb "#c0392b" title fest, \
             daten using 1:(wahl(0, zwei."_".groesse)) with lines lw 1.5 lc rgb "#27ae60" title zwei." (least h2, ζ1 = 0)", \
             daten using 1:(wahl(0.05, gedaempft."_".groesse)) with lines lw 1.5 dt 4 lc rgb "#e67e22" title gedaempft.", ζ1 = 0.05"
    }
}
unset multiplot
