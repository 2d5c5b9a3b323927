#pragma once
// A view of a chosen frame size for the fitting to read, and a scratch resource folder.
#include <cstdlib>
#include <unistd.h>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "framework/ui/QLResolutionManager.h"

namespace uitest {

inline void useFrame(float width, float height) {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) {
        view = engine::GLView::createWithFrameSize("test", engine::Size(width, height));
        director->setOpenGLView(view);
    } else {
        view->setFrameSize(width, height);
    }
    quillo2d::QLResolutionManager* manager = quillo2d::QLResolutionManager::sharedInstance();
    manager->fitResolution();
    engine::Size design = manager->getDesignResolutionSize();
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::SHOW_ALL);
}

// A fresh folder under the system's temporary folder, ending in "/".
inline std::string scratchFolder(const std::string& name) {
    std::string folder = std::string("/tmp/klondike-ui-") + name + "-" + std::to_string(::getpid()) + "/";
    engine::FileUtils::getInstance()->createDirectory(folder);
    return folder;
}

inline void writeFile(const std::string& path, const std::string& text) {
    size_t slash = path.find_last_of('/');
    engine::FileUtils::getInstance()->createDirectory(path.substr(0, slash));
    engine::FileUtils::getInstance()->writeStringToFile(text, path);
}

inline std::string stringTable(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>\n";
}

} // namespace uitest
