#pragma once
// Readies the OpenGL driver for the map view's drawing while the view's
// context is being set up: a software renderer compiles the code of each
// kind of drawing (flat, textured with either filter, lines, the chunk
// pictures, their copies into pages) the first time it is used, and clears
// the first pages of the atlas and of the layer cache when they are made; done in a view's first frames,
// that took several frames' time. Draws nothing that shows: every quad and
// line has no area, the one copy goes to a texture of its own, the one
// pixel cleared lies in the back buffer, which a frame clears whole before
// it is shown. Needs the context current.
class GlMapLayerCache;
class GlTextureAtlas;

void prepareMapDrawing(GlTextureAtlas& atlas, GlMapLayerCache& layerCache);
