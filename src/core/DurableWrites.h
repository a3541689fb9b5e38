#pragma once

#include <functional>

namespace bombo {

// Hears of every write the player's store has made durable: a committed frame of settings, a
// kept draw. On the desktop nobody listens (the file on disk is the durable copy); in the
// browser the page does, and copies its file system into the browser's own storage after each.
class DurableWrites {
 public:
  // Sets the one listener (an empty function: none). Called on the game's thread.
  static void Listen(std::function<void()> listener);
  // Tells the listener, if any, that a write is now durable.
  static void Done();
  // Whether someone copies the files after each write: the store then empties its write-ahead
  // log into the file first, so that a copy takes the file and an empty log, not a log that
  // grows with every write.
  static bool Copied();
};

}  // namespace bombo
