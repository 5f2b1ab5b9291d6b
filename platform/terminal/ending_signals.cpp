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

void Catch(int signal) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    // No other signal may interrupt the restore half-way.
    sigfillset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

void CatchEndingSignals(void (*restore)()) {
    restoreTerminal = restore;
    for (int signal : kEndingSignals) Catch(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) Catch(signal);
}

void EndAsSignalWould(int signal) {
    SetDefault(signal);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);  // not reached
}

}  // namespace pc::terminal
