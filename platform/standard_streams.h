// Standard output and standard error as the command-line tool writes them: UTF-8 text with LF line
// breaks, byte for byte, to a pipe or a file; shown as the same characters on a terminal or
// console.
#pragma once

#include <cstdio>
#include <string_view>

namespace kmscale {

// Writes the UTF-8 text to `stream` (stdout or stderr). On Windows a console is given the text as
// Unicode (WriteConsoleW), whatever its code page, and anything else gets the bytes unchanged: the
// streams are in binary mode from SetUpProcess on, so no CR is added before LF. False when the
// write fails; a failure of buffered bytes may show only when the stream is flushed.
bool WriteText(std::FILE* stream, std::string_view utf8);

// Writes the bytes to `stream` exactly as given, whatever it goes to, a console included. A
// descriptor that another program made non-blocking (the owner of a shared pipe) is waited on
// when full, by both functions. False when the write fails.
bool WriteBytes(std::FILE* stream, std::string_view bytes);

// True when `stream` (stdout or stderr) goes to a terminal (a console on Windows), where a
// progress display belongs; false for a pipe, a file or the null device.
bool IsTerminal(std::FILE* stream);

}  // namespace kmscale
