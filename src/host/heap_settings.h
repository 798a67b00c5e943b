// The window's heap is kept across frames. The software rasteriser allocates its working memory
// for a frame and frees it at the end; the C library would hand the top of the heap back to the
// system each time and fault every page of it in again in the next frame, which costs a
// measurable share of each frame's time. The memory stays with the process instead.
#pragma once

namespace lifesim {

void keepHeapAcrossFrames();

} // namespace lifesim
