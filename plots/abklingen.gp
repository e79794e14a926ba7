# The free vibration of the main mass after its release, under the tunings of
# vergleich. Reads abklingen.tsv (column 1 the time, then one column per
# tuning, named in the header) and abstimmungen.tsv, writes abklingen.png,
# all in the working directory. Every column of the file is drawn, named by
# its header and its pair (C2, D2); the fastest decay's key gives its decay
# rate σ from abstimmungen.tsv.
ordner = ARG0[1:strlen(ARG0) - strlen("abklingen.gp")]
load ordner."tilger.gp"

set datafile commentschars ""
stats "abklingen.tsv" every ::1::1 using 1 nooutput name "K"
spalten = K_columns
array namen[spalten]
do for [i = 2:spalten] {
    stats "abklingen.tsv" every ::0::0 using (namen[i] = strcol(i), 0) nooutput
}
# The release: from the model line, else the first line of the run.
stats "abklingen.tsv" every ::1::1 using (anfang = column(2), 0) nooutput
set datafile commentschars "#"
x1 = (modell eq "") ? anfang : wert("x1")
v1 = (modell eq "") ? 0 : wert("v1")

set terminal pngcairo size 1100,700 enhanced font "sans,11"
set output "abklingen.png"
set title sprintf("Free vibration of the main mass after release from x_1 = %.6g, v_1 = %.6g\n{/*0.85 %s}", \
                  x1, v1, modelltext)
set xlabel "time t (s)"
set ylabel "displacement x_1 of the main mass (m)"
set grid
set autoscale xfix
set offsets 0, 0, graph 0.05, graph 0.05
set key below horizontal maxcols 3 box
set bmargin 7
set xzeroaxis lt -1
breite(n) = n eq "search" ? 2.5 : n eq "start" || n eq "figure-minimum" ? 1.5 : n eq "den-hartog" ? 3 : 2
strich(n) = n eq "figure-minimum" ? 3 : n eq "h-infinity" ? 2 : n eq "optimum-peak" ? 4 : 1
farbe(n) = n eq "start" ? "#b0b0b0" : n eq "search" ? "#1f5fa8" : \
           n eq "den-hartog" || n eq "fixed-points-base" ? "#c0392b" : \
           n eq "h-infinity" ? "#e67e22" : n eq "optimum-peak" ? "#d35400" : n eq "fastest-decay" ? "#27ae60" : \
           n eq "figure-minimum" ? "#8e44ad" : word("#000000 #f06292 #7f8c8d #2c3e50 #00bcd4", i % 5 + 1)
titel(n) = leute(n).paar(n).(n eq "fastest-decay" ? sprintf(", σ = %.3g 1/s", sigma(n)) : "")
plot for [i = 2:spalten] "abklingen.tsv" using 1:i with lines \
         lw breite(namen[i]) dt strich(namen[i]) lc rgb farbe(namen[i]) title titel(namen[i])
