#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

// A list made on one thread and taken on another as it grows, in batches:
// reading a project's topics overlaps with building its tree. The making
// side has a vector's emplace_back, back, clear, size and reserve (the last
// item stays with it until the next is begun); clear makes the taking side
// start over. Each item, once the next is begun, is turned into what the
// taking side gets (`Completed`, by `complete`, on the making thread); the
// taking side gets them in order, a batch at a time.
template <typename T, typename Completed = T>
class TBatchQueue {
public:
    static constexpr size_t BatchSize = 256;

    explicit TBatchQueue(std::function<Completed(T&&)> complete)
        : m_complete(std::move(complete))
    {
    }

    // The making side.
    T& emplace_back()
    {
        if (m_hasCurrent) {
            m_batch.push_back(m_complete(std::move(m_current)));
            if (m_batch.size() >= BatchSize)
                publish(false);
        }
        m_current = T();
        m_hasCurrent = true;
        ++m_size;
        return m_current;
    }
    T& back() { return m_current; }
    size_t size() const { return m_size; }
    void reserve(size_t) {}
    void clear()
    {
        m_batch.clear();
        m_hasCurrent = false;
        m_size = 0;
        publish(true);
    }
    // No more items; `failure` is rethrown on the taking side (and the last
    // item dropped).
    void finish(std::exception_ptr failure = {})
    {
        if (m_hasCurrent && !failure)
            m_batch.push_back(m_complete(std::move(m_current)));
        m_hasCurrent = false;
        std::lock_guard lock(m_mutex);
        if (!m_batch.empty() && !m_cancelled)
            m_queue.push_back({false, std::move(m_batch)});
        m_failure = failure;
        m_finished = true;
        m_changed.notify_all();
    }

    // The taking side: the next batch, `restart` telling that what was
    // taken before is void; false once every item was taken.
    bool next(std::vector<Completed>& batch, bool& restart)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_queue.empty() || m_finished; });
        if (m_queue.empty())
            return false;
        restart = m_queue.front().restart;
        batch = std::move(m_queue.front().items);
        m_queue.pop_front();
        return true;
    }
    // The making side's failure, once it finished.
    void rethrow() const
    {
        if (m_failure)
            std::rethrow_exception(m_failure);
    }
    // The taking side gives up: batches made from now on are dropped.
    void cancel()
    {
        std::lock_guard lock(m_mutex);
        m_cancelled = true;
        m_queue.clear();
    }

private:
    struct Batch {
        bool restart;
        std::vector<Completed> items;
    };

    void publish(bool restart)
    {
        std::lock_guard lock(m_mutex);
        if (!m_cancelled) {
            m_queue.push_back({restart, std::move(m_batch)});
            m_changed.notify_all();
        }
        m_batch.clear();
        m_batch.reserve(BatchSize);
    }

    // Making side only.
    std::function<Completed(T&&)> m_complete;
    std::vector<Completed> m_batch;
    T m_current{};
    bool m_hasCurrent = false;
    size_t m_size = 0;
    // Shared.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_queue;
    bool m_finished = false;
    bool m_cancelled = false;
    std::exception_ptr m_failure;
};
