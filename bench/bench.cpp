// Timings of the dynamics core and the tuning run beside the fused baseline:
// one integration step, one error evaluation, one whole tuning run of 100
// iterations. After the table it prints the ratios class-based / baseline.
#include <cstdio>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Fehler.h"
#include "Grundlinie.h"
#include "IntegratorRuKu.h"
#include "Konstanten.h"
#include "ModellTilger.h"
#include "Optimierer.h"
#include "Standardlauf.h"
#include "Lastlauf.h"

#ifdef MIT_VERGLEICH
#include <algorithm>
#include <thread>

#include <cmath>

#include "Abstimmungen.h"
#include "Arbeitsteilung.h"
#include "Auslegung.h"
#include "Daten.h"
#include "Entwurf.h"
#include "Fussgaengerbruecke.h"
#include "Normen.h"
#include "Strukturauslegung.h"
#include "Strukturlast.h"
#include "Tilgersystem.h"
#include "Uebertragung.h"
#include "Vergleich.h"
#include "zehnstockwerke.h"
#ifdef MIT_SLICOT
#include "slicot.h"
#endif
#endif

namespace {

// A stream that swallows everything, for the tuning run's progress lines.
class Nullpuffer : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void BM_Zeitschritt(benchmark::State& state) {
    ModellTilger modell;
    IntegratorRuKu ruKu(&modell);
    Integrator& integrator = ruKu;
    double y[4];
    for (int i = 0; i < 4; ++i)
        y[i] = standardlauf::anfang[i];
    for (auto _ : state) {
        const double* r = integrator.zeitschritt(y, standardlauf::schrittweite);
        for (int i = 0; i < 4; ++i)
            y[i] = r[i];
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_Zeitschritt);

// 10^6 steps of the free vibration through the model's own integrator, and
// of the same model in state-space form under a load (a record of 10^5
// samples every 0.01 s, linear between them, or a harmonic force), outputs
// and their peaks and RMS included, nothing written.
const long long millionSchritte = 1000000;

void BM_MillionFrei(benchmark::State& state) {
    ModellTilger modell;
    IntegratorRuKu ruKu(&modell);
    Integrator& integrator = ruKu;
    for (auto _ : state) {
        double y[4] = {0.5, 0, 0, 0};
        for (long long k = 0; k < millionSchritte; ++k) {
            const double* r = integrator.zeitschritt(y, 0.001);
            for (int i = 0; i < 4; ++i)
                y[i] = r[i];
        }
        benchmark::DoNotOptimize(y);
    }
}
BENCHMARK(BM_MillionFrei)->Unit(benchmark::kMillisecond);

void BM_MillionUnterLast(benchmark::State& state) {
    const Lastsystem system = bildeEinmassenTilger(Modelldaten(), Anregung::kraft);
    ZustandsraumRuKu integrator(system);
    std::vector<double> zeiten, werte;
    for (int k = 0; k <= 100000; ++k) {
        zeiten.push_back(k * 0.01);
        werte.push_back((k % 7) - 3.0);
    }
    Last last = state.range(0) == 0 ? Last(zeiten, werte) : Last::harmonisch(1.0, 0.5);
    for (auto _ : state) {
        const Kennwerte k = laufeUnterLast(integrator, last, {0, 0, 0, 0}, 0.001, millionSchritte,
                                           [](double, const double*) {});
        benchmark::DoNotOptimize(k.spitze.data());
    }
}
BENCHMARK(BM_MillionUnterLast)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BerechneFehler(benchmark::State& state) {
    Fehler fehler;
    const double p[2] = {13.0, 4.0};
    for (auto _ : state)
        benchmark::DoNotOptimize(fehler.berechneFehler(p));
}
BENCHMARK(BM_BerechneFehler);

void BM_Grundlinie(benchmark::State& state) {
    double c2 = 13.0, d2 = 4.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c2);
        benchmark::DoNotOptimize(d2);
        benchmark::DoNotOptimize(grundlinieFehler(c2, d2));
    }
}
BENCHMARK(BM_Grundlinie);

// The whole tuning run: 100 iterations of 15 evaluations each.
void BM_Abstimmung(benchmark::State& state) {
    Nullpuffer puffer;
    std::ostream nirgends(&puffer);
    const double start[2] = {13.0, 4.0};
    Fehler fehler;
    for (auto _ : state) {
        Optimierer optimierer(&fehler, 2, start);
        // abstimmung's lines, written where nothing is kept.
        optimierer.setzeIterationsmeldung([&](const Iterationsstand& s) {
            nirgends << "Iteration Nr." << s.nummer << " Fehler=" << s.fehler
                     << " C2=" << s.parameter[0] << " D2=" << s.parameter[1] << std::endl;
            return Fortsetzung::weiter;
        });
        benchmark::DoNotOptimize(optimierer.starten(100));
    }
}
BENCHMARK(BM_Abstimmung)->Unit(benchmark::kMillisecond);

// The baseline for the same 1500 evaluations.
void BM_Grundlinie1500(benchmark::State& state) {
    double c2 = 13.0, d2 = 4.0;
    for (auto _ : state)
        for (int k = 0; k < 1500; ++k) {
            benchmark::DoNotOptimize(c2);
            benchmark::DoNotOptimize(grundlinieFehler(c2, d2));
        }
}
BENCHMARK(BM_Grundlinie1500)->Unit(benchmark::kMillisecond);

#ifdef MIT_VERGLEICH
// vergleich's map of the figure (271 × 99 error evaluations) on N threads.
void BM_Karte(benchmark::State& state) {
    const Raster raster;
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            berechneKarte(raster, Modelldaten(), Laufdaten(), alsVerteilung(threads)));
}
BENCHMARK(BM_Karte)
    ->Apply([](benchmark::internal::Benchmark* b) {
        const int kerne = static_cast<int>(std::thread::hardware_concurrency());
        for (int n = 1; n <= 8 && n <= std::max(kerne, 1); n *= 2)
            b->Arg(n);
    })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The peak of V for the pairs of the default table: exact (the stationary
// points of |X1/F|² as a polynomial in ω², Δ's roots included) against the
// 4000-point sweep of V over 0 < ω ≤ 3ω1, each local maximum refined by
// golden-section search, as vergleich computed it before. The sweep evaluates
// V by the transfer function now, about 5 times faster than by the LU solution
// of the state equations it used then: the ratio fell from about 130 to about
// 30 while the exact peak's time stayed the same.
const Kopplung spitzenpaare[] = {{13, 4}, {5, 2}, {5.0625, 1.3778}, {5.9063, 1.2578}};

void BM_SpitzeExakt(benchmark::State& state) {
    const Tilgerdaten d = berechneTilgerdaten(Modelldaten());
    for (auto _ : state)
        for (const Kopplung& k : spitzenpaare)
            benchmark::DoNotOptimize(
                Uebertragung({d.m1, d.c1, 0.0, d.m2, k.c2, k.d2}).berechneSpitze().hoehe);
}
BENCHMARK(BM_SpitzeExakt)->Unit(benchmark::kMicrosecond);

double spitzeDurchAbtastung(const Tilgersystem& s) {
    const double ende = 3 * s.holeOmega1();
    const int punkte = 4000;
    double beste = 0, vorige = 0, jetzt = s.berechneVergroesserung(ende / punkte);
    for (int k = 1; k <= punkte; ++k) {
        const double naechste = k < punkte ? s.berechneVergroesserung(ende * (k + 1) / punkte) : 0;
        if (jetzt >= vorige && jetzt >= naechste) {
            double a = ende * (k - 1) / punkte, b = ende * (k + 1) / punkte;
            const double g = (std::sqrt(5.0) - 1) / 2;
            while (b - a > 1e-12 * b) {
                const double x1 = b - g * (b - a), x2 = a + g * (b - a);
                if (s.berechneVergroesserung(x1) < s.berechneVergroesserung(x2))
                    a = x1;
                else
                    b = x2;
            }
            beste = std::max(beste, s.berechneVergroesserung((a + b) / 2));
        }
        vorige = jetzt;
        jetzt = naechste;
    }
    return beste;
}

void BM_SpitzeAbtastung(benchmark::State& state) {
    std::vector<Tilgersystem> systeme;
    for (const Kopplung& k : spitzenpaare)
        systeme.emplace_back(Modelldaten(), k);
    for (auto _ : state)
        for (const Tilgersystem& s : systeme)
            benchmark::DoNotOptimize(spitzeDurchAbtastung(s));
}
BENCHMARK(BM_SpitzeAbtastung)->Unit(benchmark::kMicrosecond);

// One criterion of each kind for a damped model (μ = 0.05, ζ1 = 0.02,
// normalised), Δ's roots included: what each step of an optimum's search costs.
const Modelldaten gedaempft{1, 1, 0.04, 0.05, 0.0453, 0.012};

void BM_KriteriumSpitze(benchmark::State& state) {
    const auto anregung = static_cast<Anregung>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Uebertragung({1, 1, 0.04, 0.05, 0.0453, 0.012}, anregung).berechneSpitze().hoehe);
}
BENCHMARK(BM_KriteriumSpitze)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_KriteriumH2(benchmark::State& state) {
    const auto anregung = static_cast<Anregung>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Uebertragung({1, 1, 0.04, 0.05, 0.0453, 0.012}, anregung).berechneH2());
}
BENCHMARK(BM_KriteriumH2)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_KriteriumAbklingrate(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Uebertragung({1, 1, 0.04, 0.05, 0.0453, 0.012}).berechneAbklingrate());
}
BENCHMARK(BM_KriteriumAbklingrate)->Unit(benchmark::kMicrosecond);

// The whole table for the damped model, force (0) and ground (1): the search,
// the figure's minimum, the rules, the three optima.
void BM_Tabelle(benchmark::State& state) {
    Aufgabe aufgabe;
    aufgabe.modell = gedaempft;
    aufgabe.suchschritt = 0.01;
    aufgabe.anregung = static_cast<Anregung>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(berechneVergleich(aufgabe).zeilen.size());
}
BENCHMARK(BM_Tabelle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One least-peak search for the damped model: driven by the exact peak, and
// the same search driven by the 4000-point sweep.
void BM_OptimumSpitzeExakt(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(sucheMinimumSpitze(gedaempft, {0.0453, 0.0127}).c2);
}
BENCHMARK(BM_OptimumSpitzeExakt)->Unit(benchmark::kMillisecond);

void BM_OptimumSpitzeAbtastung(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            sucheMinimum(
                [](Kopplung k) { return spitzeDurchAbtastung(Tilgersystem(gedaempft, k)); },
                gedaempft, {0.0453, 0.0127})
                .c2);
}
BENCHMARK(BM_OptimumSpitzeAbtastung)->Unit(benchmark::kMillisecond)->Iterations(1);

// The design charts of one excitation on two fifths of their grid (24 μ,
// 5 ζ1: 120 points, 15 for each of 8 threads), on 1 and 8 threads; the
// points are independent, so the ratio is near the full set's, whose 300
// points per excitation balance the threads better still.
void BM_Entwurf(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            berechneEntwurf(Anregung::kraft, alsVerteilung(threads), 24).size());
}
BENCHMARK(BM_Entwurf)
    ->Apply([](benchmark::internal::Benchmark* b) {
        const int kerne = static_cast<int>(std::thread::hardware_concurrency());
        b->Arg(1);
        if (kerne >= 8)
            b->Arg(8);
    })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// h2 in closed form, Δ's roots included.
void BM_H2(benchmark::State& state) {
    const Tilgerdaten d = berechneTilgerdaten(Modelldaten());
    for (auto _ : state)
        for (const Kopplung& k : spitzenpaare)
            benchmark::DoNotOptimize(
                Uebertragung({d.m1, d.c1, 0.0, d.m2, k.c2, k.d2}).berechneH2());
}
BENCHMARK(BM_H2)->Unit(benchmark::kMicrosecond);

// auslegung's whole report for the footbridge (20000 kg, 2 Hz, ζ1 = 0.005,
// μ = 0.02, 280 N, frequency within ±10 %, a limit of 1.5 mm): the rules,
// optimum-peak, optimum-robust and the least mass ratio, on one core.
void BM_Auslegung(benchmark::State& state) {
    Auslegungsaufgabe a;
    a.m1 = 20000;
    a.c1 = a.m1 * (4 * konstanten::pi) * (4 * konstanten::pi);
    a.d1 = 2 * 0.005 * std::sqrt(a.c1 * a.m1);
    a.m2 = 0.02 * a.m1;
    a.amplitude = 280;
    a.unsicherheit = 0.1;
    a.grenze = 0.0015;
    for (auto _ : state)
        benchmark::DoNotOptimize(berechneAuslegung(a));
}
BENCHMARK(BM_Auslegung)->Unit(benchmark::kMillisecond);

// The footbridge's whole design as the guideline asks (a vertical half-sine
// span of 50 m × 3 m, 1500 kg/m, 1.9 Hz, ζ1 = 0.005, μ = 0.02, frequency
// within ±10 %, TC3 with its crowd of 2625 kg, CL1 to meet): the load, the
// bare structure's classes, the rules, optimum-peak and optimum-robust under
// the ψ-weighted load over u and the crowd, and the least mass ratio for CL1.
void BM_Fussgaengerbruecke(benchmark::State& state) {
    Fussgaengeraufgabe a;
    a.bruecke.richtung = Richtung::vertikal;
    a.bruecke.f1hz = 1.9;
    a.bruecke.zeta1 = 0.005;
    a.bruecke.modalmasse = 1500 * 50 / 2.0;
    a.bruecke.flaeche = 50 * 3;
    a.bruecke.mittelBetrag = 2 / konstanten::pi;
    a.bruecke.mittelQuadrat = 0.5;
    a.bruecke.verkehrsklasse = 3;
    a.massenverhaeltnis = 0.02;
    a.unsicherheit = 0.1;
    a.komfortklasse = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(legeFussgaengerbrueckeAus(a));
}
BENCHMARK(BM_Fussgaengerbruecke)->Unit(benchmark::kMillisecond);

// ---- a structure of many degrees of freedom ----------------------------------

// Ten storeys, 2 % modal damping: 20 states; with absorbers 2 more each.
const Zustandsmatrizen zwanzigZustaende =
    berechneZustandsraum({zehnStockwerke(0.02), {}}, {Anregung::boden, 0}, {Groesse::weg, 9});

void BM_StrukturHUnendlich(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(berechneHUnendlich(zwanzigZustaende));
}
BENCHMARK(BM_StrukturHUnendlich)->Unit(benchmark::kMicrosecond);

void BM_StrukturH2(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(berechneH2(zwanzigZustaende));
}
BENCHMARK(BM_StrukturH2)->Unit(benchmark::kMicrosecond);

#ifdef MIT_SLICOT
// The same two norms by SLICOT (AB13DD to 1e-10, SB03MD), side by side.
void BM_SlicotHUnendlich(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(berechneSlicotHUnendlich(zwanzigZustaende, 1e-10).wert);
}
BENCHMARK(BM_SlicotHUnendlich)->Unit(benchmark::kMicrosecond);

void BM_SlicotH2(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(berechneSlicotH2(zwanzigZustaende).wert);
}
BENCHMARK(BM_SlicotH2)->Unit(benchmark::kMicrosecond);
#endif

// Three absorbers of 2 % (roof, roof, floor 7) for modes 1, 2 and 3, tuned
// together for the least peak of the roof's displacement, from Den Hartog's.
void BM_GemeinsamesOptimum(benchmark::State& state) {
    Strukturaufgabe a;
    a.struktur = zehnStockwerke(0.02);
    a.eingang = {Anregung::boden, 0};
    a.antwort = {Groesse::weg, 9};
    std::vector<Tilger> start;
    const int ort[] = {9, 9, 6};
    for (int j = 0; j < 3; ++j) {
        Tilger t;
        const double m = berechneTilgermasse(a.struktur, ort[j], j, 0.02);
        wendeRegelAn(a.struktur, "den-hartog", ort[j], j, m, Anregung::boden, t);
        start.push_back(t);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(sucheGemeinsamesOptimum(a, start, true));
}
BENCHMARK(BM_GemeinsamesOptimum)->Unit(benchmark::kMillisecond);

// 10^5 steps of 1 ms of the ten storeys with the three absorbers above (26
// states, 33 outputs: every floor's x, v, a and each stroke) under a
// ground-acceleration record of 10^5 samples every 0.01 s, linear between
// them, peaks and RMS included, nothing written: verlauf's loaded run.
void BM_StrukturUnterLast(benchmark::State& state) {
    const Struktur s = zehnStockwerke(0.02);
    std::vector<Tilger> tilger;
    const int ort[] = {9, 9, 6};
    for (int j = 0; j < 3; ++j) {
        Tilger t;
        wendeRegelAn(s, "den-hartog", ort[j], j, berechneTilgermasse(s, ort[j], j, 0.02),
                     Anregung::boden, t);
        tilger.push_back(t);
    }
    const Lastsystem system = bildeStruktursystem({s, tilger}, {Anregung::boden, 0});
    ZustandsraumRuKu integrator(system);
    std::vector<double> zeiten, werte;
    for (int k = 0; k <= 100000; ++k) {
        zeiten.push_back(k * 0.01);
        werte.push_back(0.3 * ((k % 7) - 3.0));
    }
    Last last(zeiten, werte);
    const std::vector<double> ruhe(static_cast<std::size_t>(system.n), 0.0);
    for (auto _ : state) {
        const Kennwerte k =
            laufeUnterLast(integrator, last, ruhe, 0.001, 100000, [](double, const double*) {});
        benchmark::DoNotOptimize(k.spitze.data());
    }
}
BENCHMARK(BM_StrukturUnterLast)->Unit(benchmark::kMillisecond);
#endif

// Keeps the console table and remembers each benchmark's time per iteration.
class Berichter : public benchmark::ConsoleReporter {
  public:
    Berichter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                zeiten[run.run_name.function_name +
                       (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
                    run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> zeiten;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Berichter berichter;
    benchmark::RunSpecifiedBenchmarks(&berichter);
    benchmark::Shutdown();

    auto& t = berichter.zeiten;
    if (t.count("BM_BerechneFehler") && t.count("BM_Grundlinie"))
        std::printf("berechneFehler / fused baseline:          %.3f\n",
                    t["BM_BerechneFehler"] / t["BM_Grundlinie"]);
    if (t.count("BM_Abstimmung") && t.count("BM_Grundlinie1500"))
        std::printf("tuning run (100 iterations) / baseline:   %.3f\n",
                    t["BM_Abstimmung"] / t["BM_Grundlinie1500"]);
    if (t.count("BM_Zeitschritt") && t.count("BM_Grundlinie"))
        std::printf("zeitschritt / baseline step (1/2001 run): %.3f\n",
                    t["BM_Zeitschritt"] * standardlauf::schritte / t["BM_Grundlinie"]);
    for (int n = 2; n <= 8; n *= 2) {
        const std::string name = "BM_Karte/" + std::to_string(n);
        if (t.count(name) && t.count("BM_Karte/1"))
            std::printf("map on %d threads, speed-up over 1:       %.2f (goal %.2f)\n", n,
                        t["BM_Karte/1"] / t[name], 0.75 * n);
    }
    if (t.count("BM_OptimumSpitzeAbtastung") && t.count("BM_OptimumSpitzeExakt"))
        std::printf("least-peak search, sweep / exact:         %.0f (goal 100, set when the sweep "
                    "solved by LU, 5 times slower)\n",
                    t["BM_OptimumSpitzeAbtastung"] / t["BM_OptimumSpitzeExakt"]);
    if (t.count("BM_Entwurf/1") && t.count("BM_Entwurf/8"))
        std::printf("design charts, 1 thread / 8 threads:      %.2f (goal 6)\n",
                    t["BM_Entwurf/1"] / t["BM_Entwurf/8"]);
    if (t.count("BM_SpitzeAbtastung") && t.count("BM_SpitzeExakt"))
        std::printf("peak by the 4000-point sweep / exact:     %.1f\n",
                    t["BM_SpitzeAbtastung"] / t["BM_SpitzeExakt"]);
    for (const char* art : {"0", "1"})
        if (t.count("BM_MillionFrei") && t.count(std::string("BM_MillionUnterLast/") + art))
            std::printf("10^6 steps under a %s: %.3f s (goal 0.2), over the free run %.2f\n",
                        *art == '0' ? "record  " : "harmonic",
                        t[std::string("BM_MillionUnterLast/") + art] / 1e3,
                        t[std::string("BM_MillionUnterLast/") + art] / t["BM_MillionFrei"]);
    if (t.count("BM_Auslegung"))
        std::printf("auslegung's footbridge report:            %.3f s (goal 0.3)\n",
                    t["BM_Auslegung"] / 1e3);
    if (t.count("BM_Fussgaengerbruecke"))
        std::printf("the footbridge under TC3, CL1, u = 0.1:   %.3f s (goal 0.3)\n",
                    t["BM_Fussgaengerbruecke"] / 1e3);
    if (t.count("BM_StrukturHUnendlich"))
        std::printf("H\u221e of 20 states:                        %.1f \u00b5s (goal 200)\n",
                    t["BM_StrukturHUnendlich"]);
    if (t.count("BM_StrukturH2"))
        std::printf("h2 of 20 states:                          %.1f \u00b5s (goal 50)\n",
                    t["BM_StrukturH2"]);
    for (const char* norm : {"HUnendlich", "H2"})
        if (t.count(std::string("BM_Slicot") + norm) && t.count(std::string("BM_Struktur") + norm))
            std::printf("%s of 20 states, SLICOT / here:          %.2f\n",
                        norm[1] == 'U' ? "H\u221e" : "h2",
                        t[std::string("BM_Slicot") + norm] / t[std::string("BM_Struktur") + norm]);
    if (t.count("BM_GemeinsamesOptimum"))
        std::printf("joint optimum, 3 absorbers, 10 storeys:   %.3f s (goal 2)\n",
                    t["BM_GemeinsamesOptimum"] / 1e3);
    if (t.count("BM_StrukturUnterLast"))
        std::printf("10^5 steps, 10 storeys + 3 absorbers:     %.3f s, %.2f \u00b5s a step\n",
                    t["BM_StrukturUnterLast"] / 1e3, t["BM_StrukturUnterLast"] * 1e3 / 1e5);
    return 0;
}
