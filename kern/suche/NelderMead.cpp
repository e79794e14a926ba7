/*
 * Runs one derivative-free simplex search through NLopt and turns its return code or exception
 * into a result, then chains further searches, each from the best point so far, until one brings
 * no real gain.
 */
#include "NelderMead.h"

#include <cmath>
#include <new>
#include <stdexcept>

#include <nlopt.hpp>

namespace {

double rufeZiel(const std::vector<double>& x, std::vector<double>& /*gradient*/, void* daten) {
    return static_cast<const NelderMeadAufgabe*>(daten)->ziel(x);
}

} // namespace

NelderMeadLauf minimiereNelderMead(const NelderMeadAufgabe& aufgabe, std::vector<double> start) {
    NelderMeadLauf l{std::move(start), HUGE_VAL, NelderMeadEnde::erreicht, ""};
    try {
        nlopt::opt opt(nlopt::LN_NELDERMEAD, static_cast<unsigned>(l.x.size()));
        // NLopt passes the task on as void*, hence the cast; rufeZiel restores the const, so the
        // task is not modified.
        opt.set_min_objective(rufeZiel, const_cast<NelderMeadAufgabe*>(&aufgabe));
        if (!aufgabe.unten.empty())
            opt.set_lower_bounds(aufgabe.unten);
        if (!aufgabe.oben.empty())
            opt.set_upper_bounds(aufgabe.oben);
        opt.set_xtol_rel(aufgabe.xtolRel);
        if (aufgabe.ftolRel > 0)
            opt.set_ftol_rel(aufgabe.ftolRel);
        opt.set_maxeval(aufgabe.hoechstensAuswertungen);
        opt.set_initial_step(aufgabe.schritt);
        try {
            if (opt.optimize(l.x, l.wert) == nlopt::MAXEVAL_REACHED)
                l.ende = NelderMeadEnde::auswertungen;
            return l;
        } catch (const nlopt::roundoff_limited& e) {
            l.ende = NelderMeadEnde::rundung;
            l.grund = e.what();
        } catch (const nlopt::forced_stop& e) {
            l.ende = NelderMeadEnde::gestoppt;
            l.grund = e.what();
        } catch (const std::runtime_error& e) {
            // NLopt's two own exception types derive from std::runtime_error, so their handlers
            // must stay ahead of this one.
            l.ende = NelderMeadEnde::fehlgeschlagen;
            l.grund = e.what();
        }
        // x holds the best point found, if any.
        l.wert = opt.last_optimum_value();
        return l;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        // std::invalid_argument is a logic_error, so it passes the inner handlers and ends here.
        l.wert = HUGE_VAL;
        l.ende = NelderMeadEnde::unzulaessig;
        l.grund = e.what();
        return l;
    }
}

Neustartergebnis starteNeu(const std::function<NelderMeadLauf(const std::vector<double>&)>& lauf,
                           NelderMeadLauf bisher, const Neustartregel& regel) {
    Neustartergebnis e{std::move(bisher), 0, false};
    while (e.neustarts < regel.hoechstens) {
        NelderMeadLauf neu = lauf(e.lauf.x);
        ++e.neustarts;
        // Negated so that a NaN criterion also counts as no gain and the earlier search is kept.
        if (!(neu.wert < e.lauf.wert)) {
            e.fest = true;
            break;
        }
        // Compared before the move overwrites the old value: from 2.0 with toleranz 1e-12, 1.5
        // goes on, while 2.0 − 1e-12 settles.
        const bool fest = neu.wert > e.lauf.wert * (1 - regel.toleranz);
        e.lauf = std::move(neu);
        if (fest) {
            e.fest = true;
            break;
        }
    }
    return e;
}
