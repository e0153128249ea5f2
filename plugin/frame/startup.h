// F_ApiInitialize: settings, schemes, notifications and menus, with progress.
#pragma once

void RunStartup();
