/*
 * The signal handler records a TERM and exits only in Exit mode with no guard alive; the last
 * guard's destructor makes the same check for one that came meanwhile.
 */
#include "engine/Termination.h"

#include <unistd.h>

#include <csignal>

namespace eng {

namespace {

// 128 + SIGTERM, what a shell reports for a process the signal ended.
constexpr int kTermStatus = 128 + SIGTERM;

volatile std::sig_atomic_t g_exitOnTerm = 0;
volatile std::sig_atomic_t g_requested = 0;
volatile std::sig_atomic_t g_guards = 0;

void onTerm(int) {
  g_requested = 1;
  if (g_exitOnTerm && g_guards == 0) ::_exit(kTermStatus);
}

}  // namespace

void handleTerm(OnTerm how) {
  g_exitOnTerm = how == OnTerm::Exit;
  struct sigaction action {};
  action.sa_handler = onTerm;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
}

bool termRequested() { return g_requested != 0; }

TermGuard::TermGuard() { g_guards = g_guards + 1; }

TermGuard::~TermGuard() {
  // Lowered before the check: in Exit mode, a TERM landing between the two finds no guards left
  // and exits from the handler.
  g_guards = g_guards - 1;
  if (g_guards == 0 && g_requested && g_exitOnTerm) ::_exit(kTermStatus);
}

}  // namespace eng
