#include "QtPrinter.h"
