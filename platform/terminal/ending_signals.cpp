// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/ending_signals.h"

#include <unistd.h>

#include <csignal>

#include "platform/dos/host_process.h"

namespace pc::terminal {
namespace {

void (*restoreTerminal)() = nullptr;

// SIGKILL and SIGSTOP cannot be caught; the signals left out stop the process
// or are ignored by default.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT,
                                  SIGBUS,  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE,
                                  SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM,
                                  SIGPROF, SIGIO,   SIGPWR,    SIGSYS};

void SetDefault(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

// Everything here is async-signal-safe: the programs we started get the
// signal with kill, the restore routine only writes prepared bytes and sets
// saved terminal modes (write, tcsetattr), and sigaction and raise are on the
// list too. The raised signal is held while the handler runs and ends the
// process, with its usual status, as soon as the handler returns; a fault that
// is not raised but happens again does the same.
void OnEndingSignal(int signal) {
    PassEndingSignalToStartedPrograms(signal);
    restoreTerminal();
    SetDefault(signal);
    raise(signal);
}

// One call installs the handler and tells what was there before; a signal
// that whoever started us ignores is ignored again. `all` is blocked
// meanwhile, and setting SIG_IGN drops one that came in between.
void Catch(int signal, const sigset_t& all) {
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    // No other signal may interrupt the restore half-way.
    action.sa_mask = all;
    struct sigaction before {};
    if (sigaction(signal, &action, &before) == 0 && before.sa_handler == SIG_IGN)
        sigaction(signal, &before, nullptr);
}

}  // namespace

void CatchEndingSignals(void (*restore)()) {
    restoreTerminal = restore;
    sigset_t all;
    sigfillset(&all);
    sigset_t mask;
    sigprocmask(SIG_BLOCK, &all, &mask);
    for (int signal : kEndingSignals) Catch(signal, all);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) Catch(signal, all);
    sigprocmask(SIG_SETMASK, &mask, nullptr);
}

void RaiseWithDefaultAction(int signal) {
    SetDefault(signal);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}

void EndAsSignalWould(int signal) {
    RaiseWithDefaultAction(signal);
    _exit(128 + signal);  // not reached
}

}  // namespace pc::terminal
