#include "plausible_rows.h"
