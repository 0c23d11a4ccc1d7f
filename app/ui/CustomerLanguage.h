#pragma once

namespace app {

// English mode: the current customer's language is exactly "en"; anything else, empty included, is the
// Persian default. Read afresh at every call.
bool customerIsEnglish();

}  // namespace app
