#include "gamedata/lookuppool.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace plinthor {

QThreadPool& lookUpPool() {
    // Never deleted: deleting a pool waits for its threads.
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;
        // The tasks mostly wait on the disk, and one stuck in a hung folder must leave threads
        // for the others, so more than there are processors.
        made->setMaxThreadCount(std::max(8, QThread::idealThreadCount()));
        return made;
    }();
    return *pool;
}

}  // namespace plinthor
