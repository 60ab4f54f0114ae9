#include "modFunctions.h"
