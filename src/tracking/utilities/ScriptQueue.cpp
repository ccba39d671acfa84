/*
 * A QThreadPool held to a single thread carries out the queue.
 */
#include "tracking/utilities/ScriptQueue.h"

namespace deze::tracking {

ScriptQueue::ScriptQueue(const QString& label) : pool_(new QThreadPool)
{
    pool_->setObjectName(label);
    pool_->setMaxThreadCount(1);
    pool_->setExpiryTimeout(-1);
}

ScriptQueue::~ScriptQueue()
{
    // QThreadPool's destructor waits for running items, so a pool still busy after 200 ms is
    // leaked instead of deleted.
    if (pool_->waitForDone(200))
        delete pool_;
}

void ScriptQueue::submit(std::function<void()> item)
{
    pool_->start(std::move(item));
}

void ScriptQueue::waitForDone()
{
    pool_->waitForDone();
}

} // namespace deze::tracking
