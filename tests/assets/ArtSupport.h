#pragma once
// What the picture checks share: the generated folder as the resource root at one definition,
// the build's texture key, the transcribed sheet list, and drawing the last frame in software.
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/media/SoftwareRenderer.h"
#include "support/StageTest.h"

namespace arttest {

struct Definition {
    const char* folder;
    int width;
};
extern const Definition kDefinitions[3];

// A side of v reference units at a definition of this width, in pixels.
int pixels(double units, int width);
// Reference units to design units (the 480-wide layout the screens place things in).
float design(double units);

// assets/expected/sheets.json and pictures.json; an empty document (and a test failure) when
// one cannot be read.
const rapidjson::Document& expectedSheets();
const rapidjson::Document& expectedPictures();

class ArtTest : public testsupport::StageTest {
protected:
    explicit ArtTest(const engine::Size& frame = engine::Size(480, 800)) : StageTest(frame) {}
    void SetUp() override;
    void TearDown() override;

    // Search paths and content scale of one definition, with a 480-wide design resolution of
    // the frame's aspect, as the game sets them.
    void useDefinition(const Definition& definition);
    // The last frame drawn by the software renderer.
    static void drawLastFrame(engine::SoftwareRenderer* backend);
    static std::string reviewFolder();
};

} // namespace arttest
