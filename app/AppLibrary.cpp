// Anchor for the app library while its subsystems are being filled in.
namespace app {
int appLibraryVersion() { return 1; }
}  // namespace app
