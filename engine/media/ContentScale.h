#pragma once
// The content scale factor the media classes convert between pixels and points with: the
// director's, or 1 when it holds no usable value.
namespace engine {

float contentScaleFactor();

} // namespace engine
