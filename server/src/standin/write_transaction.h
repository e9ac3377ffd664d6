#pragma once

#include "standin/record_store.h"

namespace standin {

//! Holds the store's write lock for a read-check-write sequence that a second instance on the
//! same database must not interleave with (spending a one-time code, a reset token). Rolls
//! back unless committed.
class WriteTransaction
{
public:
    explicit WriteTransaction(RecordStore &store)
        : m_store(store)
    {
        m_store.beginWrite();
    }
    ~WriteTransaction()
    {
        if (!m_done)
            m_store.rollback();
    }
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    void commit()
    {
        m_store.commit();
        m_done = true;
    }

private:
    RecordStore &m_store;
    bool m_done = false;
};

} // namespace standin
