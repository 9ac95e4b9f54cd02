#include "workflow/fileops.h"

// Filled in with the rename rules.
