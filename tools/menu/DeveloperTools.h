#pragma once
// Plugs the developer screens into the shell: the splash's debug start then opens the debug menu.
struct DeveloperTools {
    static void install();
};
