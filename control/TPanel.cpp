#include "TPanel.h"
