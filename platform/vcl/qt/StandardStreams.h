#pragma once

namespace vcl::qt {

// Puts /dev/null on each of the standard file descriptors 0, 1 and 2 that is closed, so
// that the next file opened cannot take its number: a library that writes to standard
// error, or code that redirects it, would otherwise write over that file. Call it before
// anything opens a file.
void OpenClosedStandardStreams();

// A write to a pipe or socket whose reader has gone fails with EPIPE instead of ending
// the program: standard error may be a pipe that closes while the window is open.
void SurviveClosedPipes();

}  // namespace vcl::qt
