// The entry of the shared core library: the JVM hands over its handle when it loads the library.
#include <jni.h>

#include "app/shell/AppShell.h"
#include "engine/jni/JniHelper.h"
#include "hall/HallServices.h"
#include "platform/PlatformServices.h"
#include "tools/menu/DeveloperTools.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniHelper::setJavaVM(vm);
    // The areas above the shell fill its hooks here, before the shell exists.
    PlatformServices::install();
    HallServices::install();
    DeveloperTools::install();
    appShellLibraryDidLoad();
    return JNI_VERSION_1_6;
}
