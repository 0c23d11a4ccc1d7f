#pragma once

namespace kit {

// One malloc arena for the whole process; called once at start, before any thread is made. What the helper
// threads (reply parsing, the log writer) free would otherwise stay in arenas of their own that the main
// thread never reuses: a large reply parsed off the main loop left the peak a quarter above one arena's.
void capMallocArenas();

}  // namespace kit
