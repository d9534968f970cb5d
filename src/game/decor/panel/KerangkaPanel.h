#pragma once
// The editor panel frame moved to the fitment subsystem, whose adjuster panels
// use it too; this name stays for the decor and seat panels' includes.
#include "game/fitment/panel/KerangkaPanel.h"
