#pragma once

// Under a file-size limit (or a quota that signals) a write past the limit
// raises SIGXFSZ, whose default action ends the process with all unsaved
// work. Ignored, the same write fails with EFBIG like one on a full disk, and
// every writer of the program reports it as a failed save.
//
// Called by the main window's constructor, so the program and every test
// that builds a window run alike; tests without a window call it themselves.
void ignoreFileSizeSignal();
