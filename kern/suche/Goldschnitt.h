#pragma once

#include <cmath>
#include <type_traits>

// The maximiser on an interval: golden-section search for the largest value
// of a function that has one maximum on [a, b] (between two points of a grid
// that bracket a grid's local maximum). Every search of the core that
// refines a maximum goes through it: the peak over Ω of the normalised
// response in its narrow windows, the worst peak over a band of r.

// The height of a value the search compares: the value itself, or its member
// hoehe for a point that carries more (where the peak lies, say).
template <class Wert>
auto holeHoehe(const Wert& w) -> decltype(w.hoehe) {
    return w.hoehe;
}
template <class Wert, class = std::enable_if_t<std::is_arithmetic<Wert>::value>>
Wert holeHoehe(Wert w) {
    return w;
}

// Where the search stops: once b − a ≤ max(absolut, relativ·|b|) for the
// bracket [a, b] it holds, or after hoechstens steps. Where the two inner
// points are equal (as they become on a flat top, within rounding), the
// maximum lies between them and either side may be kept: the left part, or
// with gleichstandRechts the right one. Which one moves a flat top's
// abscissa within its rounding, so each caller keeps the side it always had.
template <class Zahl>
struct Goldschnittvorgabe {
    Zahl absolut = 0;
    Zahl relativ = 0;
    int hoechstens = 200;
    bool gleichstandRechts = false;
};

// The higher of the last two points the search evaluated, its abscissa and
// its value (of two equal ones, the one on the side kept on a tie).
template <class Zahl, class Wert>
struct Goldschnittmaximum {
    Zahl x;
    Wert wert;
};

// The maximum of f on [a, b]: two inner points at the golden ratio
// g = (√5 − 1)/2 (Kiefer, Proc. AMS 4, 1953), the bracket kept on the side of
// the higher one (on the left one's side where they are equal), one new
// evaluation per step, the bracket shrinking by g each. f(x) returns a number
// or a point with a member hoehe; a NaN height is never the higher one.
// About 1.44·log2(width/tolerance) evaluations.
template <class Zahl, class Funktion>
auto maximiereGoldschnitt(const Funktion& f, Zahl a, Zahl b, const Goldschnittvorgabe<Zahl>& vorgabe)
    -> Goldschnittmaximum<Zahl, decltype(f(a))> {
    using Wert = decltype(f(a));
    const Zahl g = (std::sqrt(Zahl(5)) - 1) / 2;
    Zahl x1 = b - g * (b - a), x2 = a + g * (b - a);
    Wert f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < vorgabe.hoechstens; ++i) {
        const Zahl breite = vorgabe.relativ * std::abs(b);
        if (!(b - a > (vorgabe.absolut > breite ? vorgabe.absolut : breite)))
            break;
        const bool rechts = vorgabe.gleichstandRechts ? !(holeHoehe(f1) > holeHoehe(f2))
                                                      : holeHoehe(f1) < holeHoehe(f2);
        if (rechts) {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + g * (b - a);
            f2 = f(x2);
        } else {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - g * (b - a);
            f1 = f(x1);
        }
    }
    const bool zweiter = vorgabe.gleichstandRechts ? !(holeHoehe(f1) > holeHoehe(f2))
                                                   : holeHoehe(f2) > holeHoehe(f1);
    if (zweiter)
        return {x2, f2};
    return {x1, f1};
}
