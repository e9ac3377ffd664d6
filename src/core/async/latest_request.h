#pragma once

#include <QtGlobal>

namespace core {

//! Generation numbers for a load that can be repeated: only the reply of the latest start counts.
//! A search field, a pager or a reload calls `next()` when it starts and drops the reply when
//! `isCurrent(id)` is false by the time it arrives.
class LatestRequest
{
public:
    //! Starts a new generation and returns its number; earlier numbers become stale.
    quint64 next() { return ++m_current; }
    //! True when no request was started after the one numbered `id`.
    bool isCurrent(quint64 id) const { return id == m_current; }
    //! The number of the latest start (0 before the first): work that follows it carries this
    //! number and is dropped once it is no longer current.
    quint64 current() const { return m_current; }
    //! Makes every started request stale without starting a new one (the owner is reset).
    void invalidate() { ++m_current; }

private:
    quint64 m_current = 0;
};

using RequestGeneration = LatestRequest;

} // namespace core
