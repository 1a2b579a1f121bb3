#pragma once
// The ALSA library prints its own errors straight to stderr ("ALSA lib confmisc.c:855: cannot
// find card '0'") when a machine has no sound card, before SDL can report the failure its own
// way. Installing a handler that drops them leaves the one log line of the audio system.
namespace eng {

class AlsaErrorSilencer {
 public:
  // Idempotent; does nothing when the library is not on this machine.
  static void Install();
};

}  // namespace eng
