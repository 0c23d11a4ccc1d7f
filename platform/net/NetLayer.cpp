// Anchor for the net layer while it is being filled in.
namespace kit { int netLayerVersion() { return 1; } }
