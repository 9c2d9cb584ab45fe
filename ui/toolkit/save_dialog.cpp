#include "ui/toolkit/save_dialog.h"

namespace kmscale::toolkit {

SaveDialog::SaveDialog(Form& owner, SaveDialogDesign design)
    : owner_(owner), design_(std::move(design)) {}

ScreenPoint SaveDialogPlace(const ScreenRect& screen, int dialogWidth, int dialogHeight) {
  return {screen.Left + (screen.Width - dialogWidth) / 2,
          screen.Top + (screen.Height - dialogHeight) / 3};
}

std::vector<FilterEntry> FilterEntries(const std::string& filter) {
  std::vector<std::string> parts(1);
  for (const char c : filter) {
    if (c == '|') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  std::vector<FilterEntry> entries;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) entries.push_back({parts[i], parts[i + 1]});
  return entries;
}

}  // namespace kmscale::toolkit
