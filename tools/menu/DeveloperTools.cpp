/*
 * Hooks the test menu into the app shell; its scene is built when the hook is called.
 */
#include "tools/menu/DeveloperTools.h"

#include "app/shell/AppShellHooks.h"
#include "tools/menu/TestLayer.h"

void DeveloperTools::install() { AppShellHooks::shared().debugMenuScene = []() { return TestLayer::scene(); }; }
