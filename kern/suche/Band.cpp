#include "Band.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Goldschnitt.h"

namespace {

// The grid's points: uniform, or graded about the absorber's frequency
// where its features are narrower than the uniform step resolves. fein
// receives the finest step of a graded grid (0 for a uniform one).
std::vector<double> berechneStellen(const Band& band, const Bandgitter& raster, double& fein) {
    const int intervalle =
        std::max(raster.intervalle, static_cast<int>(std::ceil(band.breite / raster.schritt)));
    const double gleich = band.breite / intervalle;
    const double mitte = raster.mitte, breite = raster.breite, anteil = raster.feinAnteil;
    const bool gestuft = breite > 0 && anteil * breite < gleich &&
                         mitte + gleich / anteil > band.von && mitte - gleich / anteil < band.bis;
    std::vector<double> stellen;
    fein = 0;
    if (!gestuft) {
        for (int i = 0; i <= intervalle; ++i)
            stellen.push_back(band.von + band.breite * i / intervalle);
        return stellen;
    }
    // Never finer than 16 units in the last place of r, which double
    // resolves (features narrower than that are not the grid's to find).
    const double ulp = 16 * std::numeric_limits<double>::epsilon();
    fein = std::max(anteil * breite, ulp * std::abs(mitte));
    for (double r = band.von; r < band.bis;) {
        stellen.push_back(r);
        r += std::min(gleich, std::max(anteil * std::max(breite, std::abs(r - mitte)),
                                       ulp * std::abs(r)));
    }
    stellen.push_back(band.bis);
    return stellen;
}

// The maximum of spitze on [a, b] by Brent's method (Brent, "Algorithms for
// Minimization without Derivatives", 1973, ch. 5, on −height): to
// max(absolut, relativ·|x|) in r; the highest point evaluated (a NaN height
// never the higher).
template <class Funktion>
Bandspitze maximiereBrent(const Funktion& spitze, double a, double b, double absolut,
                          double relativ) {
    const double c = (3 - std::sqrt(5.0)) / 2;
    const auto tiefe = [](const Bandspitze& s) {
        return std::isnan(s.hoehe) ? std::numeric_limits<long double>::infinity() : -s.hoehe;
    };
    double x = a + c * (b - a), w = x, v = x;
    Bandspitze sx = spitze(x);
    Bandspitze beste = sx;
    long double fx = tiefe(sx), fw = fx, fv = fx;
    double d = 0, e = 0;
    for (int schritt = 0; schritt < 200; ++schritt) {
        const double xm = (a + b) / 2;
        const double tol1 = std::max(absolut, relativ * std::abs(x)), tol2 = 2 * tol1;
        if (std::abs(x - xm) <= tol2 - (b - a) / 2)
            break;
        bool golden = true;
        if (std::abs(e) > tol1) {
            // The parabola through (x, fx), (w, fw), (v, fv): its vertex x + p/q.
            const double r = (x - w) * static_cast<double>(fx - fv);
            double q = (x - v) * static_cast<double>(fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2 * (q - r);
            if (q > 0)
                p = -p;
            q = std::abs(q);
            const double alt = e;
            e = d;
            if (std::abs(p) < std::abs(0.5 * q * alt) && p > q * (a - x) && p < q * (b - x)) {
                d = p / q;
                const double u = x + d;
                if (u - a < tol2 || b - u < tol2)
                    d = xm >= x ? tol1 : -tol1;
                golden = false;
            }
        }
        if (golden) {
            e = x >= xm ? a - x : b - x;
            d = c * e;
        }
        const double u = std::abs(d) >= tol1 ? x + d : x + (d >= 0 ? tol1 : -tol1);
        const Bandspitze su = spitze(u);
        const long double fu = tiefe(su);
        if (su.hoehe > beste.hoehe)
            beste = su;
        if (fu <= fx) {
            (u >= x ? a : b) = x;
            v = w;
            fv = fw;
            w = x;
            fw = fx;
            x = u;
            fx = fu;
        } else {
            (u < x ? a : b) = u;
            if (fu <= fw || w == x) {
                v = w;
                fv = fw;
                w = u;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    return beste;
}

} // namespace

Bandspitze sucheSchlimmsteImBand(const Spitzenfunktion& spitzeBei, const Band& band,
                                 const Bandgitter& raster, const Bandtoleranz& toleranz) {
    auto spitze = [&](double r) {
        Bandspitze s = spitzeBei(r);
        s.r = r;
        return s;
    };
    double fein = 0;
    const std::vector<double> stellen = berechneStellen(band, raster, fein);
    const int n = static_cast<int>(stellen.size()) - 1;
    std::vector<Bandspitze> gitter(stellen.size());
    for (int i = 0; i <= n; ++i)
        gitter[static_cast<std::size_t>(i)] = spitze(stellen[static_cast<std::size_t>(i)]);
    Bandspitze beste = gitter[0];
    for (const Bandspitze& g : gitter)
        if (g.hoehe > beste.hoehe)
            beste = g;
    if (!std::isfinite(beste.hoehe) || n == 0)
        return beste;
    const auto hoehe = [&](int k) { return gitter[static_cast<std::size_t>(k)].hoehe; };
    const auto stelle = [&](int k) { return stellen[static_cast<std::size_t>(k)]; };
    // Whether the peak jumps between two of the response's maxima over Ω
    // from grid point k to k + 1: then the envelope over r has a kink in
    // between, beyond which the other maximum may still rise. Along one
    // maximum Ω moves about as fast as r.
    const auto springt = [&](int k) {
        const long double a = gitter[static_cast<std::size_t>(k)].omega,
                          b = gitter[static_cast<std::size_t>(k) + 1].omega;
        if (std::isinf(a) || std::isinf(b))
            return std::isinf(a) != std::isinf(b);
        return std::abs(a - b) >
               3.0L * static_cast<long double>(stelle(k + 1) - stelle(k)) * std::max(a, b);
    };
    Goldschnittvorgabe<double> grenze;
    grenze.absolut = fein > 0 ? std::min(toleranz.absolut, 1e-3 * fein) : toleranz.absolut;
    grenze.relativ = toleranz.relativ;
    for (int i = 0; i <= n; ++i) {
        const bool lokal =
            (i == 0 || hoehe(i) >= hoehe(i - 1)) && (i == n || hoehe(i) >= hoehe(i + 1));
        if (!lokal)
            continue;
        // An end whose peak falls into the band is the maximum there, unless
        // the peak jumps to another maximum over Ω within the end's interval.
        if (i == 0 && !springt(0) &&
            spitze(stelle(0) + 1e-6 * (stelle(1) - stelle(0))).hoehe < hoehe(0))
            continue;
        if (i == n && !springt(n - 1) &&
            spitze(stelle(n) - 1e-6 * (stelle(n) - stelle(n - 1))).hoehe < hoehe(i))
            continue;
        if (toleranz.parabolisch) {
            const Bandspitze m = maximiereBrent(spitze, stelle(std::max(i - 1, 0)),
                                                stelle(std::min(i + 1, n)), grenze.absolut,
                                                grenze.relativ);
            if (m.hoehe > beste.hoehe)
                beste = m;
            continue;
        }
        const Goldschnittmaximum<double, Bandspitze> m = maximiereGoldschnitt(
            spitze, stelle(std::max(i - 1, 0)), stelle(std::min(i + 1, n)), grenze);
        if (m.wert.hoehe > beste.hoehe)
            beste = m.wert;
    }
    return beste;
}
