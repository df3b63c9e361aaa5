// The signals that ask a program to end (SIGTERM, SIGHUP, SIGINT): the
// handler only notes the signal and writes one byte to a pipe, whose read
// end the program's event loop watches; everything else happens there.
// A second such signal, before the program has ended, ends it at once.
#pragma once

// Installs the handlers once; the read end of the pipe (non-blocking),
// -1 when no pipe could be made (the signals then keep their default).
int ZavInstallTermSignals();
// The signal that asked the program to end, 0 while none has.
int ZavTermSignal();
// Reads what the pipe holds, so that its watcher is not woken again.
void ZavDrainTermPipe();
