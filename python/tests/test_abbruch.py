"""Ctrl-C during a long call: the call ends within a fraction of a second by
KeyboardInterrupt, as Python's own loops do, rather than running on for
seconds to minutes without the GIL."""

import os
import signal
import subprocess
import sys
import time

import pytest

# Each call runs for many seconds uninterrupted (on this machine: the
# history 7 s, the free vibration 2 s, the search about 50 s, the
# twenty-storey frame's design 11 s, the least mass ratio 7 s, the charts on
# two threads 7 s).
EINMASSEN = "tilger.Model(m1=1, c1=1, d1=0.01, m2=0.05, c2=0.045, d2=0.01{})"
ZWANZIG = ("tilger.structure([8e4] * 20, storey_stiffness=[1.6e8 - 4e6 * i for i in range(20)], "
           "damping_ratio=0.02, damping_model='modal', excitation='base', response_dof=20, "
           "absorbers=[dict(dof=20, mass_ratio=0.02, tune='fixed-points-base', mode=k) "
           "for k in (1, 2, 3, 4)])")
AUFRUFE = {
    "time_history": "tilger.time_history({}, harmonic=(1, 0.1), h=0.01, steps=2 * 10**7)"
                    .format(EINMASSEN.format("")),
    "free_vibration": "tilger.free_vibration({})".format(EINMASSEN.format(", steps=5 * 10**7")),
    "compare": "tilger.compare({})".format(EINMASSEN.format(", iterations=100000")),
    "structure_design": ZWANZIG + ".design()",
    # The footbridge's least mass ratio for a limit 3e-5 m below its bare
    # worst peak: μ = 1.78e-11, found in seconds.
    "least_mass": "tilger.design(tilger.Model(mass=20000, frequency=2, damping_ratio=0.005, "
                  "mass_ratio=0.02, amplitude=280, uncertainty=0.1, limit=0.010945))",
    # The calling thread and a worker: the worker stops after its point.
    "design_charts": "tilger.design_charts('force', threads=2, n_mu=600)",
}

SKRIPT = """
import sys, time, tilger
print("start", flush=True)
try:
    {}
except KeyboardInterrupt:
    print("interrupted", flush=True)
    sys.exit(0)
print("finished", flush=True)
"""


@pytest.mark.parametrize("aufruf", AUFRUFE.values(), ids=AUFRUFE.keys())
def test_ctrl_c_raises_keyboard_interrupt_promptly(aufruf):
    kind = subprocess.Popen([sys.executable, "-c", SKRIPT.format(aufruf)],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            env=os.environ)
    try:
        assert kind.stdout.readline() == "start\n", kind.stderr.read()
        # Into the computation (the model is built in milliseconds).
        time.sleep(0.5)
        gesendet = time.monotonic()
        kind.send_signal(signal.SIGINT)
        aus, fehler = kind.communicate(timeout=120)
        dauer = time.monotonic() - gesendet
    finally:
        kind.kill()
    assert kind.returncode == 0, fehler
    assert aus == "interrupted\n"
    # The progress is checked every 50 ms of the clock; a second leaves room
    # for a loaded machine.
    assert dauer < 1.0, f"{dauer:.2f} s after SIGINT"
