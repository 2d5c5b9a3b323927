#include "hall/HallServices.h"

#include "app/shell/AppShellHooks.h"
#include "hall/map/MainMapLayer.h"

void HallServices::install() { AppShellHooks::shared().hallScene = []() { return MainMapLayer::scene(); }; }
