namespace platform {

#pragma once

// Every operation reloads a data file and builds its new bytes, so each one
// allocates buffers of the file's size and frees them again. By default the C
// library hands such large blocks back to the system after use (and maps
// blocks over 128 KiB fresh), so the next operation touches new pages, each a
// page fault. Call once at program start: freed memory is then kept for the
// next operation (up to 32 MiB).
void KeepFreedMemoryForReuse();

} // namespace platform
