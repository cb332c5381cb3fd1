#pragma once

/// Lets the painter keep the letters of text up to 192 pixels high as pictures, as it keeps those of ordinary text,
/// rather than fill each letter's outline again at every paint, which it does above 64 pixels. A question shown to a
/// class at a projector's size is written in such letters, and filling them took most of a frame. To be called before
/// the first text is painted; a size given in the environment already is kept.
void KeepLargeGlyphs();
