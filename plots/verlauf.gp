# The main mass's free vibration from the time history "t x1" that verlauf
# writes. Call with the coupling the run used:
#   gnuplot -e "c2='13'; d2='4'" verlauf.gp
# Reads test1.txt, writes verlauf.png, both in the working directory.
if (!exists("c2")) c2 = "13"
if (!exists("d2")) d2 = "4"

set terminal pngcairo size 1000,560 enhanced font "sans,11"
set output "verlauf.png"
set title sprintf("Free vibration of the main mass, released from x_1 = 0.5 (C2 = %s, D2 = %s)", c2, d2)
set xlabel "time t"
set ylabel "displacement x_1 of the main mass"
set grid
set key off
set xzeroaxis lt -1
plot "test1.txt" using 1:2 with lines lw 2 lc rgb "#1f5fa8"
