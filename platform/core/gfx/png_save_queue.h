// The background writer behind savePixelBufferPngLater.
#pragma once

// Waits until every queued picture is written and stops the writer (the next
// picture starts it again). Called on the way out of the process.
void finishQueuedPngSaves();
