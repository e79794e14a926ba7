# The main mass's free vibration from the time history "t x1" that verlauf
# writes. Call with the coupling the run used:
#   gnuplot -e "c2='13'; d2='4'" verlauf.gp
# Reads test1.txt, writes verlauf.png, both in the working directory. The
# release x1 is the file's first line; without c2 and d2 the title names no
# coupling.
stats "test1.txt" every ::0::0 using (x1 = $2, 0) nooutput
kopplung = (exists("c2") && exists("d2")) ? sprintf(" (C2 = %s, D2 = %s)", c2, d2) : ""

set terminal pngcairo size 1000,560 enhanced font "sans,11"
set output "verlauf.png"
set title sprintf("Free vibration of the main mass, released from x_1 = %g%s\n{/*0.85 SI units (kg, N/m, N·s/m, m, s) or any consistent set}", x1, kopplung)
set xlabel "time t (s)"
set ylabel "displacement x_1 of the main mass (m)"
set grid
set key off
set xzeroaxis lt -1
plot "test1.txt" using 1:2 with lines lw 2 lc rgb "#1f5fa8"
