#pragma once

// Work shared among threads: the items 0 … anzahl − 1 are taken from an atomic
// counter by up to threads workers, the calling thread among them. A thread
// the system cannot start (no memory for its stack, a process limit), one
// beyond what an address-space limit leaves room for, and a worker that fails
// on an item (std::bad_alloc when there is no memory for its state, or
// anything else it throws) leave their items to the calling thread, which
// computes every item not done once the others have ended. So the result is
// the same for any number of threads, and only a failure of the calling
// thread itself is thrown, after every worker has been joined.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <new>
#include <vector>

#include <pthread.h>
#include <sys/resource.h>

namespace arbeitsteilung {

// A worker's stack: the items need a few kilobytes (an error function, a
// simplex search), far less than the system's default of several megabytes,
// which under an address-space limit (RLIMIT_AS) would leave nothing for the
// heap. Once joined, a stack stays reserved in the C library's cache.
constexpr std::size_t stapel = 256 * 1024;

// How many workers besides the caller: threads − 1, but under an
// address-space limit no more than a quarter of it in stacks, so that the
// heap keeps room for the items and for what follows them.
inline int zaehleHelfer(int threads) {
    long helfer = threads > 1 ? threads - 1 : 0;
    rlimit grenze{};
    if (getrlimit(RLIMIT_AS, &grenze) == 0 && grenze.rlim_cur != RLIM_INFINITY)
        helfer = std::min<long>(helfer, static_cast<long>(grenze.rlim_cur / 4 / stapel));
    return static_cast<int>(helfer);
}

template <class Aufgabe> void* laufe(void* aufgabe) {
    (*static_cast<Aufgabe*>(aufgabe))();
    return nullptr;
}

} // namespace arbeitsteilung

// macheArbeiter() makes one worker: a callable arbeiter(i) that computes item
// i (its own state, such as an error function, lives in it). Items must not
// depend on each other or on which worker computes them; an item a worker
// failed on is computed again from the start. nebenher() runs on the calling
// thread before its share of the items.
//   meldung(erledigt, anzahl): the progress, called on the calling thread
// alone, after each item it computes and once the workers are joined, with
// the items done by all threads so far. What it throws (a cancellation)
// stops the work: the workers take no new item, finish the one they have and
// are joined, then it reaches the caller.
template <class Fabrik, class Nebenher, class Meldung>
void verteileArbeit(int anzahl, int threads, const Fabrik& macheArbeiter, const Nebenher& nebenher,
                    const Meldung& meldung) {
    // Written by the worker that completes an item, read after the joins.
    std::vector<char> erledigt(static_cast<std::size_t>(anzahl > 0 ? anzahl : 0), 0);
    std::atomic<int> naechster{0};
    std::atomic<long long> fertig{0};
    auto arbeite = [&](auto& arbeiter, auto&& danach) {
        for (int i = naechster++; i < anzahl; i = naechster++) {
            arbeiter(i);
            erledigt[static_cast<std::size_t>(i)] = 1;
            danach(++fertig);
        }
    };
    auto helfe = [&]() noexcept {
        try {
            auto arbeiter = macheArbeiter();
            arbeite(arbeiter, [](long long) {});
        } catch (...) {
            // Its item and the ones it would have taken are left to the caller.
        }
    };
    using Helfe = decltype(helfe);

    // Joins the workers however the calling thread leaves, so that none
    // outlives the data it writes into.
    struct Helfer {
        std::atomic<int>& naechster;
        int anzahl;
        std::vector<pthread_t> threads;
        void verbinde() {
            for (pthread_t t : threads)
                pthread_join(t, nullptr);
            threads.clear();
        }
        ~Helfer() {
            if (std::uncaught_exceptions() > 0)
                naechster = anzahl; // no new items: the caller fails anyway
            verbinde();
        }
    } helfer{naechster, anzahl, {}};
    int anzahlHelfer = arbeitsteilung::zaehleHelfer(threads);
    try {
        helfer.threads.reserve(static_cast<std::size_t>(anzahlHelfer));
    } catch (const std::bad_alloc&) {
        anzahlHelfer = 0; // no room even for the list of threads: the caller alone
    }
    pthread_attr_t eigenschaften;
    if (anzahlHelfer > 0 && pthread_attr_init(&eigenschaften) == 0) {
        if (pthread_attr_setstacksize(&eigenschaften, arbeitsteilung::stapel) == 0)
            for (int t = 0; t < anzahlHelfer; ++t) {
                pthread_t id;
                // A thread the system cannot start (EAGAIN: no memory for
                // its stack, a process limit) leaves its share to the others.
                if (pthread_create(&id, &eigenschaften, &arbeitsteilung::laufe<Helfe>, &helfe) != 0)
                    break;
                helfer.threads.push_back(id);
            }
        pthread_attr_destroy(&eigenschaften);
    }

    nebenher();
    auto arbeiter = macheArbeiter();
    const auto melde = [&](long long k) { meldung(k, static_cast<long long>(anzahl)); };
    arbeite(arbeiter, melde);
    helfer.verbinde();
    if (anzahl > 0)
        melde(fertig); // the workers' last items
    for (int i = 0; i < anzahl; ++i)
        if (!erledigt[static_cast<std::size_t>(i)]) {
            arbeiter(i);
            melde(++fertig);
        }
}

template <class Fabrik, class Nebenher>
void verteileArbeit(int anzahl, int threads, const Fabrik& macheArbeiter,
                    const Nebenher& nebenher) {
    verteileArbeit(anzahl, threads, macheArbeiter, nebenher, [](long long, long long) {});
}

// verteileArbeit for a computation that takes its work sharing as a function
// (the design layer's Verteilung): verteilung(anzahl, auftrag, meldung) runs
// auftrag(i) for every item on up to threads threads, every worker calling
// the one auftrag, and reports to meldung unless it is empty. nebenher()
// runs first on the calling thread, at every call.
template <class Nebenher> auto alsVerteilung(int threads, Nebenher nebenher) {
    return [threads, nebenher](int anzahl, const auto& auftrag, const auto& meldung) {
        verteileArbeit(
            anzahl, threads, [&auftrag]() { return [&auftrag](int i) { auftrag(i); }; }, nebenher,
            [&meldung](long long erledigt, long long gesamt) {
                if (meldung)
                    meldung(erledigt, gesamt);
            });
    };
}

inline auto alsVerteilung(int threads) {
    return alsVerteilung(threads, []() {});
}
