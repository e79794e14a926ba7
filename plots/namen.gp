# The rows' names for people, for every picture: loaded by the other scripts
# from their own folder (ordner).
#   leute(NAME)   "den-hartog" → "Den Hartog", "pair 5,2" → "pair" (paar(NAME)
#                 gives its values); a name it does not know, as it is
set encoding utf8
leute(n) = n eq "start" ? "start" : n eq "search" ? "pattern search" : \
           n eq "figure-minimum" ? "minimum of the figure" : n eq "den-hartog" ? "Den Hartog" : \
           n eq "h-infinity" ? "H∞ exact" : n eq "h2" ? "H2" : n eq "ioi-ikeda" ? "Ioi–Ikeda" : \
           n eq "fixed-points-base" ? "fixed points (base)" : n eq "h2-base" ? "H2 (base)" : \
           n eq "tsai-lin" ? "Tsai–Lin" : n eq "sadek" ? "Sadek" : \
           n eq "fastest-decay" ? "fastest decay" : n eq "optimum-peak" ? "optimum: least peak" : \
           n eq "optimum-h2" ? "optimum: least h2" : n eq "optimum-decay" ? "optimum: fastest decay" : \
           n eq "detached" ? "absorber detached (C2 = D2 = 0)" : \
           n[1:5] eq "pair " ? "pair" : n
