# How each tuning copes with a main system that is not what was assumed: the
# peak of the main mass's amplitude over the nominal static deflection as the
# main system's frequency is taken from 0.7 to 1.3 times the model's (its mass
# and damping ratio kept), the absorber left as tuned. Reads verstimmung.tsv
# (column 1 the frequency factor, then one column
# per row of the table, named in the header) and abstimmungen.tsv, writes
# verstimmung.png, in the working directory. Drawn are the search, the
# figure's minimum, the fixed-point rule, the least peak, the least h2, the
# fastest decay and any pair of the user's; the axes span the data.
ordner = ARG0[1:strlen(ARG0) - strlen("verstimmung.gp")]
load ordner."tilger.gp"

set datafile commentschars ""
stats "verstimmung.tsv" every ::1::1 using 1 nooutput name "K"
spalten = K_columns
array namen[spalten]
do for [i = 2:spalten] {
    stats "verstimmung.tsv" every ::0::0 using (namen[i] = strcol(i), 0) nooutput
}
set datafile commentschars "#"
bekannt = " start search figure-minimum den-hartog h-infinity h2 ioi-ikeda fixed-points-base h2-base tsai-lin sadek fastest-decay optimum-peak optimum-h2 optimum-decay "
gezeigt = " search figure-minimum den-hartog h-infinity fixed-points-base h2 h2-base fastest-decay optimum-peak "
zeigen(n) = strstrt(gezeigt, " ".n." ") > 0 || strstrt(bekannt, " ".n." ") == 0

set terminal pngcairo size 1100,700 enhanced font "sans,11"
set output "verstimmung.png"
set title sprintf("Peak when the main system's frequency is off by a factor, the absorber as tuned (%s)\n{/*0.85 %s}", \
                  kraft ? "force on the main mass" : "ground acceleration", modelltext)
set xlabel "main system's frequency f_1 / the model's"
set ylabel (kraft ? "peak amplitude / the model's static deflection F/c_1" : "peak amplitude / the model's a/ω_1^2")
set logscale y
set grid
set key below horizontal maxcols 3 box
set autoscale xfix
set autoscale yfix
set offsets 0, 0, graph 0.05, graph 0.05
set object 1 rect from 0.9, graph 0 to 1.1, graph 1 fc rgb "#f0f0f0" fs solid 1.0 noborder behind
set label 1 "±10 %: the column peak at f1±10%" at 1.0, graph 0.95 center
breite(n) = n eq "search" ? 2.5 : n eq "den-hartog" || n eq "fixed-points-base" ? 3 : 2
strich(n) = n eq "figure-minimum" ? 3 : n eq "h-infinity" ? 2 : n eq "optimum-peak" ? 4 : 1
farbe(n) = n eq "search" ? "#1f5fa8" : n eq "figure-minimum" ? "#555555" : \
           n eq "den-hartog" || n eq "fixed-points-base" ? "#c0392b" : \
           n eq "h-infinity" ? "#e67e22" : n eq "optimum-peak" ? "#d35400" : n eq "h2" || n eq "h2-base" ? "#8e44ad" : \
           n eq "fastest-decay" ? "#27ae60" : word("#000000 #f06292 #7f8c8d #2c3e50 #00bcd4", i % 5 + 1)
plot for [i = 2:spalten] "verstimmung.tsv" using 1:(zeigen(namen[i]) ? column(i) : NaN) with lines \
         lw breite(namen[i]) dt strich(namen[i]) lc rgb farbe(namen[i]) \
         title (zeigen(namen[i]) ? leute(namen[i]).paar(namen[i]) : "")
