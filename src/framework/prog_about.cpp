#include "framework/prog_about.h"

std::string CProg_About::GetTitle() const {
  return "About";
}
