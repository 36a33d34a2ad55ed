#include "mapshot/lookuppool.h"

#include <QThreadPool>

namespace plinthor {

QThreadPool& lookUpPool() {
    // Never deleted: deleting a pool waits for its threads.
    static QThreadPool* const pool = new QThreadPool;
    return *pool;
}

}  // namespace plinthor
