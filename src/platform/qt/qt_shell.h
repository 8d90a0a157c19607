// Opens web addresses in the user's browser.
#pragma once

#include "platform/host.h"

class CQtShell : public IShell {
 public:
  void OpenUrl(const std::string& url) override;
};
