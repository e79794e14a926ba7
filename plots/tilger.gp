# What every picture of a vergleich data folder shares: loaded by the other
# scripts from their own folder (the variable ordner, ending in "/"), in the
# data folder as the working directory.
# Reads abstimmungen.tsv and defines
#   modell, wert(NAME), text(NAME)  the model and the run from its last line
#                "# model<TAB>m1=… c1=… … excitation=force|base" (NaN or "" when absent)
#   mu, zeta1, kraft                m2/m1, d1/(2√(c1·m1)), 1 under a force
#   leute(NAME)                     a row's name for people ("den-hartog" → "Den Hartog")
#   paar(NAME), sigma(NAME)         a row's "(C2, D2)" and its decay rate σ
#   modelltext                      the model in a line, with a note on units
load ordner."namen.gp"
set datafile separator "\t"

# The value of key k in a string of words "k1=v1 k2=v2 …" (words separated by
# blanks or tabs, a value without blanks), "" when k is missing.
nachschlagen(s, k) = (_s = " ".s." ", _i = strstrt(_s, " ".k."="), _i == 0 ? "" : \
                      (_r = _s[_i + strlen(k) + 2:*], _r[1:strstrt(_r, " ") - 1]))

set datafile commentschars ""
modell = ""
stats "abstimmungen.tsv" using (strcol(1) eq "# model" ? (modell = strcol(2), 0) : 0) nooutput
# The rows as one string of words NAME=(C2,D2) and NAME=σ; a name has a blank
# only after "pair" ("pair 5,2"), which nachschlagen finds whole all the same.
paare = ""
abklingraten = ""
stats "abstimmungen.tsv" using (strcol(1)[1:1] eq "#" ? 0 : \
      (paare = paare.sprintf(" %s=(%.5g,%.5g)", strcol(1), column(2), column(3)), \
       abklingraten = abklingraten.sprintf(" %s=%.5g", strcol(1), column("decay_rate")), 0)) nooutput
set datafile commentschars "#"

text(k) = nachschlagen(modell, k)
wert(k) = (text(k) eq "" ? NaN : real(text(k)))
mu = wert("m2") / wert("m1")
zeta1 = wert("d1") / (2 * sqrt(wert("c1") * wert("m1")))
kraft = text("excitation") ne "base"
paar(n) = (_p = nachschlagen(paare, n), _p eq "" ? "" : " ".(_p[1:strstrt(_p, ",")]." "._p[strstrt(_p, ",") + 1:*]))
sigma(n) = real(nachschlagen(abklingraten, n))

# The model in a subtitle line, and the units of the axes: SI, or whatever
# consistent set the model is given in (the programs do not know).
einheiten = "SI units (kg, N/m, N·s/m, m, s) or any consistent set"
modelltext = (modell eq "") ? "" : \
    sprintf("m_1 = %.6g, c_1 = %.6g, d_1 = %.6g, m_2 = %.6g: μ = %.4g, ζ_1 = %.4g; %s", \
            wert("m1"), wert("c1"), wert("d1"), wert("m2"), mu, zeta1, einheiten)
