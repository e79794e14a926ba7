#pragma once

// Plain values of the absorber model and its run, with the defaults the three
// programs use without options. No computation here, so that a program's
// entry and tests that only pass values along need nothing else.

#include "Anregung.h"
#include "Groesse.h"

// The model: main mass m1 on a spring c1 and a damper d1 to ground, absorber
// mass m2 coupled to it by a spring c2 and a damper d2.
struct Modelldaten {
    double m1 = 3.0;
    double c1 = 27.0;
    double d1 = 0.0;
    double m2 = 1.0;
    double c2 = 13.0;
    double d2 = 4.0;
};

// A coupling: stiffness C2 and damping D2 of the absorber.
struct Kopplung {
    double c2;
    double d2;
};

// The six constants in long double, each exactly (a long double holds every
// double), for what is computed in long double:
//   const auto [m1, c1, d1, m2, c2, d2] = alsLangeDaten(modell);
struct LangeModelldaten {
    long double m1, c1, d1, m2, c2, d2;
};
inline LangeModelldaten alsLangeDaten(const Modelldaten& m) {
    using L = long double;
    return {static_cast<L>(m.m1), static_cast<L>(m.c1), static_cast<L>(m.d1),
            static_cast<L>(m.m2), static_cast<L>(m.c2), static_cast<L>(m.d2)};
}

// The model with the coupling k in place of its own.
inline Modelldaten mitKopplung(Modelldaten modell, Kopplung k) {
    modell.c2 = k.c2;
    modell.d2 = k.d2;
    return modell;
}

// A free vibration: the main mass released from x1 with velocity v1, the
// absorber at rest, schritte Runge–Kutta steps of width h, so that the last
// state computed lies at t = schritte·h.
struct Laufdaten {
    double x1 = 0.5;
    double v1 = 0.0;
    double h = 0.005;
    int schritte = 2001;
};

// What a program computes from, as its command line or model file gives it:
// the model with its own coupling (the search's start), the free vibration
// the figure scores, the pattern search's iterations and first step, and
// what drives a forced vibration. The programs' settings and vergleich's
// task both begin with it, so that one is passed to the other whole.
struct Rechendaten {
    Modelldaten modell;
    Laufdaten lauf;
    int iterationen = 100;               // of the pattern search
    double suchschritt = 1.0;            // the pattern search's first step
    Anregung anregung = Anregung::kraft; // what V, the peak and h2 respond to
};
