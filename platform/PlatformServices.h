#pragma once
// Connects the platform services to the application shell, which sits below them and cannot name
// them: the start-up steps, the player record's level report and the purchase record's product
// look-up. JNI_OnLoad, the desktop host and the tests call it once before the shell runs.

class PlatformServices {
public:
    static void install();
};
