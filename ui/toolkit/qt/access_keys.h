// The window has no access keys. Windows' own edit controls, which the designed toolkit's fields
// and report area are, type nothing for Alt with a character (the system takes it for an access
// key, and finds none); Qt's would type the character. The Qt backend's fields and report area
// leave such a key alone, as those controls do.
#pragma once

class QKeyEvent;

namespace kmscale::toolkit {

// True for a key with Alt held, without Control, that would type a printable character: "в" of
// Alt+в, "1" of Alt+1. Control with Alt (AltGr on Windows) and keys that type nothing (Alt with an
// arrow, Alt+Backspace) are not it.
bool TypesWithAlt(const QKeyEvent& event);

}  // namespace kmscale::toolkit
