// What the tests of the forms use to act as the user, on whichever backend is built: the answers
// to the error box and the save dialog, keys, and the events the window system would send. The
// same test sources run on every backend; what only one backend has is tested beside it.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kmscale::toolkit {
class Form;
}

namespace kmscale::toolkit::testing {

// An error box as the program showed it (UTF-8). Its stop icon and single OK are the backend's to
// check.
struct ErrorBoxShown {
  std::string Title;
  std::string Text;
};
// From now on every error box is answered with OK at once and handed to `seen` first; an empty
// function shows boxes to the user again.
void AnswerErrorBoxes(std::function<void(const ErrorBoxShown&)> seen);

// The save dialog as it opened: the file it offers (the name in its name field; Qt gives it as a
// full path) and the entry selected (from 1).
struct SaveDialogShown {
  std::string FileName;
  int FilterIndex = 0;
};
// What the user does in it: types a name (a full path, UTF-8), selects an entry and presses OK.
struct SaveDialogChoice {
  std::string FileName;
  int FilterIndex = 1;
};
using SaveDialogAnswer = std::function<std::optional<SaveDialogChoice>(const SaveDialogShown&)>;
// From now on every save dialog is answered by `answer`: no choice is Cancel. The choice goes
// through the dialog itself, so its own handling of a typed name runs. An empty function shows
// dialogs to the user again.
void AnswerSaveDialogs(SaveDialogAnswer answer);

enum class Key { Tab, ShiftTab, Enter, Space, Escape };
// Presses and releases the key on the control with the focus, as the keyboard would.
void PressKey(Key key);
// Types the UTF-8 text, character by character, into the control with the focus.
void TypeText(const std::string& text);

// Whether the form takes the user's input now: not while a window modal to it is open.
bool TakesInput(const Form& form);

// Shows the form as the active window and waits until the window system has made it so; false
// when it did not within a few seconds.
bool ShowActive(Form& form);
// Handles every event the window system has queued.
void ProcessEvents();
// Tells the program that the user's regional settings changed, as the window system does.
void NotifyRegionalSettingsChanged();

}  // namespace kmscale::toolkit::testing
