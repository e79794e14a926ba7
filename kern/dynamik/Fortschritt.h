#pragma once

#include <functional>

// How far a long computation is: called by the computation with the units of
// work done so far and the whole, erledigt ≤ gesamt, from the thread that
// computes. An empty function is never called. The computation does not ask
// for the time; a front end that draws decides how often.
using Fortschrittsmeldung = std::function<void(long long erledigt, long long gesamt)>;
