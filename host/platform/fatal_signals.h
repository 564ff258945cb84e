// The last line of a process that a plug-in crashed or held too long: which signal (or that
// the time ran out) and which message the plug-in was handling, then the temporary files
// removed (temporary_files.h) and exit status 2. Without it a crash inside a plug-in is a
// silent exit 139 or 134, and a plug-in that never returns holds the tool forever.
//
// In-process handlers rather than a child process per run: the host's document lives in this
// process, and a crash report costs nothing until it is needed. The handlers run on their own
// stack (a stack overflow is reported too) and use only write(), unlink() and _exit(); what
// they print is kept in fixed buffers, filled before the plug-in is called.
#pragma once

namespace sl::host {

// While it lives, a fatal signal or the end of the time names this message ("AI Filter" /
// "Go"); the message before it is named again once it ends (messages may nest).
class MessageInFlight {
public:
    MessageInFlight(const char* caller, const char* selector);
    ~MessageInFlight();
    MessageInFlight(const MessageInFlight&) = delete;
    MessageInFlight& operator=(const MessageInFlight&) = delete;

private:
    char previous_[160];
};

// Installs the handlers of SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT (an unhandled exception
// on Windows). Their line starts with `prefix` (e.g. "stormlace: "); installing again changes
// nothing.
void reportFatalSignals(const char* prefix);

// Ends the process after `seconds` (above 0) with the line "PREFIXthe run took longer than N
// seconds" and the message in flight, and exit status 2.
void endRunAfter(double seconds, const char* prefix);

}  // namespace sl::host
