#pragma once
// The content scale factor the media classes convert pixels into points with: the director's
// when one runs, else 1.
namespace engine {

float contentScaleFactor();

} // namespace engine
