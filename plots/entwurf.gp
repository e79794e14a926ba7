# Design charts: the optimal absorber over the mass ratio μ, beside the
# published rules, for a force on the main mass and for ground acceleration.
# Reads entwurf-force.tsv and entwurf-base.tsv (vergleich --charts), writes
# entwurf.png, in the working directory. Line style: the main system's own
# damping ζ1; colour: the tuning. The μ range is the files'; each row of
# panels has its key below it, outside the data.
ordner = ARG0[1:strlen(ARG0) - strlen("entwurf.gp")]
load ordner."namen.gp"
set datafile separator "\t"
set datafile columnheaders
stats "entwurf-force.tsv" using "mu" nooutput name "M"

set terminal pngcairo size 1200,1050 enhanced font "sans,10"
set output "entwurf.png"
set multiplot title "Optimal absorber over the mass ratio: least peak (computed) and the rules\n{/*0.9 all dimensionless, for any m_1, c_1}"
set logscale x
set xrange [M_min:M_max]
wahl(z, spalte) = (column("zeta1") == z ? column(spalte) : NaN)
strich(z) = (z eq "0" ? 1 : z eq "0.02" ? 2 : z eq "0.05" ? 4 : 5)
# Panel (zeile, s) of the 2 × 2, in screen coordinates; below each row of
# panels its key, drawn by a third plot without axes whose curves are empty
# (schluessel = 1).
links(s) = s == 1 ? 0.07 : 0.57
oben(z) = z == 1 ? 0.91 : 0.45
schluessel = 0
kurve(z, spalte) = schluessel ? NaN : wahl(z, spalte)

do for [zeile = 1:2] {
    datei = zeile == 1 ? "force" : "base"
    fest = (datei eq "force") ? "den-hartog" : "fixed-points-base"
    gedaempft = (datei eq "force") ? "ioi-ikeda" : "tsai-lin"
    zwei = (datei eq "force") ? "h2" : "h2-base"
    # At ζ1 = 0 the fixed points' f under ground acceleration is H2 (base)'s
    # exactly: the fixed points drawn wider beneath, and the key says so.
    zweititel = leute(zwei).", least h2 at ζ_1 = 0".(datei eq "base" ? " (f on the fixed points')" : "")
    daten = "entwurf-".datei.".tsv"
    do for [s = 1:3] {
        schluessel = s == 3
        groesse = s == 1 ? "f" : "zeta"
        if (schluessel) {
            set lmargin at screen 0.07
            set rmargin at screen 0.97
            set tmargin at screen oben(zeile) - 0.345
            set bmargin at screen oben(zeile) - 0.415
            unset border; unset tics; unset xlabel; unset ylabel; unset title; unset grid
            set yrange [0:1]
            set key inside center center horizontal maxcols 4 maxrows 2 box font ",9"
        } else {
            set lmargin at screen links(s)
            set rmargin at screen links(s) + 0.4
            set tmargin at screen oben(zeile)
            set bmargin at screen oben(zeile) - 0.29
            set border; set tics; set xtics; set ytics; set grid xtics ytics mxtics
            set xlabel "mass ratio μ = m_2/m_1"
            set yrange [*:*]
            unset key
            set ylabel (groesse eq "f" ? "frequency ratio f = ω_a/ω_1" : "damping ratio ζ (relative to ω_a)")
            set title sprintf("%s: %s", datei eq "force" ? "force on the main mass" : "ground acceleration", \
                              groesse eq "f" ? "f" : "ζ")
        }
        plot for [z in "0 0.02 0.05 0.1"] daten using 1:(kurve(real(z), "optimum-peak_".groesse)) \
                 with lines lw 2 dt strich(z) lc rgb "#1f5fa8" title "least peak, ζ_1 = ".z, \
             daten using 1:(kurve(0, fest."_".groesse)) with lines lw (datei eq "base" ? 4 : 1.5) lc rgb "#c0392b" \
                 title leute(fest), \
             daten using 1:(kurve(0, zwei."_".groesse)) with lines lw 1.5 lc rgb "#27ae60" title zweititel, \
             daten using 1:(kurve(0.05, gedaempft."_".groesse)) with lines lw 1.5 dt 4 lc rgb "#e67e22" \
                 title leute(gedaempft).", ζ_1 = 0.05"
    }
}
unset multiplot
