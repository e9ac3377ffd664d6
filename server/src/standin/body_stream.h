#pragma once

#include <QByteArray>

namespace standin {

//! An answer body too large to hold whole (a report of a hundred thousand rows): made piece by
//! piece while the peer takes the pieces before, and sent chunked. The listener asks for one
//! piece at a time, on a worker thread of the server, and never for two at once.
class BodyStream
{
public:
    virtual ~BodyStream() = default;
    //! The next piece of the body; empty once it is complete.
    virtual QByteArray next() = 0;
};

} // namespace standin
