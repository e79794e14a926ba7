#include "Fussgaengerlast.h"
