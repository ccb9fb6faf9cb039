#pragma once

// Registers the resource collections compiled into the static resource
// libraries. A static library's resources are dropped by the linker unless
// something references them, so each program calls its function once at start.
void initOlveResources();
void initMDownloaderResources();
