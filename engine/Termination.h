// What a TERM signal does to the process: every mode ends at once, but never in the middle of a
// store write.
#pragma once

namespace eng {

enum class OnTerm {
  Exit,  // the process ends with status 143 at once (after a store write under way)
  Quit,  // termRequested() turns true; the frame loop ends as when the window is closed
};

/// Installs the SIGTERM handler, before any backend would install one of its own. Child
/// processes made by fork() keep it.
void handleTerm(OnTerm how);
/// A TERM has arrived (only ever true with OnTerm::Quit: Exit leaves no one to ask).
bool termRequested();

/// Held around a write that must finish whole: a TERM that arrives meanwhile takes effect when
/// the last guard goes.
class TermGuard {
 public:
  TermGuard();
  ~TermGuard();
  TermGuard(const TermGuard&) = delete;
  TermGuard& operator=(const TermGuard&) = delete;
};

}  // namespace eng
