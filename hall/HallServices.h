#pragma once
// Connects the hall to the layers below it, which cannot name it: the scene the splash hands over
// to, and the coin shop and settings dialogs the game screen opens. JNI_OnLoad, the desktop host
// and the tests call it once before the shell runs.

class HallServices {
public:
    static void install();
};
