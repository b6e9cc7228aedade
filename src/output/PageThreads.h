#pragma once

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

// Runs `work` on each of `items`, which are independent of one another, on
// `threads` threads: 0 one per core, 1 every item in the calling thread.
// Whatever is shared is read only; the caller takes the results in order.
template <typename Sequence, typename Work>
void ForEachPage(Sequence& items, int threads, Work work)
{
    if (threads == 1 || items.size() < 2) {
        for (auto& item : items)
            work(item);
    } else if (threads <= 0) {
        QtConcurrent::blockingMap(items, work);
    } else {
        QThreadPool pool;
        pool.setMaxThreadCount(threads);
        QtConcurrent::blockingMap(&pool, items, work);
    }
}
