#pragma once

// The threads every look-up in the game data folder runs on: the notes, the names to complete
// from and the picture. A folder on a slow or hung disk can keep a thread in a stat for as long as
// it likes, so nothing ever waits for these threads: the pool is never destroyed, and the
// application's own global pool, which it waits for as it ends, is left alone. What a task shares
// with the interface thread it holds by shared pointer, so the task may outlive its asker.

class QThreadPool;

namespace plinthor {

QThreadPool& lookUpPool();

}  // namespace plinthor
