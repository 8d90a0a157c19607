// What a command's update rule says: whether its menu item and button are enabled and
// whether they show a check mark (a pressed button).
#pragma once

struct CCommandState {
  bool enabled = true;
  bool checked = false;
  friend bool operator==(const CCommandState&, const CCommandState&) = default;
};
