#include "pBarCode.h"
