// The file names of a series: each sheet's files are named after its chart number, made a name
// that Windows and Linux both take.
#pragma once

#include <string>
#include <string_view>

namespace kmscale {

// The chart number (UTF-8) made a file name without its extension, so that NAME.txt, NAME.svg and
// NAME.csv are names of files in the folder on Windows and on Linux alike:
// - every character Windows refuses in a name (< > : " / \ | ? *) and every control character
//   (U+0000 to U+001F and U+007F) becomes "_";
// - a name that Windows keeps for a device (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, the
//   digits also as ¹ ² ³, and the console's CONIN$ and CONOUT$), in either case and before any
//   dot, gets a "_" in front;
// - a name longer than 200 bytes is cut to its first 200 bytes (whole characters);
// - every dot and space at the end becomes "_" (Windows would drop them);
// - an empty chart number gives "_".
// Any other character stays: Cyrillic chart numbers give Cyrillic names.
//
//   "62186" → "62186";  "RU 4/12" → "RU 4_12";  "Con.1" → "_Con.1";  "A. " → "A__";  "" → "_"
std::string SafeFileName(std::string_view chart);

// The key under which two names are the same file on Windows: the name with case folded
// (FoldCase). Two sheets whose names have one key collide.
std::string FileNameKey(std::string_view name);

}  // namespace kmscale
