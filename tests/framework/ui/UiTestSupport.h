/*
 * Puts a frame size through the shared director, view and resolution manager, and wraps plist
 * entries into a whole document that can be written below a scratch root.
 */
#pragma once
// A view of a chosen frame size for the fitting to read, and string tables for scratch
// resource folders.
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "framework/ui/QLResolutionManager.h"
#include "support/ScratchFolder.h"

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
    // The view must have its new frame before the fit runs, and the design size is read only
    // afterwards, or the view would keep the size of an earlier frame.
    quillo2d::QLResolutionManager* manager = quillo2d::QLResolutionManager::sharedInstance();
    manager->fitResolution();
    engine::Size design = manager->getDesignResolutionSize();
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::SHOW_ALL);
}

using testsupport::writeFile;

// The entries are inserted as they are, so callers pass well-formed key and value elements.
inline std::string stringTable(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>\n";
}

} // namespace uitest
